/*
 * Turns a command line into exchange files: the first argument picks the kind of curve, the rest
 * become an Options map, optionally fanned out into one Options per row of a batch file. Each
 * Options goes through jobFor to a Job that calls the calculator and the export function and holds
 * the finished file in memory. Only when every job has been built, and no two batch rows share an
 * output path, are the files written, one by one, through writeFileAtomically. UsageError and
 * FieldError come back as the usage exit code; calculation and file failures come back as the
 * failure code.
 */
#include "exchange/export_command.h"

#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "calculators/min_radius/min_radius.h"
#include "calculators/speed/curve_speed.h"
#include "common/errors.h"
#include "common/number_text.h"
#include "common/report_file.h"
#include "exchange/csv_reader.h"
#include "exchange/exports.h"
#include "standards/route_standards.h"

namespace curve::exchange {

namespace {

// Bad usage: exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One curve's options: name (without "--") to value, trains repeated.
struct Options {
    // Keyed by option name without the dashes; a later occurrence of the same option replaces an
    // earlier one, and an empty value counts as not given (see has).
    std::map<std::string, std::string> values;
    // Kept in the order given; each entry is one CSV line that weightedJob parses into type,
    // number, load and speed.
    std::vector<std::string> trains;
};

// A failure that names where it happened.
class FieldError : public std::runtime_error {
public:
    // The message reads like `field "radius": missing`; runExportCommand reports it as bad usage,
    // not as a failed calculation.
    FieldError(const std::string& field, const std::string& reason)
        : std::runtime_error("field \"" + field + "\": " + reason) {}
};

// The only words accepted as the first argument; jobFor sends anything it does not match to the
// weighted job, so this set is what keeps other words out.
const std::set<std::string> kKinds{"transition", "vertical", "speed", "min-radius", "weighted"};

// Entry i fills slot i of TrackLimitTexts::inBoxOrder() in limitsOf, so this order must match that
// box order, one entry for each of its ten slots.
const std::vector<std::pair<const char*, const char*>> kLimitOptions{
    {"dynamic-gauge", "dynamicGauge"},
    {"max-cant", "maxCant"},
    {"max-deficiency", "maxCantDeficiency"},
    {"max-excess", "maxCantExcess"},
    {"cant-rate-desirable", "cantRateDesirable"},
    {"deficiency-rate-desirable", "deficiencyRateDesirable"},
    {"cant-gradient-desirable", "gradientDesirable"},
    {"cant-rate-limiting", "cantRateLimiting"},
    {"deficiency-rate-limiting", "deficiencyRateLimiting"},
    {"cant-gradient-limiting", "gradientLimiting"}};

// Checked by addOption for the command line and for batch headers; "batch" is listed so the
// command line may name it, but batchRows refuses it as a header.
const std::set<std::string> kKnownOptions{"length",
                                          "radius",
                                          "deviation",
                                          "chain",
                                          "start-chainage",
                                          "intersection-chainage",
                                          "cant",
                                          "easting",
                                          "northing",
                                          "level",
                                          "bearing",
                                          "hand",
                                          "tangent-length",
                                          "name",
                                          "gauge",
                                          "format",
                                          "output",
                                          "first-gradient",
                                          "second-gradient",
                                          "nature",
                                          "pi-chainage",
                                          "pi-level",
                                          "min-radius",
                                          "sectional-speed",
                                          "goods-speed",
                                          "transition-length",
                                          "max-speed",
                                          "gauge-type",
                                          "route",
                                          "train",
                                          "batch",
                                          "time-stamp",
                                          "dynamic-gauge",
                                          "max-cant",
                                          "max-deficiency",
                                          "max-excess",
                                          "cant-rate-desirable",
                                          "deficiency-rate-desirable",
                                          "cant-gradient-desirable",
                                          "cant-rate-limiting",
                                          "deficiency-rate-limiting",
                                          "cant-gradient-limiting"};

// "--level=" or "--level ''" counts as absent here, so fallbacks apply and required options are
// reported as missing.
bool has(const Options& o, const std::string& name) {
    const auto it = o.values.find(name);
    return it != o.values.end() && !it->second.empty();
}

// Returns the raw text unparsed; callers that need a number go through number so a bad value names
// its field.
std::string text(const Options& o, const std::string& name) {
    if (!has(o, name)) {
        throw FieldError(name, "missing");
    }
    return o.values.at(name);
}

std::string textOr(const Options& o, const std::string& name, const std::string& fallback) {
    return has(o, name) ? o.values.at(name) : fallback;
}

// The calculators' CalculationError from readNumber is turned into a FieldError, so "--radius=abc"
// ends as bad usage with `field "radius": not a number: "abc"` instead of a failed calculation.
double number(const Options& o, const std::string& name) {
    const std::string value = text(o, name);
    try {
        return readNumber(value);
    } catch (const CalculationError&) {
        throw FieldError(name, "not a number: \"" + value + "\"");
    }
}

// The fallback is used only when the option is absent or empty; a present but malformed value
// still throws.
double numberOr(const Options& o, const std::string& name, double fallback) {
    return has(o, name) ? number(o, name) : fallback;
}

// With a non-empty fallback an absent option yields the fallback unchecked; with the default empty
// fallback the option is required. The error lists the allowed words in set order, e.g. `"xml" is
// not one of csv|ifc|landxml`.
std::string choice(const Options& o, const std::string& name, const std::set<std::string>& allowed,
                   const std::string& fallback = {}) {
    if (!has(o, name) && !fallback.empty()) {
        return fallback;
    }
    const std::string value = text(o, name);
    if (!allowed.count(value)) {
        std::string list;
        for (const std::string& a : allowed) {
            list += (list.empty() ? "" : "|") + a;
        }
        throw FieldError(name, "\"" + value + "\" is not one of " + list);
    }
    return value;
}

// Easting, northing and bearing default to 0 and the hand to right; the level is written only when
// given, otherwise the frame keeps its own default.
SettingOutFrame frameOf(const Options& o) {
    SettingOutFrame frame;
    frame.easting = numberOr(o, "easting", 0.0);
    frame.northing = numberOr(o, "northing", 0.0);
    if (has(o, "level")) {
        frame.level = number(o, "level");
    }
    frame.bearingDegrees = numberOr(o, "bearing", 0.0);
    frame.rightHand = choice(o, "hand", {"left", "right"}, "right") == "right";
    return frame;
}

// An absent tangent length becomes -1, which tangentLengthOf reads as one chain; a given negative
// length or cant is rejected here as a field error before any calculation runs.
DesignFileOptions designOptions(const Options& o) {
    DesignFileOptions options;
    options.name = textOr(o, "name", "Curve");
    options.timeStamp = textOr(o, "time-stamp", "");
    options.tangentLength = numberOr(o, "tangent-length", -1.0);
    if (has(o, "tangent-length") && options.tangentLength < 0) {
        throw FieldError("tangent-length", "must be 0 or more");
    }
    if (has(o, "cant")) {
        options.cantMm = number(o, "cant");
        if (*options.cantMm < 0) {
            throw FieldError("cant", "must be 0 or more");
        }
    }
    return options;
}

// Anything but "mg" is broad gauge; choice has already rejected words other than bg and mg.
GaugeChoice gaugeOf(const Options& o) {
    return choice(o, "gauge-type", {"bg", "mg"}, "bg") == "mg" ? GaugeChoice::MG : GaugeChoice::BG;
}

// The track limits: the standards' column for the gauge, the route's limits
// when a route is named, then any limit given as an option.
TrackLimitTexts limitsOf(const Options& o) {
    // Three layers, each overriding the one before: the standards' column for the gauge, then a
    // route's maximum cant and maximum deficiency, then each limit option given on the command
    // line.
    const RouteStandards standards = initialStandards();
    const GaugeChoice gauge = gaugeOf(o);
    TrackLimitTexts limits = constantsForGauge(standards, gauge);
    if (has(o, "route")) {
        const std::optional<RouteLimitsTexts> route = routeRule(standards, gauge, text(o, "route"));
        if (!route) {
            throw FieldError("route", "\"" + text(o, "route") + "\" is not a route of this gauge");
        }
        limits.maxCant = route->caMax;
        limits.maxCantDeficiency = route->cdMax;
    }
    // The limits go out to a plain array and back so kLimitOptions can overwrite them by index; an
    // option's text replaces the slot unchanged once number has checked it parses.
    std::array<std::string, 10> box = limits.inBoxOrder();
    for (std::size_t i = 0; i < kLimitOptions.size(); ++i) {
        if (has(o, kLimitOptions[i].first)) {
            number(o, kLimitOptions[i].first); // a number, or the field is named
            box[i] = text(o, kLimitOptions[i].first);
        }
    }
    return TrackLimitTexts::fromBoxOrder(box);
}

// Each screen field is either a word ("unrestricted", "unknown") or a number kept as text; a word
// sets the flag and puts "0" in the text field, and a numeric text is checked with number so a bad
// one names its option. With radiusRequired the radius must be given; otherwise it defaults to
// "unknown" and the speed screen searches it.
CurveSpeedInput speedInputOf(const Options& o, bool radiusRequired) {
    CurveSpeedInput input;
    const std::string sectional = textOr(o, "sectional-speed", "unrestricted");
    input.sectionalSpeedUnrestricted = sectional == "unrestricted";
    input.sectionalSpeed = input.sectionalSpeedUnrestricted ? "0" : sectional;
    const std::string goods = textOr(o, "goods-speed", "unrestricted");
    input.goodsSpeedUnrestricted = goods == "unrestricted";
    input.goodsSpeed = input.goodsSpeedUnrestricted ? "0" : goods;
    if (!input.sectionalSpeedUnrestricted) {
        number(o, "sectional-speed");
    }
    if (!input.goodsSpeedUnrestricted) {
        number(o, "goods-speed");
    }
    const std::string radius = radiusRequired ? text(o, "radius") : textOr(o, "radius", "unknown");
    input.radiusKnown = radius != "unknown";
    input.radius = input.radiusKnown ? radius : "0";
    if (input.radiusKnown) {
        number(o, "radius");
    }
    // No --transition-length means unrestricted and no --cant means the cant is calculated; both
    // store "0" as their text in that case.
    input.transitionUnrestricted = !has(o, "transition-length");
    input.transitionLength = input.transitionUnrestricted ? "0" : text(o, "transition-length");
    if (!input.transitionUnrestricted) {
        number(o, "transition-length");
    }
    input.cantCalculated = !has(o, "cant");
    input.specifiedCant = input.cantCalculated ? "0" : text(o, "cant");
    if (!input.cantCalculated) {
        number(o, "cant");
    }
    input.limits = limitsOf(o);
    return input;
}

// Every kind needs an output path; there is no default file name.
std::string outputOf(const Options& o) {
    return text(o, "output");
}

// One file to write.
struct Job {
    std::string path;
    std::string bytes;
};

// The length comes either from --length or, when --length is absent and --sectional-speed is
// given, from the speed screen's desirable transition length for --radius. The cant option is
// removed from the copy so the speed screen calculates its own cant; a user's --cant, already in
// options.cantMm via designOptions, still wins because the calculated cant is used only when none
// was set.
Job transitionJob(const Options& o) {
    TransitionInput input;
    DesignFileOptions options = designOptions(o);
    if (!has(o, "length") && has(o, "sectional-speed")) {
        // The speed screen's figures for this curve: the desirable transition
        // length and the cant, as the screen shows them.
        Options speed = o;
        speed.values.erase("cant");
        const CurveSpeedResult result = calculateCurveSpeed(speedInputOf(speed, true));
        const CurveSpeedTexts shown = curveSpeedTexts(result);
        // The screen's texts are parsed back, so the file carries the rounded figures the speed
        // screen shows, not the unrounded results.
        input.transitionLength = readNumber(shown.desirableLength);
        if (!options.cantMm) {
            options.cantMm = readNumber(shown.cant);
        }
    } else {
        input.transitionLength = number(o, "length");
    }
    input.radius = number(o, "radius");
    input.deviationDegrees = number(o, "deviation");
    input.chain = number(o, "chain");
    const bool start = has(o, "start-chainage");
    const bool intersection = has(o, "intersection-chainage");
    // True both when neither chainage and when both are given; exactly one of the two must be
    // present.
    if (start == intersection) {
        throw FieldError("start-chainage",
                         "give either the start chainage or the intersection chainage");
    }
    input.intersectionGiven = intersection;
    if (intersection) {
        input.intersectionChainage = number(o, "intersection-chainage");
    } else {
        input.startChainage = number(o, "start-chainage");
    }
    // The rail head distance for the cant defaults to the standards' dynamic gauge text of
    // --gauge-type, parsed as a number.
    options.gaugeMm = numberOr(
        o, "gauge", readNumber(constantsForGauge(initialStandards(), gaugeOf(o)).dynamicGauge));
    const SettingOutFrame frame = frameOf(o);
    const std::string format =
        choice(o, "format", {"csv", "setting-out", "points", "ifc", "landxml"});
    const TransitionFormat f = format == "csv"           ? TransitionFormat::Table
                               : format == "setting-out" ? TransitionFormat::SettingOut
                               : format == "points"      ? TransitionFormat::Points
                               : format == "ifc"         ? TransitionFormat::Ifc
                                                         : TransitionFormat::LandXml;
    // Laid out only after every option has been read and checked, so option errors are reported
    // before calculation errors.
    const TransitionLayout layout = transitionLayout(input);
    return {outputOf(o), transitionExport(f, input, layout, frame, options)};
}

// The vertical calculator takes its inputs as text; each is required and checked to parse, and the
// chain text is parsed again for the export's distances.
Job verticalJob(const Options& o) {
    VerticalCurveInput input;
    input.n1Text = text(o, "first-gradient");
    input.n2Text = text(o, "second-gradient");
    input.chPIText = text(o, "pi-chainage");
    input.rlPIText = text(o, "pi-level");
    input.radiusText = text(o, "min-radius");
    input.chainText = text(o, "chain");
    for (const char* field :
         {"first-gradient", "second-gradient", "pi-chainage", "pi-level", "min-radius", "chain"}) {
        number(o, field);
    }
    // No fallback, so --nature is required; "summit" sets the flag and "sag" clears it.
    input.summit = choice(o, "nature", {"summit", "sag"}) == "summit";
    const std::string format = choice(o, "format", {"csv", "ifc", "landxml"});
    const VerticalFormat f = format == "csv"   ? VerticalFormat::Table
                             : format == "ifc" ? VerticalFormat::Ifc
                                               : VerticalFormat::LandXml;
    const VerticalCurveTable table = verticalCurveTable(input);
    return {outputOf(o),
            verticalExport(f, table, readNumber(input.chainText), frameOf(o), designOptions(o))};
}

Job speedJob(const Options& o) {
    // Called only to check that --format is present and is "csv"; the result set is the only
    // format.
    choice(o, "format", {"csv"});
    const CurveSpeedInput input = speedInputOf(o, false);
    const CurveSpeedResult result = calculateCurveSpeed(input);
    return {outputOf(o), resultSetCsv(speedResultRows(input, result))};
}

// Both speeds are required and must parse; the track limits follow --gauge-type, --route and the
// limit options as in limitsOf.
Job minimumRadiusJob(const Options& o) {
    choice(o, "format", {"csv"});
    MinimumRadiusInput input;
    input.maxSpeed = text(o, "max-speed");
    input.goodsSpeed = text(o, "goods-speed");
    number(o, "max-speed");
    number(o, "goods-speed");
    input.limits = limitsOf(o);
    const MinimumRadiusResult result = calculateMinimumRadius(input);
    return {outputOf(o), resultSetCsv(minimumRadiusResultRows(input, result))};
}

// Each --train is read as a one-row CSV line of exactly four fields, so a type holding a comma can
// be quoted, e.g. "\"EMU, 12 car\",4,800,100". The type is free text; number, load and speed must
// parse.
Job weightedJob(const Options& o) {
    const std::string format = choice(o, "format", {"csv", "table"});
    if (o.trains.empty()) {
        throw FieldError("train", "give at least one train as \"type,number,load,speed\"");
    }
    TrainTable table;
    for (const std::string& train : o.trains) {
        const std::vector<std::vector<std::string>> rows = readCsv(train);
        if (rows.size() != 1 || rows.front().size() != 4) {
            throw FieldError("train", "\"" + train + "\" is not \"type,number,load,speed\"");
        }
        const std::vector<std::string>& f = rows.front();
        for (std::size_t i = 1; i < 4; ++i) {
            try {
                readNumber(f[i]);
            } catch (const CalculationError&) {
                throw FieldError("train", "not a number: \"" + f[i] + "\" in \"" + train + "\"");
            }
        }
        table.addRow(f[0], f[1], f[2], f[3]);
    }
    const double radius = number(o, "radius");
    // The dynamic gauge text is the option when given, otherwise the standards' value for
    // --gauge-type; only a given value is checked as a number.
    const std::string gauge =
        textOr(o, "dynamic-gauge", constantsForGauge(initialStandards(), gaugeOf(o)).dynamicGauge);
    if (has(o, "dynamic-gauge")) {
        number(o, "dynamic-gauge");
    }
    // The computation runs for both formats, so a failure here stops a "table" export as well.
    const WeightedSpeedResult result = table.compute(radius, gauge);
    if (format == "table") {
        return {outputOf(o), trainTableCsv(table.rows())};
    }
    return {outputOf(o),
            resultSetCsv(weightedSpeedResultRows(radius, gauge, table.rows(), result))};
}

// Sends the Options to the job for the kind; runExportCommand has already checked the kind against
// kKinds.
Job jobFor(const std::string& kind, const Options& o) {
    if (kind == "transition") {
        return transitionJob(o);
    }
    if (kind == "vertical") {
        return verticalJob(o);
    }
    if (kind == "speed") {
        return speedJob(o);
    }
    if (kind == "min-radius") {
        return minimumRadiusJob(o);
    }
    return weightedJob(o);
}

// Unknown names are usage errors; --train appends to the list, every other option replaces its
// earlier value.
void addOption(Options& o, const std::string& name, const std::string& value) {
    if (!kKnownOptions.count(name)) {
        throw UsageError("unknown option --" + name);
    }
    if (name == "train") {
        o.trains.push_back(value);
    } else {
        o.values[name] = value;
    }
}

// Reads from index `from` to skip the kind. "--name=value" splits at the first '=', so
// "--output=a=b.csv" gives output "a=b.csv"; "--name value" takes the next argument as the value
// even when it starts with "--".
Options parse(const std::vector<std::string>& args, std::size_t from) {
    Options o;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            throw UsageError("unexpected argument \"" + arg + "\"");
        }
        const std::size_t equals = arg.find('=');
        if (equals != std::string::npos) {
            addOption(o, arg.substr(2, equals - 2), arg.substr(equals + 1));
            continue;
        }
        if (i + 1 >= args.size()) {
            throw UsageError("option " + arg + " needs a value");
        }
        addOption(o, arg.substr(2), args[++i]);
    }
    return o;
}

// The rows of a batch file as options: the command line's options, overridden
// by each row's non-empty fields.  In a row's output, "{n}" is the row number
// and "{name}" its name.
std::vector<Options> batchRows(const Options& common, const std::string& path) {
    // Read in binary so readCsv sees the file's own line endings and bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(path, "cannot be read");
    }
    std::ostringstream content;
    content << in.rdbuf();
    const std::vector<std::vector<std::string>> rows = readCsv(content.str());
    if (rows.empty()) {
        throw UsageError(path + ": the batch file has no header row");
    }
    std::vector<std::string> header;
    // Each header name is trimmed of spaces and may carry a leading "--"; "batch" is refused so a
    // row cannot name another batch file.
    for (std::string name : rows.front()) {
        const std::size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos
                   ? ""
                   : name.substr(first, name.find_last_not_of(' ') - first + 1);
        if (name.rfind("--", 0) == 0) {
            name.erase(0, 2);
        }
        if (!kKnownOptions.count(name) || name == "batch") {
            throw UsageError(path + ": the header names no option \"" + name + "\"");
        }
        header.push_back(name);
    }
    std::vector<Options> result;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Every row starts from the command line's options, without "batch". r counts data rows
        // from 1, header excluded; a row may have fewer fields than the header but not more.
        Options o = common;
        o.values.erase("batch");
        if (rows[r].size() > header.size()) {
            throw UsageError(path + ": row " + std::to_string(r) +
                             " has more fields than the header");
        }
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            // Empty fields are skipped, so the command line's value stands for that column.
            if (!rows[r][f].empty()) {
                addOption(o, header[f], rows[r][f]);
            }
        }
        // Placeholders are replaced in the row's output text: "{n}" by the row number, then
        // "{name}" by --name or "curve-" plus the row number. With output "out/{name}-{n}.ifc" and
        // no name, row 2 gives "out/curve-2-2.ifc".
        std::string output = textOr(o, "output", "");
        for (const auto& [key, value] :
             {std::pair<std::string, std::string>{"{n}", std::to_string(r)},
              {"{name}", textOr(o, "name", "curve-" + std::to_string(r))}}) {
            for (std::size_t at; (at = output.find(key)) != std::string::npos;) {
                output.replace(at, key.size(), value);
            }
        }
        // Stored even when empty, in which case the row's job fails with output missing.
        o.values["output"] = output;
        result.push_back(std::move(o));
    }
    return result;
}

} // namespace

// The full help text printed for --help or -h.
std::string exportUsage() {
    return R"(Usage:
  curve-export transition --length M --radius M --deviation DEG --chain M
               (--start-chainage M | --intersection-chainage M) [--cant MM]
               [--easting M --northing M --bearing DEG --hand left|right] [--level M]
               [--tangent-length M] [--name TEXT]
               --format csv|setting-out|points|ifc|landxml --output FILE
  curve-export vertical --first-gradient N1 --second-gradient N2 --nature summit|sag
               --pi-chainage M --pi-level M --min-radius M --chain M
               [--easting M --northing M --bearing DEG] [--tangent-length M] [--name TEXT]
               --format csv|ifc|landxml --output FILE
  curve-export speed [--sectional-speed KMH|unrestricted] [--goods-speed KMH|unrestricted]
               [--radius M|unknown] [--transition-length M] [--cant MM] [limits]
               --format csv --output FILE
  curve-export min-radius --max-speed KMH --goods-speed KMH [limits] --format csv --output FILE
  curve-export weighted --radius M --train "TYPE,NUMBER,LOAD,SPEED" [--train ...]
               [--dynamic-gauge MM] --format csv|table --output FILE
  curve-export KIND --batch FILE.csv [options for every row]
  curve-export --help

Transition (the transition curve screen):
  --length M                 transition length L, metres
  --radius M                 radius R of the circular curve, metres
  --deviation DEG            deviation angle of the straights, degrees
  --chain M                  chain interval, metres
  --start-chainage M         chainage of the start of the curve, metres, or
  --intersection-chainage M  chainage of the intersection of the straights, metres
  --cant MM                  cant on the circular arc, millimetres (IFC and LandXML:
                             a cant layout, zero on the tangents, linear over each
                             transition)
  --gauge MM                 rail head distance for the cant, millimetres
                             (default: the dynamic gauge of --gauge-type)
  --easting M --northing M   coordinates of the tangent point (start of the first
                             transition), metres; default 0 0
  --level M                  level of the tangent point, metres (points: Z;
                             IFC: a level vertical layout)
  --bearing DEG              whole-circle bearing of the first tangent, degrees
                             clockwise from north; default 0
  --hand left|right          direction of the curve; default right
  --tangent-length M         length of the tangents before and after the curve in
                             IFC and LandXML, metres; default one chain interval
  Instead of --length and --cant, the speed options (--sectional-speed,
  --goods-speed, limits) give the desirable transition length and the cant
  the speed screen shows for --radius.
  Formats: csv (the setting-out table), setting-out (the table with easting and
  northing), points (name,E,N,Z for a total station), ifc (IFC 4.3), landxml.

Vertical (the vertical curve screen):
  --first-gradient N1        first gradient, 1 in N1 (into the intersection)
  --second-gradient N2       second gradient, 1 in N2 (out of it)
  --nature summit|sag        summit: rising then falling; sag: falling then rising
  --pi-chainage M            chainage of the point of intersection, metres
  --pi-level M               reduced level of the point of intersection, metres
  --min-radius M             radius of the vertical curve, metres
  --chain M                  chain interval, metres
  --easting, --northing, --bearing   where the straight horizontal alignment
                             starts and runs (IFC, LandXML); default 0 0 0
  Formats: csv (the station table), ifc, landxml.

Speed (the speed screen) and min-radius (the minimum radius screen):
  --sectional-speed KMH      sectional speed V, km/h, or "unrestricted" (default)
  --goods-speed KMH          goods train speed Vg, km/h, or "unrestricted" (default)
  --max-speed KMH            min-radius: maximum permissible speed V, km/h
  --radius M                 radius, metres, or "unknown" to search the radius
  --transition-length M      transition length Ls, metres (default: unrestricted)
  --cant MM                  specified cant Cs, millimetres (default: calculated)
  Limits (default: the standards table's column of --gauge-type, then --route):
  --gauge-type bg|mg         broad or metre gauge; default bg
  --route NAME               route whose cant limits apply
  --dynamic-gauge MM, --max-cant MM, --max-deficiency MM, --max-excess MM,
  --cant-rate-desirable MM/S, --deficiency-rate-desirable MM/S,
  --cant-gradient-desirable N, --cant-rate-limiting MM/S,
  --deficiency-rate-limiting MM/S, --cant-gradient-limiting N
  Format: csv (inputs and results as quantity, value, unit, screen text).

Weighted (the weighted speed screen):
  --radius M                 radius of the curve, metres
  --train "TYPE,NUMBER,LOAD,SPEED"   one train: its type, number of trains, load in
                             tonnes and speed in km/h; repeat for every train
  --dynamic-gauge MM         dynamic gauge, millimetres (default: --gauge-type's)
  Formats: csv (results), table (the train table).

Common:
  --format F                 the kind of file (see above)
  --output FILE              the file to write; written whole or not at all, an
                             older file of that name is kept when writing fails
  --name TEXT                name of the alignment in IFC and LandXML
  --time-stamp YYYY-MM-DDThh:mm:ss   time written into IFC and LandXML
                             (default: now, UTC)
  --batch FILE.csv           one curve a row: the header names options (without
                             "--"), each row's non-empty fields override the
                             command line's; in the output name, {n} is the row
                             number and {name} the row's --name.  Every row is
                             computed before any file is written.
  Options may also be given as --option=value.

Exit status: 0 written, 1 a calculation or a file failed, 2 bad usage.
)";
}

int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // With no arguments there is no kind to run, so this is reported as bad usage.
    if (args.empty()) {
        err << "curve-export: give a kind of curve (see curve-export --help)\n";
        return kExportUsage;
    }
    // --help or -h anywhere prints the help and succeeds, even after an unknown kind or where it
    // stands as another option's value.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << exportUsage();
            return kExportOk;
        }
    }
    const std::string& kind = args.front();
    if (!kKinds.count(kind)) {
        err << "curve-export: unknown kind \"" << kind
            << "\": transition, vertical, speed, min-radius or weighted\n";
        return kExportUsage;
    }
    // All jobs are collected first; writing starts only after every one has been computed and
    // checked.
    std::vector<Job> jobs;
    try {
        const Options common = parse(args, 1);
        if (has(common, "batch")) {
            const std::vector<Options> rows = batchRows(common, text(common, "batch"));
            // The first row that fails stops the batch with nothing written; a FieldError gives
            // the usage code, any other error the failure code, and the row number printed is the
            // data row number batchRows used.
            for (std::size_t r = 0; r < rows.size(); ++r) {
                try {
                    jobs.push_back(jobFor(kind, rows[r]));
                } catch (const std::exception& e) {
                    err << "curve-export: " << text(common, "batch") << ": row " << (r + 1) << ": "
                        << e.what() << "; nothing written\n";
                    return dynamic_cast<const FieldError*>(&e) ? kExportUsage : kExportFailed;
                }
            }
            // Two rows with the same output path are refused before writing; paths are compared as
            // text, so "a.csv" and "./a.csv" count as different.
            std::set<std::string> outputs;
            for (std::size_t r = 0; r < jobs.size(); ++r) {
                if (!outputs.insert(jobs[r].path).second) {
                    err << "curve-export: " << text(common, "batch") << ": row " << (r + 1)
                        << ": field \"output\": \"" << jobs[r].path
                        << "\" is written by an earlier row; nothing written\n";
                    return kExportUsage;
                }
            }
        } else {
            jobs.push_back(jobFor(kind, common));
        }
    } catch (const UsageError& e) {
        err << "curve-export: " << e.what() << "\n";
        return kExportUsage;
    } catch (const FieldError& e) {
        err << "curve-export: " << e.what() << "\n";
        return kExportUsage;
    } catch (const FileError& e) {
        err << "curve-export: " << e.what() << "\n";
        return kExportFailed;
    } catch (const std::exception& e) {
        err << "curve-export: the calculation failed: " << e.what() << "\n";
        return kExportFailed;
    }
    // Files are written in job order, each whole or not at all; when one write fails the command
    // stops there, and files already written by earlier jobs remain.
    for (const Job& job : jobs) {
        try {
            writeFileAtomically(job.path, job.bytes);
        } catch (const FileError& e) {
            err << "curve-export: " << e.path() << " was not written: " << e.reason() << "\n";
            return kExportFailed;
        }
    }
    return kExportOk;
}

} // namespace curve::exchange
