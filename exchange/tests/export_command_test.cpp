// curve-export: the worked examples, bad input, failed writes and a batch of a
// hundred curves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "common/number_text.h"
#include "common/tests/report_file_fixture.h"
#include "exchange/csv_tables.h"
#include "exchange/design_files.h"
#include "exchange/export_command.h"

namespace curve::exchange {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Runs the command in-process, capturing its standard output and error in string streams, with no
// child process.
Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runExportCommand(args, out, err);
    return {code, out.str(), err.str()};
}

using curve::testing::contents;

// Each test writes in a folder of its own (the report-file tests' fixture).
class ExportCommand : public curve::testing::ReportFileFolder {
protected:
    // Gives a path inside this test's own folder.
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

TEST_F(ExportCommand, WorkedExamplesGiveTheScreensTables) {
    const Outcome t =
        run({"transition", "--length", "90", "--radius", "825", "--deviation", "60", "--chain",
             "10", "--start-chainage", "100", "--format", "csv", "--output", path("t.csv")});
    ASSERT_EQ(t.code, 0) << t.err;
    TransitionInput input;
    // The file must equal the table written for a default TransitionInput, so these arguments
    // reproduce the worked example.
    EXPECT_EQ(contents(path("t.csv")), transitionTableCsv(transitionLayout(input)));

    // The same options in --name=value form, with the intersection chainage given in place of the
    // start chainage.
    const Outcome pi =
        run({"transition", "--length=90", "--radius=825", "--deviation=60", "--chain=10",
             "--intersection-chainage=1000", "--format=csv", "--output=" + path("pi.csv")});
    ASSERT_EQ(pi.code, 0) << pi.err;
    // Placing the stations from the intersection chainage puts station 2 at chainage 480.
    EXPECT_NE(contents(path("pi.csv")).find("\r\n2,480,1.550"), std::string::npos);

    const Outcome v =
        run({"vertical", "--first-gradient", "100", "--second-gradient", "200", "--nature",
             "summit", "--pi-chainage", "1000", "--pi-level", "100", "--min-radius", "4000",
             "--chain", "20", "--format", "csv", "--output", path("v.csv")});
    ASSERT_EQ(v.code, 0) << v.err;
    VerticalCurveInput vi;
    vi.radiusText = "4000";
    EXPECT_EQ(contents(path("v.csv")), verticalCurveTableCsv(verticalCurveTable(vi)));

    // Each remaining format is written with a cant, a placement frame and a left hand.
    for (const char* format : {"ifc", "landxml", "points", "setting-out"}) {
        const Outcome r =
            run({"transition",  "--length", "90",        "--radius",  "825",
                 "--deviation", "60",       "--chain",   "10",        "--start-chainage",
                 "100",         "--cant",   "110",       "--easting", "1000",
                 "--northing",  "2000",     "--bearing", "45",        "--hand",
                 "left",        "--format", format,      "--output",  path(format)});
        EXPECT_EQ(r.code, 0) << format << r.err;
    }
    EXPECT_EQ(contents(path("ifc")).substr(0, 13), "ISO-10303-21;");
    EXPECT_NE(contents(path("ifc")).find("IFCALIGNMENTCANT("), std::string::npos);
    EXPECT_NE(contents(path("landxml")).find("spiType=\"cubicParabola\""), std::string::npos);
    // The point list starts at the frame's easting and northing, named by the start chainage 100.
    EXPECT_EQ(contents(path("points")).substr(0, 30), "CH100.000,1000.0000,2000.0000,");
}

TEST_F(ExportCommand, TheOtherCalculatorsGiveTheirResultSets) {
    const Outcome speed =
        run({"speed", "--radius", "600", "--format", "csv", "--output", path("s.csv")});
    ASSERT_EQ(speed.code, 0) << speed.err;
    EXPECT_NE(contents(path("s.csv")).find("Maximum permissible speed,"), std::string::npos);
    const Outcome minimum = run({"min-radius", "--max-speed", "110", "--goods-speed", "65",
                                 "--format", "csv", "--output", path("m.csv")});
    ASSERT_EQ(minimum.code, 0) << minimum.err;
    EXPECT_NE(contents(path("m.csv")).find("Minimum radius,"), std::string::npos);
    const Outcome weighted =
        run({"weighted", "--radius", "600", "--train", "Mail,10,1200,110", "--train",
             "\"Goods, heavy\",20,4500,65", "--format", "table", "--output", path("w.csv")});
    ASSERT_EQ(weighted.code, 0) << weighted.err;
    EXPECT_NE(contents(path("w.csv")).find("\"Goods, heavy\",20,4500,65"), std::string::npos);
}

TEST_F(ExportCommand, BadInputNamesTheFieldAndWritesNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases are a bad number, a missing start chainage, an invalid choice, a missing field, an
    // unknown option and an unknown kind; each expected text is a substring of the error.
    const std::vector<Case> cases{
        {{"transition", "--length", "ninety"}, "field \"length\": not a number: \"ninety\""},
        {{"transition", "--length", "90", "--radius", "825", "--deviation", "60", "--chain", "10"},
         "field \"start-chainage\""},
        {{"transition", "--length", "90", "--radius", "825", "--deviation", "60", "--chain", "10",
          "--start-chainage", "0", "--hand", "up"},
         "field \"hand\": \"up\" is not one of left|right"},
        {{"vertical", "--first-gradient", "100"}, "field \"second-gradient\": missing"},
        {{"transition", "--colour", "red"}, "unknown option --colour"},
        {{"bridge"}, "unknown kind \"bridge\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // A valid format and output are appended so that only the case's fault can fail the run,
        // and that output must never appear.
        args.insert(args.end(), {"--format", "csv", "--output", path("never.csv")});
        const Outcome r = run(args);
        EXPECT_EQ(r.code, kExportUsage) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(path("never.csv")));
    }
    // A calculation that fails is no usage error.
    const Outcome zero =
        run({"transition", "--length", "0", "--radius", "825", "--deviation", "60", "--chain", "10",
             "--start-chainage", "0", "--format", "csv", "--output", path("never.csv")});
    // A failed calculation has its own exit code, apart from the usage code for bad arguments.
    EXPECT_EQ(zero.code, kExportFailed);
    EXPECT_NE(zero.err.find("the calculation failed"), std::string::npos);
    // The two transitions turn further than 3 degrees: no circular arc.
    const Outcome overlap =
        run({"transition", "--length", "90", "--radius", "825", "--deviation", "3", "--chain", "10",
             "--start-chainage", "0", "--format", "ifc", "--output", path("never.csv")});
    EXPECT_EQ(overlap.code, kExportFailed);
    EXPECT_NE(overlap.err.find("no circular arc"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("never.csv")));
}

TEST_F(ExportCommand, AFileThatCannotBeWrittenIsNamedAndTheOlderOneKept) {
    // The parent folder does not exist, so the write must fail and name the file.
    const std::string nowhere = path("no such folder/v.csv");
    const Outcome missing =
        run({"vertical", "--first-gradient", "100", "--second-gradient", "200", "--nature", "sag",
             "--pi-chainage", "1000", "--pi-level", "100", "--min-radius", "4000", "--chain", "20",
             "--format", "ifc", "--output", nowhere});
    EXPECT_EQ(missing.code, kExportFailed);
    EXPECT_NE(missing.err.find(nowhere + " was not written: "), std::string::npos) << missing.err;

    const std::string older = path("locked/kept.csv");
    fs::create_directories(path("locked"));
    std::ofstream(older) << "older";
    // A folder nobody may write into: root needs it immutable.
    const std::string locked = path("locked");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // access checks write permission for the real user; only when it still reports writable, as
    // for root, is chattr +i tried, and refused records whether either route blocked writing.
    const bool refused = ::access(locked.c_str(), W_OK) != 0 ||
                         std::system(("chattr +i '" + locked + "' 2>/dev/null").c_str()) == 0;
    const Outcome r =
        run({"vertical", "--first-gradient", "100", "--second-gradient", "200", "--nature", "sag",
             "--pi-chainage", "1000", "--pi-level", "100", "--min-radius", "4000", "--chain", "20",
             "--format", "csv", "--output", older});
    // Best effort: a folder that was never made immutable needs nothing undone.
    [[maybe_unused]] const int unlocked =
        std::system(("chattr -i '" + locked + "' 2>/dev/null").c_str());
    // Permissions are restored before any skip or expectation, so the fixture can remove the
    // folder afterwards.
    fs::permissions(locked, fs::perms::owner_all);
    if (!refused) {
        // The skip comes only after the command has run and the folder is writable again.
        GTEST_SKIP() << "no folder here refuses writing";
    }
    EXPECT_EQ(r.code, kExportFailed);
    EXPECT_NE(r.err.find(older + " was not written: "), std::string::npos) << r.err;
    // The older file keeps its contents, so a failed write leaves no partial file behind.
    EXPECT_EQ(contents(older), "older");
}

// A section of a hundred curves: one IFC file a row; a bad row anywhere
// writes nothing and names the row and the field.
TEST_F(ExportCommand, ABatchOfAHundredCurves) {
    // The batch rows have lengths 31 to 130, radii 410 to 1400, deviations of 10 plus i modulo 70,
    // chainages of 1000 times i, alternating hands and bearings in steps of 3.3.
    std::string batch = "name,length,radius,deviation,start-chainage,hand,bearing\r\n";
    for (int i = 1; i <= 100; ++i) {
        batch += "Curve " + std::to_string(i) + "," + std::to_string(30 + i) + "," +
                 std::to_string(400 + 10 * i) + "," + std::to_string(10 + i % 70) + "," +
                 std::to_string(1000 * i) + "," + (i % 2 ? "left" : "right") + "," +
                 std::to_string(i * 3.3) + "\r\n";
    }
    // The file is written in binary mode, so the CRLF line ends reach the reader exactly as built.
    std::ofstream(path("section.csv"), std::ios::binary) << batch;
    const Outcome r =
        run({"transition", "--batch", path("section.csv"), "--chain", "10", "--format", "ifc",
             "--time-stamp", "2026-12-13T10:00:00", "--output", path("row-{n}.ifc")});
    ASSERT_EQ(r.code, 0) << r.err;
    for (int i = 1; i <= 100; ++i) {
        const std::string file = contents(path("row-" + std::to_string(i) + ".ifc"));
        EXPECT_NE(file.find("IFCALIGNMENT('"), std::string::npos);
        EXPECT_NE(file.find("'Curve " + std::to_string(i) + "'"), std::string::npos);
    }
    // The same batch as speed-screen inputs per curve: the speeds give each
    // curve its transition length and cant.  Saved by a spreadsheet, the file
    // starts with a byte-order mark.
    std::string speeds =
        "\xEF\xBB\xBFname,sectional-speed,goods-speed,radius,deviation,start-chainage,output\n";
    for (int i = 1; i <= 100; ++i) {
        speeds += "S" + std::to_string(i) + ",110,65," + std::to_string(500 + 5 * i) + ",40," +
                  std::to_string(2000 * i) + "," + path("s-{n}.xml") + "\n";
    }
    std::ofstream(path("speeds.csv"), std::ios::binary) << speeds;
    const Outcome s =
        run({"transition", "--batch", path("speeds.csv"), "--chain", "10", "--format", "landxml"});
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_NE(contents(path("s-1.xml")).find("<Cant "), std::string::npos);

    // Row 57 has length 30 + 57 = 87, and its eleven characters Curve 57,87 become Curve 57,8x.
    batch.replace(batch.find("Curve 57,87"), 11, "Curve 57,8x");
    std::ofstream(path("bad.csv"), std::ios::binary) << batch;
    const Outcome bad = run({"transition", "--batch", path("bad.csv"), "--chain", "10", "--format",
                             "csv", "--output", path("bad-{n}.csv")});
    EXPECT_EQ(bad.code, kExportUsage);
    EXPECT_NE(bad.err.find("row 57: field \"length\": not a number: \"8x\""), std::string::npos)
        << bad.err;
    // Not even row 1's file is written, so the whole batch is checked before any output.
    EXPECT_FALSE(fs::exists(path("bad-1.csv")));
}

TEST_F(ExportCommand, HelpDocumentsEveryOptionWithItsUnit) {
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    // Each option must appear in the help together with its unit or value placeholder.
    for (const char* option : {"--length M",
                               "--radius M",
                               "--deviation DEG",
                               "--chain M",
                               "--start-chainage M",
                               "--intersection-chainage M",
                               "--cant MM",
                               "--easting M",
                               "--northing M",
                               "--bearing DEG",
                               "--hand left|right",
                               "--format",
                               "--output FILE",
                               "--first-gradient N1",
                               "--second-gradient N2",
                               "--nature summit|sag",
                               "--pi-chainage M",
                               "--pi-level M",
                               "--min-radius M",
                               "--batch FILE.csv",
                               "--tangent-length M",
                               "--level M"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// The installed program is this code behind main().
TEST_F(ExportCommand, TheProgramRunsTheSameCode) {
    // CURVE_EXPORT gives the path of the built program, which is run through the shell.
    const std::string command = std::string(CURVE_EXPORT) +
                                " vertical --first-gradient 200 --second-gradient 200 --nature sag"
                                " --pi-chainage 2000 --pi-level 156 --min-radius 4000 --chain 10"
                                " --format csv --output " +
                                path("sag.csv");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(contents(path("sag.csv")).find("\r\n1,1980,0,156.09999"), std::string::npos);
    const std::string bad = std::string(CURVE_EXPORT) + " vertical 2>/dev/null";
    // With the required fields missing, the program must exit non-zero; its error text is
    // discarded.
    EXPECT_NE(std::system(bad.c_str()), 0);
}

} // namespace
} // namespace curve::exchange
