// IFC 4.3 (IFC4X3_ADD2) alignments written as STEP physical files.
//
// An alignment carries its layouts twice, as IFC requires: the business
// logic (IfcAlignmentHorizontal / Vertical / Cant nesting their
// IfcAlignmentSegment with the design parameters) and the geometry
// (IfcCompositeCurve of IfcCurveSegment in plan, IfcGradientCurve over it).
// A curve segment places its trimmed parent curve so that the point at
// SegmentStart lies at Placement.Location with its tangent along
// Placement.RefDirection; lengths are measured along the parent curve, a
// negative SegmentLength running against its sense.  Every station of the
// table is an IfcReferent placed by distance along the alignment, with the
// table's own figures in the property set "Curve_TableStation".
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/errors.h"
#include "exchange/design_files.h"
#include "exchange/text_out.h"

namespace curve::exchange {

namespace {

// The parts an entity's text is written from, appended in place (no text of
// its own for each figure or reference).
struct Ref {
    // The entity number of another instance, written as "#id"; it has to be an id that an earlier
    // add already returned.
    int id;
};
// A list of references written as "(#a,#b,...)", with commas only between items, so an empty
// vector gives "()".
struct Refs {
    // The vector is held by reference, so it must outlive the add call that the part is passed to.
    const std::vector<int>& ids;
};
// Written through writeStepReal, so it always carries a decimal point, e.g. 2 becomes "2." and
// 1e-05 becomes "1.E-05".
struct Real {
    double value;
};
struct Length { // IFCLENGTHMEASURE(real)
    double value;
};
// Marker part: add writes a fresh quoted GlobalId in its place, taken from the builder's seed and
// counter.
struct NewGuid {};

// A STEP real at `out` (room for kFullNumberRoom + 1 characters): the
// shortest decimal that reads back the same, always with a decimal point
// ("1.", "0.5", "1.E-05").  Returns its end.
char* writeStepReal(double value, char* out) {
    // writeFullNumber fills this buffer; the only thing added on the way to `out` is the '.',
    // which is why `out` needs kFullNumberRoom + 1 characters.
    char number[kFullNumberRoom];
    const char* first = number;
    const char* last = writeFullNumber(value, number);
    // Splits off the exponent: `e` equals `last` when the number has none.
    const char* e = std::find(first, last, 'e');
    // The point is looked for in the mantissa alone, so the exponent's digits can never be taken
    // for it.
    const bool point = std::find(first, e, '.') != e;
    // The mantissa is copied first and the '.' is added after it, so "1e-05" becomes "1." followed
    // by "E-05".
    out = std::copy(first, e, out);
    if (!point) {
        *out++ = '.';
    }
    // STEP wants an upper-case exponent letter, so the 'e' is dropped and an 'E' written in its
    // place, with the exponent's sign and digits copied after it.
    if (e != last) {
        *out++ = 'E';
        out = std::copy(e + 1, last, out);
    }
    return out;
}

// Builds the file: the header, then the DATA section's entity instances
// numbered from 1, written straight into one text reserved for the whole.
class StepData {
public:
    // The header goes in first, so every entity follows it; the 64 spare bytes hold the trailer
    // that finish adds.
    StepData(std::uint64_t seed, std::string_view head, std::size_t expectedBytes) : seed_(seed) {
        text_.reserve(expectedBytes + head.size() + 64);
        text_ += head;
    }

    // One entity "#id=parts;" from its parts (texts, Ref, Refs, Real,
    // Length, NewGuid).
    template <typename... Parts> int add(const Parts&... parts) {
        // Ids run 1, 2, 3... in call order, so a part can only refer to an entity added before it.
        const int id = next_++;
        text_ += '#';
        putInt(id);
        text_ += '=';
        (put(parts), ...);
        text_ += ";\n";
        return id;
    }

    // Callable only on an rvalue, as in std::move(d).finish(): it adds the trailer and moves the
    // text out, which leaves the builder empty.
    std::string finish() && {
        text_ += "ENDSEC;\nEND-ISO-10303-21;\n";
        return std::move(text_);
    }

private:
    void put(std::string_view text) { text_ += text; }
    void put(Ref r) {
        text_ += '#';
        putInt(r.id);
    }
    void put(const Refs& r) {
        text_ += '(';
        // The comma goes before every item except the first, so there is no trailing comma.
        for (std::size_t i = 0; i < r.ids.size(); ++i) {
            if (i > 0) {
                text_ += ',';
            }
            put(Ref{r.ids[i]});
        }
        text_ += ')';
    }
    void put(Real v) {
        // The extra byte is the room writeStepReal needs for a '.' that it adds.
        char buffer[kFullNumberRoom + 1];
        text_.append(buffer, writeStepReal(v.value, buffer));
    }
    void put(Length v) {
        text_ += "IFCLENGTHMEASURE(";
        put(Real{v.value});
        text_ += ')';
    }
    void put(NewGuid) { appendGuid(); }
    void putInt(int value) {
        // Sixteen characters hold any int, the longest being "-2147483648" at 11.
        char buffer[16];
        text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }

    // A GlobalId, reproducible for the same seed and sequence.
    void appendGuid() {
        // Each GlobalId consumes the two inputs 2*counter and 2*counter+1 added to the seed, so no
        // two ids in one file share an input. The same seed with the same sequence of adds gives
        // the same ids.
        std::uint64_t hi = mix(seed_ + 2 * counter_);
        std::uint64_t lo = mix(seed_ + 2 * counter_ + 1);
        ++counter_;
        // 64 symbols, so each character carries 6 bits of the 128-bit value.
        static constexpr char kDigits[] =
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
        // An opening quote, 22 digits and a closing quote, with no terminating zero.
        char id[24];
        id[0] = '\'';
        // The first digit takes only the top 2 bits of `hi`; the other 21 digits take 6 bits each,
        // making 2 + 126 = 128.
        id[1] = kDigits[hi >> 62];
        for (int i = 1; i < 22; ++i) {
            // i = 1 gives shift 120 and i = 21 gives shift 0; bit positions 64 to 127 belong to
            // `hi`.
            const int shift = 126 - 6 * i; // bit position of this digit's lowest bit
            unsigned value;
            // Shifts of 66 and above, for i = 1 to 10, read all six bits from `hi`.
            if (shift >= 64) {
                value = static_cast<unsigned>((hi >> (shift - 64)) & 63u);
            } else if (shift + 6 <= 64) {
                value = static_cast<unsigned>((lo >> shift) & 63u);
            } else {
                // Only i = 11, at shift 60, straddles the halves: it takes the top 4 bits of `lo`
                // and the bottom 2 bits of `hi`.
                value = static_cast<unsigned>(((lo >> shift) | (hi << (64 - shift))) & 63u);
            }
            id[i + 1] = kDigits[value];
        }
        id[23] = '\'';
        // Appends all 24 characters, quotes included.
        text_.append(id, sizeof id);
    }

    // Scrambles x through an addition followed by rounds of xor-shift and multiply, so that
    // neighbouring inputs such as seed+0 and seed+1 give unrelated 64-bit outputs.
    static std::uint64_t mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

    std::uint64_t seed_;
    std::uint64_t counter_ = 0;
    // STEP instance numbers start at #1.
    int next_ = 1;
    std::string text_;
};

// About what a station of the table takes in the file (its referent,
// placement and property set).
constexpr std::size_t kBytesPerStation = 720;
// A reservation only: 10 stations reserve 16384 + 7200 = 23584 bytes plus the header and 64, and a
// larger file simply grows the string.
constexpr std::size_t kBytesBesideStations = 1 << 14;

// Folds each byte into the hash by an xor and then a multiply, so the same name and time stamp
// always give the same seed and therefore the same GlobalIds.
std::uint64_t seedOf(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

// Ids of the shared entities written once by writeProject and referred to by everything written
// after it.
struct Context {
    int axisContext = 0; // the 'Axis' sub-context
    int project = 0;
    int site = 0;
    int placement = 0; // world placement of site and alignment
    int origin2 = 0;   // 2D origin placement of parent curves
};

// Has to run before any layout, since the curves, placements and representations refer to the ids
// it returns. Each entity is added after the entities it refers to.
Context writeProject(StepData& d, const std::string& name) {
    Context c;
    const int origin = d.add("IFCCARTESIANPOINT((0.,0.,0.))");
    const int z = d.add("IFCDIRECTION((0.,0.,1.))");
    const int x = d.add("IFCDIRECTION((1.,0.,0.))");
    const int world = d.add("IFCAXIS2PLACEMENT3D(", Ref{origin}, ",", Ref{z}, ",", Ref{x}, ")");
    // Context precision 1.E-05, whose WorldCoordinateSystem is the identity placement just
    // written.
    const int context =
        d.add("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,", Ref{world}, ",$)");
    c.axisContext = d.add("IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Axis','Model',*,*,*,*,",
                          Ref{context}, ",$,.MODEL_VIEW.,$)");
    const int metre = d.add("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
    const int radian = d.add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int units = d.add("IFCUNITASSIGNMENT((", Ref{metre}, ",", Ref{radian}, "))");
    // The project's name goes through stepString, so quotes and non-ASCII characters in it are
    // escaped.
    c.project = d.add("IFCPROJECT(", NewGuid{}, ",$,", stepString(name), ",$,$,$,$,(", Ref{context},
                      "),", Ref{units}, ")");
    // A placement with no parent, at the world axes, shared by the site, the alignment and every
    // linear placement of a referent.
    c.placement = d.add("IFCLOCALPLACEMENT($,", Ref{world}, ")");
    c.site = d.add("IFCSITE(", NewGuid{}, ",$,'Site',$,$,", Ref{c.placement},
                   ",$,$,.ELEMENT.,$,$,$,$,$)");
    const int origin2 = d.add("IFCCARTESIANPOINT((0.,0.))");
    const int x2 = d.add("IFCDIRECTION((1.,0.))");
    // Parent circles and polynomial curves are all placed at this 2D origin; each
    // IfcCurveSegment's own placement then moves its trimmed part into position.
    c.origin2 = d.add("IFCAXIS2PLACEMENT2D(", Ref{origin2}, ",", Ref{x2}, ")");
    return c;
}

// Writes three new entities on every call; `direction` is in radians from the x axis, e.g. 0 gives
// the direction (1.,0.).
int placement2(StepData& d, double x, double y, double direction) {
    const int point = d.add("IFCCARTESIANPOINT((", Real{x}, ",", Real{y}, "))");
    const int dir =
        d.add("IFCDIRECTION((", Real{std::cos(direction)}, ",", Real{std::sin(direction)}, "))");
    return d.add("IFCAXIS2PLACEMENT2D(", Ref{point}, ",", Ref{dir}, ")");
}

// A line through the origin along x with a unit vector; the layout writers create it once and
// share it among all their straight segments.
int unitLine(StepData& d) {
    const int point = d.add("IFCCARTESIANPOINT((0.,0.))");
    const int dir = d.add("IFCDIRECTION((1.,0.))");
    const int vector = d.add("IFCVECTOR(", Ref{dir}, ",1.)");
    return d.add("IFCLINE(", Ref{point}, ",", Ref{vector}, ")");
}

// A layout (horizontal, vertical or cant) nesting its business-logic segments;
// `gauge` only for the cant.
int writeLayout(StepData& d, const char* entity, std::optional<double> gauge,
                const std::vector<int>& parameterSegments, const char* segmentName) {
    // Wraps each parameter entity in an IfcAlignmentSegment named with `segmentName` and a count
    // from 1, e.g. "Horizontal 1", "Horizontal 2".
    std::vector<int> segments;
    int index = 0;
    for (const int parameters : parameterSegments) {
        ++index;
        segments.push_back(d.add("IFCALIGNMENTSEGMENT(", NewGuid{}, ",$,",
                                 stepString(std::string(segmentName) + " " + std::to_string(index)),
                                 ",$,$,$,$,", Ref{parameters}, ")"));
    }
    // The entity name is passed as a text part; only the cant layout gets an extra last attribute,
    // its gauge in metres.
    const int layout = gauge ? d.add(entity, "(", NewGuid{}, ",$,$,$,$,$,$,", Real{*gauge}, ")")
                             : d.add(entity, "(", NewGuid{}, ",$,$,$,$,$,$)");
    // The segments are nested under the layout in the order given, which is the order along the
    // alignment.
    d.add("IFCRELNESTS(", NewGuid{}, ",$,$,$,", Ref{layout}, ",", Refs{segments}, ")");
    return layout;
}

struct HorizontalWritten {
    int layout = 0;
    int curve = 0; // IfcCompositeCurve
};

HorizontalWritten writeHorizontal(StepData& d, const Context& c, const HorizontalLayout& h) {
    std::vector<int> parameters;
    std::vector<int> curveSegments;
    int line = 0;
    for (std::size_t i = 0; i < h.segments.size(); ++i) {
        const HorizontalSegment& s = h.segments[i];
        // Any kind other than Line or Arc is written as a cubic.
        const char* type = s.kind == HorizontalKind::Line  ? ".LINE."
                           : s.kind == HorizontalKind::Arc ? ".CIRCULARARC."
                                                           : ".CUBIC.";
        const int start = d.add("IFCCARTESIANPOINT((", Real{s.start.x}, ",", Real{s.start.y}, "))");
        parameters.push_back(d.add("IFCALIGNMENTHORIZONTALSEGMENT($,$,", Ref{start}, ",",
                                   Real{s.startDirection}, ",", Real{s.startRadius}, ",",
                                   Real{s.endRadius}, ",", Real{s.length}, ",$,", type, ")"));
        // The geometric side: a parent curve and the trim along it.
        int parent = 0;
        double segmentStart = 0.0;
        double segmentLength = s.length;
        switch (s.kind) {
        case HorizontalKind::Line:
            // The unit line is written only when the first straight segment needs it, then reused.
            if (line == 0) {
                line = unitLine(d);
            }
            parent = line;
            break;
        case HorizontalKind::Arc:
            // The circle always takes the positive radius; the sign of startRadius goes into
            // SegmentLength instead, e.g. radius -500 with length 120 gives a circle of 500 and a
            // SegmentLength of -120, running against the circle's sense.
            parent = d.add("IFCCIRCLE(", Ref{c.origin2}, ",", Real{std::fabs(s.startRadius)}, ")");
            segmentLength = s.startRadius > 0 ? s.length : -s.length;
            break;
        case HorizontalKind::Cubic:
            // A parent curve with x = t and y = cubicA·t³, placed at the 2D origin.
            parent = d.add("IFCPOLYNOMIALCURVE(", Ref{c.origin2}, ",(0.,1.),(0.,0.,0.,",
                           Real{s.cubicA}, "),$)");
            // A segment with cubicX0 below 0 is trimmed from x0 up to the curve's origin, so its
            // start lies that arc length before the origin and SegmentStart is the negative of it;
            // every other cubic starts at the origin.
            segmentStart = s.cubicX0 < 0 ? -cubicArcLength(s.cubicA, s.cubicX0, 0.0) : 0.0;
            break;
        }
        // The last segment ends the curve; every earlier one joins the next with the same tangent.
        const bool last = i + 1 == h.segments.size();
        // Puts the trimmed start at the segment's start point, with its tangent along
        // startDirection.
        const int placement = placement2(d, s.start.x, s.start.y, s.startDirection);
        curveSegments.push_back(d.add("IFCCURVESEGMENT(",
                                      last ? ".DISCONTINUOUS." : ".CONTSAMEGRADIENT.", ",",
                                      Ref{placement}, ",", Length{segmentStart}, ",",
                                      Length{segmentLength}, ",", Ref{parent}, ")"));
    }
    HorizontalWritten written;
    written.layout = writeLayout(d, "IFCALIGNMENTHORIZONTAL", {}, parameters, "Horizontal");
    // The plan curve, joining the segments in order; .F. is its self-intersection flag.
    written.curve = d.add("IFCCOMPOSITECURVE(", Refs{curveSegments}, ",.F.)");
    return written;
}

struct VerticalWritten {
    int layout = 0;
    int curve = 0; // IfcGradientCurve
};

VerticalWritten writeVertical(StepData& d, const Context& c, const VerticalLayout& v,
                              int horizontalCurve) {
    std::vector<int> parameters;
    std::vector<int> curveSegments;
    int line = 0;
    for (std::size_t i = 0; i < v.segments.size(); ++i) {
        const VerticalSegment& s = v.segments[i];
        // Only circular arcs are told apart; every other kind is written as a constant gradient.
        const bool arc = s.kind == VerticalKind::CircularArc;
        if (arc) {
            parameters.push_back(d.add("IFCALIGNMENTVERTICALSEGMENT($,$,", Real{s.startDistance},
                                       ",", Real{s.horizontalLength}, ",", Real{s.startHeight}, ",",
                                       Real{s.startGradient}, ",", Real{s.endGradient}, ",",
                                       Real{s.radius}, ",.CIRCULARARC.)"));
        } else {
            // A constant gradient has no radius, hence the "$".
            parameters.push_back(d.add("IFCALIGNMENTVERTICALSEGMENT($,$,", Real{s.startDistance},
                                       ",", Real{s.horizontalLength}, ",", Real{s.startHeight}, ",",
                                       Real{s.startGradient}, ",", Real{s.endGradient},
                                       ",$,.CONSTANTGRADIENT.)"));
        }
        int parent = 0;
        double segmentLength = 0.0;
        if (arc) {
            parent = d.add("IFCCIRCLE(", Ref{c.origin2}, ",", Real{std::fabs(s.radius)}, ")");
            // The change in slope angle: e.g. gradients 0.02 to -0.01 give atan(-0.01) -
            // atan(0.02) ≈ -0.0300 rad.
            const double turn = std::atan(s.endGradient) - std::atan(s.startGradient);
            // With a radius of 5000 and the turn above, this gives about -149.98.
            segmentLength = std::fabs(s.radius) * turn; // negative for a summit: clockwise
        } else {
            if (line == 0) {
                line = unitLine(d);
            }
            parent = line;
            // Length along the slope, e.g. 100 m at 0.03 gives 100 × √1.0009 ≈ 100.045.
            segmentLength = s.horizontalLength * std::sqrt(1.0 + s.startGradient * s.startGradient);
        }
        const bool last = i + 1 == v.segments.size();
        // The profile plane has distance along the plan as x and height as y, and the direction is
        // the slope angle of the start gradient.
        const int placement =
            placement2(d, s.startDistance, s.startHeight, std::atan(s.startGradient));
        // Every vertical segment starts at its parent curve's origin; only the length sets the
        // trim.
        curveSegments.push_back(d.add(
            "IFCCURVESEGMENT(", last ? ".DISCONTINUOUS." : ".CONTSAMEGRADIENT.", ",",
            Ref{placement}, ",", Length{0.0}, ",", Length{segmentLength}, ",", Ref{parent}, ")"));
    }
    VerticalWritten written;
    written.layout = writeLayout(d, "IFCALIGNMENTVERTICAL", {}, parameters, "Vertical");
    // The profile laid over the given plan curve; .F. is the self-intersection flag.
    written.curve =
        d.add("IFCGRADIENTCURVE(", Refs{curveSegments}, ",.F.,", Ref{horizontalCurve}, ",$)");
    return written;
}

// A station of the table: an IfcReferent at a distance along the alignment,
// carrying the table's figures under the names of `TableFigures`.
struct TableStation {
    // A negative `distance` or one past the end would place the referent off the curve; the
    // callers compute it along the layout.
    int index = 0; // its S.No
    double distance = 0.0;
    std::array<double, 3> figures{};
};
using TableFigures = std::array<const char*, 3>;

// Places a point `distance` along `basisCurve`, measured from the curve's start, relative to the
// shared world placement.
int linearPlacement(StepData& d, const Context& c, int basisCurve, double distance) {
    const int point =
        d.add("IFCPOINTBYDISTANCEEXPRESSION(", Length{distance}, ",$,$,$,", Ref{basisCurve}, ")");
    const int axis = d.add("IFCAXIS2PLACEMENTLINEAR(", Ref{point}, ",$,$)");
    return d.add("IFCLINEARPLACEMENT(", Ref{c.placement}, ",", Ref{axis}, ",$)");
}

// A property set of length figures defining `object`; names are STEP strings.
template <std::size_t N>
void propertySet(StepData& d, std::string_view name, const std::array<std::string, N>& names,
                 const std::array<double, N>& figures, int object) {
    // Every figure is written as a length measure, whatever it is.
    std::vector<int> properties;
    properties.reserve(N);
    for (std::size_t i = 0; i < N; ++i) {
        properties.push_back(
            d.add("IFCPROPERTYSINGLEVALUE(", names[i], ",$,", Length{figures[i]}, ",$)"));
    }
    // `name` and `names` arrive already quoted as STEP strings, so they are inserted as they are.
    const int set = d.add("IFCPROPERTYSET(", NewGuid{}, ",$,", name, ",$,", Refs{properties}, ")");
    d.add("IFCRELDEFINESBYPROPERTIES(", NewGuid{}, ",$,$,$,(", Ref{object}, "),", Ref{set}, ")");
}

std::vector<int> writeReferents(StepData& d, const Context& c, int basisCurve, double startChainage,
                                const TableFigures& figureNames,
                                const std::vector<TableStation>& stations) {
    std::vector<int> referents;
    // One more than the stations, for the 'Start' referent.
    referents.reserve(stations.size() + 1);
    // The start referent sits at distance 0 and carries startChainage, so a station at distance d
    // reads as chainage startChainage + d.
    const int startPlacement = linearPlacement(d, c, basisCurve, 0.0);
    const int start =
        d.add("IFCREFERENT(", NewGuid{}, ",$,'Start',$,$,", Ref{startPlacement}, ",$,.STATION.)");
    propertySet<1>(d, "'Pset_Stationing'", {stepString("Station")}, {startChainage}, start);
    referents.push_back(start);
    const std::array<std::string, 3> names{stepString(figureNames[0]), stepString(figureNames[1]),
                                           stepString(figureNames[2])};
    // Holds the decimal digits of the S.No; 32 characters is far more than an int needs.
    char label[32];
    for (const TableStation& station : stations) {
        const int placement = linearPlacement(d, c, basisCurve, station.distance);
        // A view into `label`. It is used only within this iteration, before the next index
        // overwrites the buffer.
        const std::string_view name(
            label, std::to_chars(label, label + sizeof label, station.index).ptr - label);
        // The label is digits only, so it can be put between the quotes without escaping, e.g.
        // 'S.No 7'.
        const int referent = d.add("IFCREFERENT(", NewGuid{}, ",$,'S.No ", name, "',$,$,",
                                   Ref{placement}, ",$,.REFERENCEMARKER.)");
        propertySet<3>(d, "'Curve_TableStation'", names, station.figures, referent);
        referents.push_back(referent);
    }
    return referents;
}

std::string header(const std::string& name, const std::string& timeStamp) {
    // The file name is the given name plus ".ifc"; the time stamp is inserted between the quotes
    // as it is.
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition "
           "[Alignment-basedView]'),'2;1');\n"
           "FILE_NAME(" +
           stepString(name + ".ifc") + ",'" + timeStamp +
           "',(''),(''),'curve','curve','');\nFILE_SCHEMA(('IFC4X3_ADD2'));\nENDSEC;\nDATA;\n";
}

// The alignment itself: its representations, its layouts, its referents and
// its place in the project.
void writeAlignment(StepData& d, const Context& c, const std::string& name,
                    const std::vector<int>& layouts, int planCurve, int curve3d,
                    const std::vector<int>& referents) {
    std::vector<int> representations;
    representations.push_back(d.add("IFCSHAPEREPRESENTATION(", Ref{c.axisContext},
                                    ",'Axis','Curve2D',(", Ref{planCurve}, "))"));
    // The 3D representation is written only when a gradient curve exists, which a caller signals
    // with a non-zero id.
    if (curve3d != 0) {
        representations.push_back(d.add("IFCSHAPEREPRESENTATION(", Ref{c.axisContext},
                                        ",'Axis','Curve3D',(", Ref{curve3d}, "))"));
    }
    const int shape = d.add("IFCPRODUCTDEFINITIONSHAPE($,$,", Refs{representations}, ")");
    // The alignment shares the site's placement.
    const int alignment = d.add("IFCALIGNMENT(", NewGuid{}, ",$,", stepString(name), ",$,$,",
                                Ref{c.placement}, ",", Ref{shape}, ",.NOTDEFINED.)");
    // Two nests under the alignment: the layouts in the order given, then the referents.
    d.add("IFCRELNESTS(", NewGuid{}, ",$,$,$,", Ref{alignment}, ",", Refs{layouts}, ")");
    d.add("IFCRELNESTS(", NewGuid{}, ",$,$,$,", Ref{alignment}, ",", Refs{referents}, ")");
    // Ties both the site and the alignment to the project.
    d.add("IFCRELAGGREGATES(", NewGuid{}, ",$,$,$,", Ref{c.project}, ",(", Ref{c.site}, ",",
          Ref{alignment}, "))");
}

// A straight horizontal layout under a vertical curve.
HorizontalLayout straightHorizontal(const SettingOutFrame& frame, double length) {
    // One straight segment from the frame's easting and northing along its bearing, as long as the
    // vertical layout above it.
    HorizontalLayout h;
    HorizontalSegment s;
    s.kind = HorizontalKind::Line;
    s.start = {frame.easting, frame.northing};
    s.startDirection = directionFromBearing(frame.bearingDegrees);
    s.length = length;
    h.segments.push_back(s);
    h.end = segmentPoint(s, length);
    h.endDirection = s.startDirection;
    h.length = length;
    return h;
}

} // namespace

// A negative tangentLength means "use the chain": e.g. -1 with a chain of 20 gives 20. Zero is
// allowed; NaN, infinity and other negatives throw.
double tangentLengthOf(const DesignFileOptions& options, double chain) {
    const double length = options.tangentLength < 0 ? chain : options.tangentLength;
    if (!std::isfinite(length) || length < 0) {
        throw CalculationError("the tangent length must be 0 or more");
    }
    return length;
}

// The result always has its enclosing quotes, so callers can insert it straight into an entity.
std::string stepString(std::string_view utf8) {
    std::string text = "'";
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            // An apostrophe or backslash is doubled, e.g. O'Neil becomes 'O''Neil'.
            if (c == '\'' || c == '\\') {
                text += static_cast<char>(c);
            }
            // Control characters and DEL become a space.
            text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : ' ';
            ++i;
            continue;
        }
        // Decode one UTF-8 sequence; a broken one becomes U+FFFD.
        unsigned code = 0xFFFD;
        // The lead byte gives the count of continuation bytes; a stray continuation byte (0x80 to
        // 0xBF) gives -1 and becomes U+FFFD.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        std::size_t used = 1;
        // Decodes only when every continuation byte lies inside the text; otherwise only the lead
        // byte is used and becomes U+FFFD.
        if (extra > 0 && i + extra < utf8.size() + 0) {
            // Keeps the lead byte's payload bits: 0x1F for two-byte sequences, 0x0F for three,
            // 0x07 for four.
            unsigned value = c & (0x3F >> extra);
            bool ok = true;
            for (int k = 1; k <= extra; ++k) {
                const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
                // A byte that is not a continuation rejects the sequence; only the lead byte is
                // consumed and the bad byte is read again as the next character.
                if ((next & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                value = (value << 6) | (next & 0x3F);
            }
            if (ok) {
                code = value;
                used = static_cast<std::size_t>(extra) + 1;
            }
        }
        i += used;
        // Four upper-case hex digits of the low 16 bits.
        auto hex4 = [](unsigned v) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            std::string h;
            for (int shift = 12; shift >= 0; shift -= 4) {
                h += kHex[(v >> shift) & 15u];
            }
            return h;
        };
        if (code > 0xFFFF) {
            text += "\\X4\\" + hex4(code >> 16) + hex4(code & 0xFFFF) + "\\X0\\";
        } else {
            text += "\\X2\\" + hex4(code) + "\\X0\\";
        }
    }
    return text + "'";
}

std::string stepReal(double value) {
    char buffer[kFullNumberRoom + 1];
    return std::string(buffer, writeStepReal(value, buffer));
}

std::string transitionIfc(const TransitionInput& input, const TransitionLayout& layout,
                          const SettingOutFrame& frame, const DesignFileOptions& options) {
    const double tangent = tangentLengthOf(options, input.chain);
    const HorizontalLayout h = transitionHorizontal(input, layout, frame, tangent);
    // The same name and explicit time stamp give the same seed, so the file's GlobalIds repeat
    // exactly.
    const std::string timeStamp = options.timeStamp.empty() ? utcTimeStampNow() : options.timeStamp;
    StepData d(seedOf(options.name + timeStamp), header(options.name, timeStamp),
               kBytesBesideStations + kBytesPerStation * layout.stations.size());
    const Context c = writeProject(d, options.name);

    const HorizontalWritten horizontal = writeHorizontal(d, c, h);
    std::vector<int> layouts{horizontal.layout};
    int curve3d = 0;
    // A vertical layout is written when there is a level or when cant is asked for.
    if (frame.level || options.cantMm) {
        // A level line at the tangent point's level (0 when not given): the
        // cant needs a vertical layout to stand on.
        VerticalLayout v;
        VerticalSegment s;
        // Spans the whole plan length, so the profile covers every horizontal segment.
        s.horizontalLength = h.length;
        s.startHeight = frame.level.value_or(0.0);
        v.segments.push_back(s);
        v.length = h.length;
        const VerticalWritten vertical = writeVertical(d, c, v, horizontal.curve);
        layouts.push_back(vertical.layout);
        curve3d = vertical.curve;
    }
    if (options.cantMm) {
        // Millimetres to metres, e.g. 150 becomes 0.15.
        const double cant = *options.cantMm / 1000.0;
        // Also rejects NaN and a missing or non-positive gauge; the throw discards everything
        // written so far.
        if (!std::isfinite(cant) || cant < 0 || !(options.gaugeMm > 0)) {
            throw CalculationError("the cant must be 0 or more and the gauge positive");
        }
        const bool leftRaised = frame.rightHand; // the outer rail is raised
        std::vector<int> parameters;
        // One cant segment per plan segment: straights 0, the arc the full cant, and a spiral a
        // linear change, rising when entering (cubicX0 of 0 or more) and falling when leaving.
        for (const HorizontalSegment& s : h.segments) {
            double c0 = 0.0;
            double c1 = 0.0;
            const char* type = ".CONSTANTCANT.";
            if (s.kind == HorizontalKind::Arc) {
                c0 = c1 = cant;
            } else if (s.kind == HorizontalKind::Cubic) {
                type = ".LINEARTRANSITION.";
                c0 = s.cubicX0 < 0 ? cant : 0.0;
                c1 = s.cubicX0 < 0 ? 0.0 : cant;
            }
            // Only the raised rail's side carries the cant; the other side stays at 0 along the
            // whole segment.
            const double l0 = leftRaised ? c0 : 0.0;
            const double l1 = leftRaised ? c1 : 0.0;
            const double r0 = leftRaised ? 0.0 : c0;
            const double r1 = leftRaised ? 0.0 : c1;
            parameters.push_back(d.add("IFCALIGNMENTCANTSEGMENT($,$,", Real{s.startDistance}, ",",
                                       Real{s.length}, ",", Real{l0}, ",", Real{l1}, ",", Real{r0},
                                       ",", Real{r1}, ",", type, ")"));
        }
        layouts.push_back(
            writeLayout(d, "IFCALIGNMENTCANT", options.gaugeMm / 1000.0, parameters, "Cant"));
    }

    std::vector<TableStation> stations;
    stations.reserve(layout.stations.size());
    for (const TransitionStation& station : layout.stations) {
        if (station.x > input.transitionLength + 1e-9) {
            continue; // beyond the transition: the table's formula no longer holds
        }
        // The distance is found along the plan layout from the station's x; the offset is
        // converted from millimetres to metres.
        stations.push_back({station.index,
                            transitionStationDistance(h, station.x),
                            {station.chainage, station.x, station.offset / 1000.0}});
    }
    // The referents lie on the 3D curve when one was written, otherwise on the plan curve.
    const int basis = curve3d != 0 ? curve3d : horizontal.curve;
    const std::vector<int> referents =
        writeReferents(d, c, basis, layout.reference.startChainage - tangent,
                       {"Chainage", "X", "OffsetY"}, stations);
    writeAlignment(d, c, options.name, layouts, horizontal.curve, curve3d, referents);
    return std::move(d).finish();
}

std::string verticalCurveIfc(const VerticalCurveTable& table, double chain,
                             const SettingOutFrame& frame, const DesignFileOptions& options) {
    const double tangent = tangentLengthOf(options, chain);
    const VerticalLayout v = verticalLayout(table, tangent);
    // A straight plan exactly as long as the profile, so the gradient curve spans all of it.
    const HorizontalLayout h = straightHorizontal(frame, v.length);
    const std::string timeStamp = options.timeStamp.empty() ? utcTimeStampNow() : options.timeStamp;
    StepData d(seedOf(options.name + timeStamp), header(options.name, timeStamp),
               kBytesBesideStations + kBytesPerStation * table.stations.size());
    const Context c = writeProject(d, options.name);
    const HorizontalWritten horizontal = writeHorizontal(d, c, h);
    const VerticalWritten vertical = writeVertical(d, c, v, horizontal.curve);

    std::vector<TableStation> stations;
    stations.reserve(table.stations.size());
    for (const VerticalCurveStation& station : table.stations) {
        if (station.lengthFromStart > table.length + 1e-9) {
            continue; // beyond the end of the curve
        }
        stations.push_back({station.index,
                            tangent + verticalArcHorizontal(table, station.lengthFromStart),
                            {station.chainage, station.lengthFromStart, station.rl}});
    }
    const std::vector<int> referents = writeReferents(
        d, c, vertical.curve, v.startChainage, {"Chainage", "LengthFromStart", "RL"}, stations);
    writeAlignment(d, c, options.name, {horizontal.layout, vertical.layout}, horizontal.curve,
                   vertical.curve, referents);
    return std::move(d).finish();
}

} // namespace curve::exchange
