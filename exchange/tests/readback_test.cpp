// The exchange files read back by readers that are not ours: web-ifc for IFC
// (tests/readback/ifc_readback.mjs), xmllint with the LandXML 1.2 schema and
// Python's xml.etree for LandXML (tests/readback/landxml_readback.py).  Each
// evaluates the alignment at every station of the table the screen shows and
// compares positions and levels within 1 mm, chainages to the printed
// precision.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "exchange/exports.h"
#include "exchange/text_out.h"

namespace curve::exchange {
namespace {

namespace fs = std::filesystem;

// One named transition scenario. The input feeds transitionLayout, and the frame places the layout
// on the ground. The cant goes both into DesignFileOptions::cantMm and into the expected JSON,
// where nullopt is written as null.
struct TransitionCase {
    const char* name;
    TransitionInput input;
    SettingOutFrame frame;
    std::optional<double> cant;
};

// One named vertical-curve scenario. Its inputs are texts, as the screen's boxes hold them, and
// they are parsed by verticalCurveTable. It has no cant.
struct VerticalCase {
    const char* name;
    VerticalCurveInput input;
    SettingOutFrame frame;
};

// The start value goes to intersectionChainage when `intersection` is set, else to startChainage;
// the other field keeps its default.
TransitionInput transition(double l, double r, double deviation, double chain, double start,
                           bool intersection = false) {
    TransitionInput input;
    input.transitionLength = l;
    input.radius = r;
    input.deviationDegrees = deviation;
    input.chain = chain;
    input.intersectionGiven = intersection;
    (intersection ? input.intersectionChainage : input.startChainage) = start;
    return input;
}

// A level left as nullopt is written as null in the expected JSON.
SettingOutFrame frame(double e, double n, double bearing, bool right,
                      std::optional<double> level = std::nullopt) {
    SettingOutFrame f;
    f.easting = e;
    f.northing = n;
    f.bearingDegrees = bearing;
    f.rightHand = right;
    f.level = level;
    return f;
}

// Every figure stays text, so the table is built through the same parsing the screen's boxes go
// through.
VerticalCurveInput vertical(const char* n1, const char* n2, const char* ch, const char* rl,
                            const char* radius, const char* chain, bool summit) {
    VerticalCurveInput input;
    input.n1Text = n1;
    input.n2Text = n2;
    input.chPIText = ch;
    input.rlPIText = rl;
    input.radiusText = radius;
    input.chainText = chain;
    input.summit = summit;
    return input;
}

// The function-local static is built on the first call, and the returned reference stays valid for
// the whole run. The cases mix right- and left-hand frames, deviations from 3 to 150 degrees and
// chains from 1 to 20.
const std::vector<TransitionCase>& transitionCases() {
    static const std::vector<TransitionCase> cases{
        // The screen's initial inputs, from the start and from the intersection.
        {"initial", transition(90, 825, 60, 10, 100), frame(0, 0, 0, true), std::nullopt},
        {"intersection", transition(90, 825, 60, 10, 1000, true),
         frame(500000, 2000000, 37.5, true, 12.5), 75.0},
        {"left_hand", transition(90, 825, 60, 10, 100), frame(1000, 2000, 45, false), 110.0},
        {"small_deviation", transition(40, 2000, 3, 5, 1234.5), frame(10, 20, 300, true),
         std::nullopt},
        {"large_deviation", transition(60, 300, 150, 10, 0), frame(0, 0, 200, false, 50),
         std::nullopt},
        {"long_transition", transition(300, 600, 90, 20, 5017.3), frame(-300, 400, 90, true),
         165.0},
        {"short_chain", transition(25, 175, 40, 1, 7), frame(0, 0, 359.5, false), std::nullopt},
    };
    return cases;
}

// The first two cases differ only in summit, so a summit and a sag are checked on the same inputs.
const std::vector<VerticalCase>& verticalCases() {
    static const std::vector<VerticalCase> cases{
        {"summit_initial", vertical("100", "200", "1000", "100", "4000", "20", true),
         frame(0, 0, 0, true)},
        {"sag_initial", vertical("100", "200", "1000", "100", "4000", "20", false),
         frame(0, 0, 0, true)},
        {"sag_on_station", vertical("200", "200", "2000", "156", "4000", "10", false),
         frame(100, 200, 30, true)},
        {"steep_summit", vertical("20", "25", "3456.7", "250", "2500", "10", true),
         frame(0, 0, 120, true)},
        {"steep_sag", vertical("15", "30", "875", "12", "1500", "5", false), frame(0, 0, 0, true)},
    };
    return cases;
}

// It adds no escaping, so the text must hold no double quote. It is used both for JSON string
// values and for shell arguments.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// This runs on every call; create_directories leaves an existing folder as it is. File names are
// fixed per case, so each run overwrites the last run's files.
fs::path outputFolder() {
    const fs::path folder = fs::temp_directory_path() / "curve_exchange_readback";
    fs::create_directories(folder);
    return folder;
}

// Binary mode stops newline translation on Windows. The stream closes when `out` leaves scope,
// before any reader opens the file.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The frame, radius, deviation and cant go in full precision, so the readers compare against the
// exact doubles. Chainage goes as the quoted one-decimal text the table prints.
std::string expectedTransition(const TransitionCase& c, const TransitionLayout& layout) {
    std::string json =
        "{\"kind\":\"transition\",\"frame\":{\"easting\":" + fullNumber(c.frame.easting) +
        ",\"northing\":" + fullNumber(c.frame.northing) +
        ",\"bearing\":" + fullNumber(c.frame.bearingDegrees) +
        ",\"rightHand\":" + (c.frame.rightHand ? "true" : "false") +
        ",\"level\":" + (c.frame.level ? fullNumber(*c.frame.level) : "null") +
        "},\"radius\":" + fullNumber(c.input.radius) +
        ",\"deviation\":" + fullNumber(c.input.deviationDegrees) +
        ",\"cant\":" + (c.cant ? fullNumber(*c.cant) : "null") + ",\"stations\":[";
    bool first = true;
    for (const TransitionStation& s : layout.stations) {
        // Only stations on the transition itself are expected; one whose x exceeds
        // transitionLength (past 90 in the initial case) is left out.
        if (s.x > c.input.transitionLength) {
            continue;
        }
        // The `first` flag puts a comma before every element but the first; each name is "S.No "
        // followed by the station index.
        json += std::string(first ? "" : ",") + "{\"name\":\"S.No " + std::to_string(s.index) +
                "\",\"chainage\":" + quoted(formatPattern(s.chainage, "######0.0")) +
                ",\"x\":" + fullNumber(s.x) + ",\"offset\":" + fullNumber(s.offset) + "}";
        first = false;
    }
    return json + "]}";
}

// This builds the same JSON shape as expectedTransition, with the level rl in place of the offset
// and the table's radius in place of the input's.
std::string expectedVertical(const VerticalCurveInput& input, const VerticalCurveTable& table) {
    std::string json = std::string("{\"kind\":\"vertical\",\"summit\":") +
                       (input.summit ? "true" : "false") +
                       ",\"radius\":" + fullNumber(table.radius) + ",\"stations\":[";
    bool first = true;
    for (const VerticalCurveStation& s : table.stations) {
        // Stations lying beyond the curve's length are left out of the expectation.
        if (s.lengthFromStart > table.length) {
            continue;
        }
        json += std::string(first ? "" : ",") + "{\"name\":\"S.No " + std::to_string(s.index) +
                "\",\"chainage\":" + quoted(formatPattern(s.chainage, "######0.0")) +
                ",\"lengthFromStart\":" + fullNumber(s.lengthFromStart) +
                ",\"rl\":" + fullNumber(s.rl) + "}";
        first = false;
    }
    return json + "]}";
}

// The command runs through the shell. It changes into READBACK_DIR first so that node runs the
// script from its own folder. A result of 0 means the shell and the reader both exited
// successfully.
int runIfcReader(const fs::path& file, const fs::path& expected) {
    const std::string command = "cd " + quoted(READBACK_DIR) + " && node ifc_readback.mjs " +
                                quoted(file.string()) + " " + quoted(expected.string());
    return std::system(command.c_str());
}

// The schema path goes as the fourth argument. The script is named by its full path, so no change
// of folder is needed.
int runLandXmlReader(const fs::path& file, const fs::path& expected) {
    const std::string command = "python3 " + quoted(LANDXML_READER) + " " + quoted(file.string()) +
                                " " + quoted(expected.string()) + " " + quoted(LANDXML_SCHEMA);
    return std::system(command.c_str());
}

// A fixed time stamp, rather than utcTimeStampNow, makes each run write the same files.
DesignFileOptions optionsFor(const char* name, std::optional<double> cant) {
    DesignFileOptions options;
    options.name = std::string("Curve ") + name;
    options.timeStamp = "2026-12-13T10:00:00";
    options.cantMm = cant;
    return options;
}

// For each case the test builds one layout, then writes the expectation, the IFC file and the
// LandXML file from that same layout and the same options before running both readers. EXPECT_EQ
// lets the loop go on after a failure, and SCOPED_TRACE names the case in it.
TEST(ExchangeReadBack, TransitionIfcAndLandXmlFollowTheTable) {
    for (const TransitionCase& c : transitionCases()) {
        SCOPED_TRACE(c.name);
        const TransitionLayout layout = transitionLayout(c.input);
        // The base path has no extension; each file appends its own extension to the string form
        // of the path.
        const fs::path base = outputFolder() / (std::string("transition_") + c.name);
        writeText(base.string() + ".json", expectedTransition(c, layout));
        const DesignFileOptions options = optionsFor(c.name, c.cant);
        writeText(base.string() + ".ifc",
                  transitionExport(TransitionFormat::Ifc, c.input, layout, c.frame, options));
        writeText(base.string() + ".xml",
                  transitionExport(TransitionFormat::LandXml, c.input, layout, c.frame, options));
        EXPECT_EQ(runIfcReader(base.string() + ".ifc", base.string() + ".json"), 0);
        EXPECT_EQ(runLandXmlReader(base.string() + ".xml", base.string() + ".json"), 0);
    }
}

TEST(ExchangeReadBack, VerticalCurveIfcAndLandXmlFollowTheTable) {
    for (const VerticalCase& c : verticalCases()) {
        SCOPED_TRACE(c.name);
        const VerticalCurveTable table = verticalCurveTable(c.input);
        const fs::path base = outputFolder() / (std::string("vertical_") + c.name);
        writeText(base.string() + ".json", expectedVertical(c.input, table));
        const DesignFileOptions options = optionsFor(c.name, std::nullopt);
        // verticalExport takes the chain as a number, so the box text is parsed here the way the
        // table's own inputs are.
        const double chain = readNumber(c.input.chainText);
        writeText(base.string() + ".ifc",
                  verticalExport(VerticalFormat::Ifc, table, chain, c.frame, options));
        writeText(base.string() + ".xml",
                  verticalExport(VerticalFormat::LandXml, table, chain, c.frame, options));
        EXPECT_EQ(runIfcReader(base.string() + ".ifc", base.string() + ".json"), 0);
        EXPECT_EQ(runLandXmlReader(base.string() + ".xml", base.string() + ".json"), 0);
    }
}

} // namespace
} // namespace curve::exchange
