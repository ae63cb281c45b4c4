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
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "common/errors.h"
#include "exchange/design_files.h"
#include "exchange/text_out.h"

namespace curve::exchange {

namespace {

// Builds the DATA section: entity instances numbered from 1.
class StepData {
public:
    explicit StepData(std::uint64_t seed) : seed_(seed) { text_.reserve(1 << 16); }

    int add(std::string_view body) {
        const int id = next_++;
        text_ += '#';
        text_ += std::to_string(id);
        text_ += '=';
        text_ += body;
        text_ += ";\n";
        return id;
    }

    // A GlobalId, reproducible for the same seed and sequence.
    std::string guid() {
        std::uint64_t hi = mix(seed_ + 2 * counter_);
        std::uint64_t lo = mix(seed_ + 2 * counter_ + 1);
        ++counter_;
        static constexpr char kDigits[] =
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
        std::string text = "'";
        text += kDigits[hi >> 62];
        for (int i = 1; i < 22; ++i) {
            const int shift = 126 - 6 * i; // bit position of this digit's lowest bit
            unsigned value;
            if (shift >= 64) {
                value = static_cast<unsigned>((hi >> (shift - 64)) & 63u);
            } else if (shift + 6 <= 64) {
                value = static_cast<unsigned>((lo >> shift) & 63u);
            } else {
                value = static_cast<unsigned>(((lo >> shift) | (hi << (64 - shift))) & 63u);
            }
            text += kDigits[value];
        }
        text += '\'';
        return text;
    }

    const std::string& text() const { return text_; }

private:
    static std::uint64_t mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

    std::uint64_t seed_;
    std::uint64_t counter_ = 0;
    int next_ = 1;
    std::string text_;
};

std::string ref(int id) {
    return "#" + std::to_string(id);
}

std::string refs(const std::vector<int>& ids) {
    std::string text = "(";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += ref(ids[i]);
    }
    return text + ")";
}

std::string r(double value) {
    return stepReal(value);
}

std::string length(double value) {
    return "IFCLENGTHMEASURE(" + stepReal(value) + ")";
}

std::uint64_t seedOf(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string timeStampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    return buffer;
}

struct Context {
    int axisContext = 0; // the 'Axis' sub-context
    int project = 0;
    int site = 0;
    int placement = 0; // world placement of site and alignment
    int origin2 = 0;   // 2D origin placement of parent curves
};

Context writeProject(StepData& d, const std::string& name) {
    Context c;
    const int origin = d.add("IFCCARTESIANPOINT((0.,0.,0.))");
    const int z = d.add("IFCDIRECTION((0.,0.,1.))");
    const int x = d.add("IFCDIRECTION((1.,0.,0.))");
    const int world =
        d.add("IFCAXIS2PLACEMENT3D(" + ref(origin) + "," + ref(z) + "," + ref(x) + ")");
    const int context =
        d.add("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05," + ref(world) + ",$)");
    c.axisContext = d.add("IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Axis','Model',*,*,*,*," +
                          ref(context) + ",$,.MODEL_VIEW.,$)");
    const int metre = d.add("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
    const int radian = d.add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int units = d.add("IFCUNITASSIGNMENT(" + refs({metre, radian}) + ")");
    c.project = d.add("IFCPROJECT(" + d.guid() + ",$," + stepString(name) + ",$,$,$,$,(" +
                      ref(context) + ")," + ref(units) + ")");
    c.placement = d.add("IFCLOCALPLACEMENT($," + ref(world) + ")");
    c.site = d.add("IFCSITE(" + d.guid() + ",$,'Site',$,$," + ref(c.placement) +
                   ",$,$,.ELEMENT.,$,$,$,$,$)");
    const int origin2 = d.add("IFCCARTESIANPOINT((0.,0.))");
    const int x2 = d.add("IFCDIRECTION((1.,0.))");
    c.origin2 = d.add("IFCAXIS2PLACEMENT2D(" + ref(origin2) + "," + ref(x2) + ")");
    return c;
}

int placement2(StepData& d, double x, double y, double direction) {
    const int point = d.add("IFCCARTESIANPOINT((" + r(x) + "," + r(y) + "))");
    const int dir =
        d.add("IFCDIRECTION((" + r(std::cos(direction)) + "," + r(std::sin(direction)) + "))");
    return d.add("IFCAXIS2PLACEMENT2D(" + ref(point) + "," + ref(dir) + ")");
}

int unitLine(StepData& d) {
    const int point = d.add("IFCCARTESIANPOINT((0.,0.))");
    const int dir = d.add("IFCDIRECTION((1.,0.))");
    const int vector = d.add("IFCVECTOR(" + ref(dir) + ",1.)");
    return d.add("IFCLINE(" + ref(point) + "," + ref(vector) + ")");
}

// A layout (horizontal, vertical or cant) nesting its business-logic segments.
int writeLayout(StepData& d, const char* entity, const std::string& extra,
                const std::vector<int>& parameterSegments, const char* segmentName) {
    std::vector<int> segments;
    int index = 0;
    for (const int parameters : parameterSegments) {
        ++index;
        segments.push_back(
            d.add("IFCALIGNMENTSEGMENT(" + d.guid() + ",$," +
                  stepString(std::string(segmentName) + " " + std::to_string(index)) + ",$,$,$,$," +
                  ref(parameters) + ")"));
    }
    const int layout = d.add(std::string(entity) + "(" + d.guid() + ",$,$,$,$,$,$" + extra + ")");
    d.add("IFCRELNESTS(" + d.guid() + ",$,$,$," + ref(layout) + "," + refs(segments) + ")");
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
        const char* type = s.kind == HorizontalKind::Line  ? ".LINE."
                           : s.kind == HorizontalKind::Arc ? ".CIRCULARARC."
                                                           : ".CUBIC.";
        const int start = d.add("IFCCARTESIANPOINT((" + r(s.start.x) + "," + r(s.start.y) + "))");
        parameters.push_back(d.add("IFCALIGNMENTHORIZONTALSEGMENT($,$," + ref(start) + "," +
                                   r(s.startDirection) + "," + r(s.startRadius) + "," +
                                   r(s.endRadius) + "," + r(s.length) + ",$," + type + ")"));
        int parent = 0;
        double segmentStart = 0.0;
        double segmentLength = s.length;
        switch (s.kind) {
        case HorizontalKind::Line:
            if (line == 0) {
                line = unitLine(d);
            }
            parent = line;
            break;
        case HorizontalKind::Arc:
            parent = d.add("IFCCIRCLE(" + ref(c.origin2) + "," + r(std::fabs(s.startRadius)) + ")");
            segmentLength = s.startRadius > 0 ? s.length : -s.length;
            break;
        case HorizontalKind::Cubic:
            parent = d.add("IFCPOLYNOMIALCURVE(" + ref(c.origin2) + ",(0.,1.),(0.,0.,0.," +
                           r(s.cubicA) + "),$)");
            segmentStart = s.cubicX0 < 0 ? -cubicArcLength(s.cubicA, s.cubicX0, 0.0) : 0.0;
            break;
        }
        const bool last = i + 1 == h.segments.size();
        curveSegments.push_back(d.add(
            std::string("IFCCURVESEGMENT(") + (last ? ".DISCONTINUOUS." : ".CONTSAMEGRADIENT.") +
            "," + ref(placement2(d, s.start.x, s.start.y, s.startDirection)) + "," +
            length(segmentStart) + "," + length(segmentLength) + "," + ref(parent) + ")"));
    }
    HorizontalWritten written;
    written.layout = writeLayout(d, "IFCALIGNMENTHORIZONTAL", "", parameters, "Horizontal");
    written.curve = d.add("IFCCOMPOSITECURVE(" + refs(curveSegments) + ",.F.)");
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
        const bool arc = s.kind == VerticalKind::CircularArc;
        parameters.push_back(d.add("IFCALIGNMENTVERTICALSEGMENT($,$," + r(s.startDistance) + "," +
                                   r(s.horizontalLength) + "," + r(s.startHeight) + "," +
                                   r(s.startGradient) + "," + r(s.endGradient) + "," +
                                   (arc ? r(s.radius) : std::string("$")) + "," +
                                   (arc ? ".CIRCULARARC." : ".CONSTANTGRADIENT.") + ")"));
        int parent = 0;
        double segmentLength = 0.0;
        if (arc) {
            parent = d.add("IFCCIRCLE(" + ref(c.origin2) + "," + r(std::fabs(s.radius)) + ")");
            const double turn = std::atan(s.endGradient) - std::atan(s.startGradient);
            segmentLength = std::fabs(s.radius) * turn; // negative for a summit: clockwise
        } else {
            if (line == 0) {
                line = unitLine(d);
            }
            parent = line;
            segmentLength = s.horizontalLength * std::sqrt(1.0 + s.startGradient * s.startGradient);
        }
        const bool last = i + 1 == v.segments.size();
        curveSegments.push_back(d.add(
            std::string("IFCCURVESEGMENT(") + (last ? ".DISCONTINUOUS." : ".CONTSAMEGRADIENT.") +
            "," + ref(placement2(d, s.startDistance, s.startHeight, std::atan(s.startGradient))) +
            "," + length(0.0) + "," + length(segmentLength) + "," + ref(parent) + ")"));
    }
    VerticalWritten written;
    written.layout = writeLayout(d, "IFCALIGNMENTVERTICAL", "", parameters, "Vertical");
    written.curve =
        d.add("IFCGRADIENTCURVE(" + refs(curveSegments) + ",.F.," + ref(horizontalCurve) + ",$)");
    return written;
}

// A station of the table: an IfcReferent at a distance along the alignment,
// carrying the table's figures.
struct TableStation {
    std::string name;
    double distance = 0.0;
    std::vector<std::pair<std::string, double>> figures;
};

int linearPlacement(StepData& d, const Context& c, int basisCurve, double distance) {
    const int point = d.add("IFCPOINTBYDISTANCEEXPRESSION(" + length(distance) + ",$,$,$," +
                            ref(basisCurve) + ")");
    const int axis = d.add("IFCAXIS2PLACEMENTLINEAR(" + ref(point) + ",$,$)");
    return d.add("IFCLINEARPLACEMENT(" + ref(c.placement) + "," + ref(axis) + ",$)");
}

int propertySet(StepData& d, const char* name,
                const std::vector<std::pair<std::string, double>>& figures, int object) {
    std::vector<int> properties;
    for (const auto& [property, value] : figures) {
        properties.push_back(d.add("IFCPROPERTYSINGLEVALUE(" + stepString(property) + ",$," +
                                   length(value) + ",$)"));
    }
    const int set = d.add("IFCPROPERTYSET(" + d.guid() + ",$," + stepString(name) + ",$," +
                          refs(properties) + ")");
    return d.add("IFCRELDEFINESBYPROPERTIES(" + d.guid() + ",$,$,$,(" + ref(object) + ")," +
                 ref(set) + ")");
}

std::vector<int> writeReferents(StepData& d, const Context& c, int basisCurve, double startChainage,
                                const std::vector<TableStation>& stations) {
    std::vector<int> referents;
    const int start = d.add("IFCREFERENT(" + d.guid() + ",$,'Start',$,$," +
                            ref(linearPlacement(d, c, basisCurve, 0.0)) + ",$,.STATION.)");
    propertySet(d, "Pset_Stationing", {{"Station", startChainage}}, start);
    referents.push_back(start);
    for (const TableStation& station : stations) {
        const int referent = d.add(
            "IFCREFERENT(" + d.guid() + ",$," + stepString(station.name) + ",$,$," +
            ref(linearPlacement(d, c, basisCurve, station.distance)) + ",$,.REFERENCEMARKER.)");
        propertySet(d, "Curve_TableStation", station.figures, referent);
        referents.push_back(referent);
    }
    return referents;
}

std::string header(const std::string& name, const std::string& timeStamp) {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition "
           "[Alignment-basedView]'),'2;1');\n"
           "FILE_NAME(" +
           stepString(name + ".ifc") + ",'" + timeStamp +
           "',(''),(''),'curve','curve','');\nFILE_SCHEMA(('IFC4X3_ADD2'));\nENDSEC;\nDATA;\n";
}

std::string finish(const std::string& head, const StepData& d) {
    std::string file;
    file.reserve(head.size() + d.text().size() + 40);
    file += head;
    file += d.text();
    file += "ENDSEC;\nEND-ISO-10303-21;\n";
    return file;
}

// The alignment itself: its representations, its layouts, its referents and
// its place in the project.
void writeAlignment(StepData& d, const Context& c, const std::string& name,
                    const std::vector<int>& layouts, int planCurve, int curve3d,
                    const std::vector<int>& referents) {
    std::vector<int> representations;
    representations.push_back(d.add("IFCSHAPEREPRESENTATION(" + ref(c.axisContext) +
                                    ",'Axis','Curve2D',(" + ref(planCurve) + "))"));
    if (curve3d != 0) {
        representations.push_back(d.add("IFCSHAPEREPRESENTATION(" + ref(c.axisContext) +
                                        ",'Axis','Curve3D',(" + ref(curve3d) + "))"));
    }
    const int shape = d.add("IFCPRODUCTDEFINITIONSHAPE($,$," + refs(representations) + ")");
    const int alignment = d.add("IFCALIGNMENT(" + d.guid() + ",$," + stepString(name) + ",$,$," +
                                ref(c.placement) + "," + ref(shape) + ",.NOTDEFINED.)");
    d.add("IFCRELNESTS(" + d.guid() + ",$,$,$," + ref(alignment) + "," + refs(layouts) + ")");
    d.add("IFCRELNESTS(" + d.guid() + ",$,$,$," + ref(alignment) + "," + refs(referents) + ")");
    d.add("IFCRELAGGREGATES(" + d.guid() + ",$,$,$," + ref(c.project) + "," +
          refs({c.site, alignment}) + ")");
}

double tangentLengthOf(const DesignFileOptions& options, double chain) {
    const double length = options.tangentLength < 0 ? chain : options.tangentLength;
    if (!std::isfinite(length) || length < 0) {
        throw CalculationError("the tangent length must be 0 or more");
    }
    return length;
}

// A straight horizontal layout under a vertical curve.
HorizontalLayout straightHorizontal(const SettingOutFrame& frame, double length) {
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

std::string stepString(std::string_view utf8) {
    std::string text = "'";
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c == '\'' || c == '\\') {
                text += static_cast<char>(c);
            }
            text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : ' ';
            ++i;
            continue;
        }
        // Decode one UTF-8 sequence; a broken one becomes U+FFFD.
        unsigned code = 0xFFFD;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        std::size_t used = 1;
        if (extra > 0 && i + extra < utf8.size() + 0) {
            unsigned value = c & (0x3F >> extra);
            bool ok = true;
            for (int k = 1; k <= extra; ++k) {
                const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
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
    std::string text = fullNumber(value);
    const std::size_t e = text.find('e');
    std::string mantissa = e == std::string::npos ? text : text.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : "E" + text.substr(e + 1);
    if (mantissa.find('.') == std::string::npos) {
        mantissa += '.';
    }
    return mantissa + exponent;
}

std::string transitionIfc(const TransitionInput& input, const TransitionLayout& layout,
                          const SettingOutFrame& frame, const DesignFileOptions& options) {
    const double tangent = tangentLengthOf(options, input.chain);
    const HorizontalLayout h = transitionHorizontal(input, layout, frame, tangent);
    const std::string timeStamp = options.timeStamp.empty() ? timeStampNow() : options.timeStamp;
    StepData d(seedOf(options.name + timeStamp));
    const Context c = writeProject(d, options.name);

    const HorizontalWritten horizontal = writeHorizontal(d, c, h);
    std::vector<int> layouts{horizontal.layout};
    int curve3d = 0;
    if (frame.level || options.cantMm) {
        // A level line at the tangent point's level (0 when not given): the
        // cant needs a vertical layout to stand on.
        VerticalLayout v;
        VerticalSegment s;
        s.horizontalLength = h.length;
        s.startHeight = frame.level.value_or(0.0);
        v.segments.push_back(s);
        v.length = h.length;
        const VerticalWritten vertical = writeVertical(d, c, v, horizontal.curve);
        layouts.push_back(vertical.layout);
        curve3d = vertical.curve;
    }
    if (options.cantMm) {
        const double cant = *options.cantMm / 1000.0;
        if (!std::isfinite(cant) || cant < 0 || !(options.gaugeMm > 0)) {
            throw CalculationError("the cant must be 0 or more and the gauge positive");
        }
        const bool leftRaised = frame.rightHand; // the outer rail is raised
        std::vector<int> parameters;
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
            const double l0 = leftRaised ? c0 : 0.0;
            const double l1 = leftRaised ? c1 : 0.0;
            const double r0 = leftRaised ? 0.0 : c0;
            const double r1 = leftRaised ? 0.0 : c1;
            parameters.push_back(d.add("IFCALIGNMENTCANTSEGMENT($,$," + r(s.startDistance) + "," +
                                       r(s.length) + "," + r(l0) + "," + r(l1) + "," + r(r0) + "," +
                                       r(r1) + "," + type + ")"));
        }
        layouts.push_back(writeLayout(d, "IFCALIGNMENTCANT", "," + r(options.gaugeMm / 1000.0),
                                      parameters, "Cant"));
    }

    std::vector<TableStation> stations;
    stations.reserve(layout.stations.size());
    for (const TransitionStation& station : layout.stations) {
        if (station.x > input.transitionLength + 1e-9) {
            continue; // beyond the transition: the table's formula no longer holds
        }
        stations.push_back({"S.No " + std::to_string(station.index),
                            transitionStationDistance(h, station.x),
                            {{"Chainage", station.chainage},
                             {"X", station.x},
                             {"OffsetY", station.offset / 1000.0}}});
    }
    const int basis = curve3d != 0 ? curve3d : horizontal.curve;
    const std::vector<int> referents =
        writeReferents(d, c, basis, layout.reference.startChainage - tangent, stations);
    writeAlignment(d, c, options.name, layouts, horizontal.curve, curve3d, referents);
    return finish(header(options.name, timeStamp), d);
}

std::string verticalCurveIfc(const VerticalCurveTable& table, double chain,
                             const SettingOutFrame& frame, const DesignFileOptions& options) {
    const double tangent = tangentLengthOf(options, chain);
    const VerticalLayout v = verticalLayout(table, tangent);
    const HorizontalLayout h = straightHorizontal(frame, v.length);
    const std::string timeStamp = options.timeStamp.empty() ? timeStampNow() : options.timeStamp;
    StepData d(seedOf(options.name + timeStamp));
    const Context c = writeProject(d, options.name);
    const HorizontalWritten horizontal = writeHorizontal(d, c, h);
    const VerticalWritten vertical = writeVertical(d, c, v, horizontal.curve);

    std::vector<TableStation> stations;
    stations.reserve(table.stations.size());
    for (const VerticalCurveStation& station : table.stations) {
        if (station.lengthFromStart > table.length + 1e-9) {
            continue; // beyond the end of the curve
        }
        stations.push_back({"S.No " + std::to_string(station.index),
                            tangent + verticalArcHorizontal(table, station.lengthFromStart),
                            {{"Chainage", station.chainage},
                             {"LengthFromStart", station.lengthFromStart},
                             {"RL", station.rl}}});
    }
    const std::vector<int> referents =
        writeReferents(d, c, vertical.curve, v.startChainage, stations);
    writeAlignment(d, c, options.name, {horizontal.layout, vertical.layout}, horizontal.curve,
                   vertical.curve, referents);
    return finish(header(options.name, timeStamp), d);
}

} // namespace curve::exchange
