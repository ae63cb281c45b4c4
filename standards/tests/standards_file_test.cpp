/*
 * Tests the text form of the standards table. writeStandardsFile renders the table as quoted,
 * comma-separated fields on CR LF lines. readStandardsFile walks the fields in file order and
 * fills the table it is given in place. It reports how many fields and values it reached and the
 * first value that is not a number. Headings are never compared, so a field's position alone
 * decides its box: a lost line shifts later values, and a short file leaves later boxes as they
 * were. Golden files from readTestData pin the exact bytes, and the message helpers turn these
 * outcomes into text for the user.
 */
#include "standards/standards_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/errors.h"
#include "common/tests/test_data.h"
#include "standards/tests/named_table.h"

namespace curve {
namespace {

// The counts pin the layout: one CR LF per line and two quote marks per field. So every field is
// quoted, headings and labels too, and no value holds a quote.
TEST(StandardsFile, InitialValuesWriteTheGoldenFile) {
    const std::string bytes = writeStandardsFile(initialStandards());
    EXPECT_EQ(bytes, testing::readTestData("standards_initial.txt"));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kStandardsFileLines);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), kStandardsFileLines);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '"'), 2 * kStandardsFileFields);
    EXPECT_EQ(bytes.substr(0, 30), "\"BG\"\r\n\"DYNAMIE GAUGE\",\"1750\"\r\n");
}

// A comma inside a value, an empty value and padding blanks are all written inside quotes as
// given, neither trimmed nor escaped.
TEST(StandardsFile, ValuesWithCommasBlanksAndEmptyTextWriteQuotedUnchanged) {
    RouteStandards t = initialStandards();
    t.maxCantDeficiencyOther[0] = "7,5";
    t.maxCantExcess[1] = "";
    t.verticalRadiusOthers = " 2500 ";
    EXPECT_EQ(writeStandardsFile(t), testing::readTestData("standards_edited.txt"));
}

// Starting from the named table means a box the reader skipped would keep its own name and break
// the equality. The 27 values are 12 two-row entries (24) plus 3 radii; the other 42 of the 69
// fields are headings and labels.
TEST(StandardsFile, LoadsEveryValueIntoItsBox) {
    RouteStandards t = testing::namedTable();
    const StandardsReadResult r =
        readStandardsFile(testing::readTestData("standards_initial.txt"), t);
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(r.fieldsRead, 69);
    EXPECT_EQ(r.valuesRead, 27);
    EXPECT_EQ(t, initialStandards());
}

TEST(StandardsFile, RoundTripsEveryBoxAndOddTexts) {
    const std::vector<RouteStandards> tables = [] {
        std::vector<RouteStandards> v{initialStandards(), testing::namedTable()};
        RouteStandards odd = initialStandards();
        odd.dynamicGauge = {"1,750", ""};
        odd.maxCantDeficiencyMain = {" ", "  50  "};
        odd.cantGradientApproved[1] = ",,,";
        odd.verticalRadiusA = "";
        odd.verticalRadiusOthers = "4000 m, approx.";
        v.push_back(odd);
        return v;
    }();
    for (const RouteStandards& original : tables) {
        RouteStandards loaded = testing::namedTable();
        // Loading the named table over itself would prove nothing, so initialStandards is the
        // starting point for that round trip.
        if (original == loaded) {
            loaded = initialStandards();
        }
        const StandardsReadResult r = readStandardsFile(writeStandardsFile(original), loaded);
        EXPECT_TRUE(r.complete());
        // On failure the written bytes are printed, showing how the fields were split.
        EXPECT_EQ(loaded, original) << writeStandardsFile(original);
    }
}

TEST(StandardsFile, EditedFileLoadsWithCommaEmptyAndBlanks) {
    RouteStandards t = testing::namedTable();
    EXPECT_TRUE(readStandardsFile(testing::readTestData("standards_edited.txt"), t).complete());
    // A comma inside quotes stays in the value instead of starting a new field.
    EXPECT_EQ(t.maxCantDeficiencyOther[0], "7,5");
    EXPECT_EQ(t.maxCantExcess[1], "");
    EXPECT_EQ(t.verticalRadiusOthers, " 2500 ");
    EXPECT_EQ(t.maxCantDeficiencyMain[0], "100");
}

// Lines ending in LF alone read the same as CR LF. The file's only value that differs from the
// initial ones is dynamicGauge[0] = 1676.
TEST(StandardsFile, HeadingsAreNeverCheckedAndAnyLineEndServes) {
    RouteStandards t = testing::namedTable();
    EXPECT_TRUE(
        readStandardsFile(testing::readTestData("standards_headings_lf.txt"), t).complete());
    RouteStandards expected = initialStandards();
    expected.dynamicGauge[0] = "1676";
    EXPECT_EQ(t, expected);
}

TEST(StandardsFile, PartialFileFillsTheBoxesItReachesAndKeepsTheRest) {
    // The file ends after line 21: 39 fields, 15 values.
    RouteStandards t = testing::namedTable();
    const StandardsReadResult r =
        readStandardsFile(testing::readTestData("standards_partial.txt"), t);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.fieldsRead, 39);
    EXPECT_EQ(r.valuesRead, 15);
    // The boxes the file reached take its values: the last BG box and the first MG boxes. From
    // maxCantExcess[1] on, the named texts remain.
    EXPECT_EQ(t.deficiencyRateMaximum[0], "55");
    EXPECT_EQ(t.dynamicGauge[1], "1058");
    EXPECT_EQ(t.maxCantDeficiencyOther[1], "50");
    EXPECT_EQ(t.maxCantExcess[1], "T5/1");
    EXPECT_EQ(t.deficiencyRateMaximum[1], "T13/1");
    EXPECT_EQ(t.verticalRadiusA, "T14");
    EXPECT_EQ(t.verticalRadiusOthers, "T16");
}

TEST(StandardsFile, CutOffInsideALineStopsAtTheMissingField) {
    const std::string whole = testing::readTestData("standards_initial.txt");
    struct Case {
        std::size_t keep; // bytes kept from the start of the file
        int fields;
        int values;
    };
    // Data that ends mid-file still closes the field it was in. At 28 bytes the read stops right
    // after "1750" and counts 3 fields and 1 value. At 22 bytes it stops after the comma, and the
    // missing value is not counted. Dropping the last 8 bytes removes the final quoted value and
    // its CR LF, leaving 68 fields and 26 values.
    const Case cases[] = {
        {0, 0, 0},
        {6, 1, 0},                  // "BG" CR LF
        {22, 2, 0},                 // ... "DYNAMIE GAUGE", (the value missing)
        {28, 3, 1},                 // ... "1750" without its line end
        {whole.size() - 8, 68, 26}, // the last value missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        RouteStandards t = testing::namedTable();
        const StandardsReadResult r = readStandardsFile(whole.substr(0, c.keep), t);
        EXPECT_EQ(r.fieldsRead, c.fields);
        EXPECT_EQ(r.valuesRead, c.values);
        EXPECT_EQ(t.verticalRadiusOthers, "T16");
    }
}

TEST(StandardsFile, MissingLineShiftsLaterValuesAndStopsEarly) {
    // Line 11 ("CE 1 IM", Text9(0)) is gone: every later value lands two fields on.
    RouteStandards t = testing::namedTable();
    const StandardsReadResult r =
        readStandardsFile(testing::readTestData("standards_line_missing.txt"), t);
    EXPECT_EQ(r.fieldsRead, 67);
    EXPECT_FALSE(r.complete());
    // cantGradientNormal[0] is read before the gap. With Text9(0)'s line gone, its box takes the
    // next label, DESIRABLE. The radii then take the values meant for the boxes after them, and
    // verticalRadiusOthers runs past the data and keeps its name.
    EXPECT_EQ(t.cantGradientNormal[0], "720");
    EXPECT_EQ(t.cantGradientApproved[0], "DESIRABLE");
    EXPECT_EQ(t.cantRateDesirable[0], "55");
    EXPECT_EQ(t.verticalRadiusA, "3000");
    EXPECT_EQ(t.verticalRadiusB, "2500");
    EXPECT_EQ(t.verticalRadiusOthers, "T16");
}

// The padded unquoted 1750 still equals initialStandards, so blanks around unquoted fields are
// trimmed. Fields past the last box are dropped and the read stays complete.
TEST(StandardsFile, FieldsBeyondTheLastAreIgnoredAndUnquotedFieldsRead) {
    RouteStandards t = testing::namedTable();
    std::string data = testing::readTestData("standards_initial.txt");
    data.replace(data.find("\"1750\""), 6, "  1750  ");
    data += "\"extra\",\"9999\"\r\n";
    const StandardsReadResult r = readStandardsFile(data, t);
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(t, initialStandards());
}

// The editor refuses a file by its first value that is not a number, named
// by the line it stands on however the lines end; empty and blank values are
// what an empty box saves, and pass.
TEST(StandardsFile, FirstValueThatIsNoNumberIsNamedByItsLine) {
    struct Case {
        const char* name;
        std::string data;
        std::optional<StandardsValueProblem> problem;
    };
    std::string blanks = testing::readTestData("standards_initial.txt");
    blanks.replace(blanks.find("\"1750\""), 6, "\"\"");
    blanks.replace(blanks.find("\"2500\""), 6, "\"  \"");
    const Case cases[] = {
        {"initial values", testing::readTestData("standards_initial.txt"), std::nullopt},
        {"empty and blank values", blanks, std::nullopt},
        {"a line missing shifts a label into a value",
         testing::readTestData("standards_line_missing.txt"),
         StandardsValueProblem{12, {9, 0}, "DESIRABLE"}},
        {"a text file", "Help on curves\r\nSpeed, cant and more\r\n",
         StandardsValueProblem{2, {1, 0}, "cant and more"}},
        {"CR line ends", "\"BG\"\r\"D\",\"1750\"\r\"M\"\r\"P\",\"100\",\"A\",\"7x\"\r",
         StandardsValueProblem{4, {3, 0}, "7x"}},
        {"LF line ends and a value over two lines", "\"BG\"\n\"D\",\"17\n50\"\n",
         StandardsValueProblem{2, {1, 0}, "17\n50"}},
        {"binary", "\"BG\"\n\"D\",\x01\x02\xff\n",
         StandardsValueProblem{2, {1, 0}, "\x01\x02\xff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteStandards t = initialStandards();
        EXPECT_EQ(readStandardsFile(c.data, t).firstNonNumber, c.problem);
    }
}

// The text shown keeps 24 characters, each control byte or line end turned into a ?, and then
// "..." follows. The short-file message names the count reached against 27.
TEST(StandardsFile, MessagesNameTheFileTheLineAndTheCount) {
    EXPECT_EQ(
        standardsNotNumberMessage("/data/help2.txt",
                                  {2, {1, 0}, std::string("ab\x01\ncdefghijklmnopqrstuvwxyz")}),
        "The file /data/help2.txt was not loaded: line 2 holds \"ab??cdefghijklmnopqrstuv...\" "
        "where the value of DYNAMIC GAUGE (BG) should stand, and that is not a number. The "
        "standards keep their values.");
    EXPECT_EQ(standardsShortFileMessage("/data/bg.std", 15),
              "The file /data/bg.std held only 15 of the 27 standards values. Those were loaded; "
              "the other boxes keep their values.");
    EXPECT_EQ(standardsNotSavedMessage("/full/bg.std", "No space left on device"),
              "The standards could not be saved to /full/bg.std: No space left on device. A file "
              "of that name is left as it was.");
}

TEST(StandardsFile, ValueWithDoubleQuoteIsNamedAndNeverWritten) {
    struct Case {
        void (*edit)(RouteStandards&);
        StandardsBox box;
        const char* name;
    };
    const Case cases[] = {
        {[](RouteStandards& t) { t.dynamicGauge[0] = "17\"50"; }, {1, 0}, "Text1(0)"},
        {[](RouteStandards& t) { t.maxCantDeficiencyOther[1] = "\""; }, {3, 1}, "Text3(1)"},
        {[](RouteStandards& t) { t.cantGradientApproved[0] = "1 in 360\""; }, {9, 0}, "Text9(0)"},
        {[](RouteStandards& t) { t.verticalRadiusOthers = "\"2500\""; },
         {16, std::nullopt},
         "Text16"},
        // Several: the first in file order (Text4(0) comes before Text9(0) and Text1(1)).
        {[](RouteStandards& t) {
             t.dynamicGauge[1] = "\"";
             t.cantGradientApproved[0] = "\"";
             t.cantGradientNormal[0] = "\"";
         },
         {4, 0},
         "Text4(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteStandards t = initialStandards();
        c.edit(t);
        const auto bad = firstValueWithQuote(t);
        ASSERT_TRUE(bad.has_value());
        EXPECT_EQ(*bad, c.box);
        EXPECT_EQ(bad->name(), c.name);
        // Writing throws CalculationError for any value holding a quote, since the file cannot
        // carry one inside a value.
        EXPECT_THROW(writeStandardsFile(t), CalculationError);
    }
    // Neither the initial values nor the named texts hold a quote, so both tables can be saved.
    EXPECT_FALSE(firstValueWithQuote(initialStandards()).has_value());
    EXPECT_FALSE(firstValueWithQuote(testing::namedTable()).has_value());
}

TEST(StandardsBoxDescription, NamesHeadingLabelAndColumn) {
    const struct {
        StandardsBox box;
        const char* text;
    } cases[] = {
        {{1, 0}, "DYNAMIC GAUGE (BG)"},
        {{3, 1}, "MAX CANT DEFICIENCY, OTHERS (MG)"},
        {{8, 1}, "MAX CANT, WITH  CE APPROVAL (MG)"},
        {{13, 0}, "RATE OF CHANGE OF CANT DEFICIENCY, MAXIMUM (BG)"},
        {{16, std::nullopt}, "VERTICAL CURVE, C,D,E AND MG ROUTE"},
        {{6, 0}, "Text6(0)"}, // no such box: its name
    };
    // Box 6, which the named table never fills, has no description and falls back to its name().
    // Descriptions keep their text exactly, double blank included.
    for (const auto& c : cases)
        EXPECT_EQ(describeStandardsBox(c.box), c.text) << c.box.name();
    EXPECT_EQ(quoteRefusalMessage({3, 1}),
              "The value of MAX CANT DEFICIENCY, OTHERS (MG) holds a double quote (\"), which the "
              "standards file cannot carry. Remove it and save again.");
}

} // namespace
} // namespace curve
