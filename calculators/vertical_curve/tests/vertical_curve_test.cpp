/*
 * Tests the vertical curve arithmetic: the curve length and its label text, the verdict on whether
 * a curve is needed at all, and the station table of chainage, length from start and RL for summit
 * and sag curves. Bad box text or impossible values must throw CalculationError. The station rows
 * are compared through the same formatPattern masks used for display, and the list lines are
 * checked space for space. Two input builders give a default summit and a sag whose start falls
 * exactly on a chain station.
 */
#include "calculators/vertical_curve/vertical_curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/number_text.h"

namespace curve {
namespace {

// Builds a run of n blanks, so the expected list lines show each gap as a count.
std::string b(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

VerticalCurveInput initialInput() {
    VerticalCurveInput input;
    input.radiusText = "4000";
    return input;
}

// Gradients of 1 in 200 each way and radius 4000 give a length of 4000 × (1/200 + 1/200) = 40. The
// start is therefore 2000 − 20 = 1980, an exact multiple of the 10 m chain.
VerticalCurveInput sagThroughStation() {
    VerticalCurveInput input;
    input.n1Text = "200";
    input.n2Text = "200";
    input.chPIText = "2000";
    input.rlPIText = "156";
    input.radiusText = "4000";
    input.chainText = "10";
    input.summit = false;
    return input;
}

struct ShownRow {
    const char* chainage;
    const char* length;
    const char* rl;
};

// Station indexes start at 1. The chainage is shown to one decimal, and the length and RL to
// three.
void expectRows(const VerticalCurveTable& table, const std::vector<ShownRow>& rows) {
    ASSERT_EQ(table.stations.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const VerticalCurveStation& s = table.stations[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(s.index, static_cast<int>(i + 1));
        EXPECT_EQ(formatPattern(s.chainage, "######0.0"), rows[i].chainage);
        EXPECT_EQ(formatPattern(s.lengthFromStart, "####0.##0"), rows[i].length);
        EXPECT_EQ(formatPattern(s.rl, "###0.##0"), rows[i].rl);
    }
}

// The label text rounds to whole metres and keeps a trailing point, so 59.9985 shows as "60." and
// an exact 40 as "40.".
TEST(VerticalCurveLength, LabelTexts) {
    EXPECT_NEAR(verticalCurveLength(initialInput()), 59.9985, 1e-4);
    EXPECT_EQ(verticalCurveLengthText(verticalCurveLength(initialInput())), "60.");
    EXPECT_EQ(verticalCurveLengthText(verticalCurveLength(sagThroughStation())), "40.");
}

TEST(VerticalCurveLength, Failures) {
    // Blank text, a unit after the number, a value that overflows a double and "nan" are all
    // rejected, and so is a zero second gradient.
    for (const char* radius : {"", " ", "4000 m", "1e400", "nan"}) {
        VerticalCurveInput input = initialInput();
        input.radiusText = radius;
        EXPECT_THROW(verticalCurveLength(input), CalculationError) << '"' << radius << '"';
    }
    VerticalCurveInput input = initialInput();
    input.n2Text = "0";
    EXPECT_THROW(verticalCurveLength(input), CalculationError);
}

// The cases agree with comparing 1000/n1 + 1000/n2 against 4: 100/200 gives 15, 500/500 gives
// exactly 4 and 1000/1000 gives 2.
TEST(GradientCheck, Verdicts) {
    const struct {
        const char* n1;
        const char* n2;
        GradientVerdict verdict;
        const char* label;
        const char* caption;
    } cases[] = {
        {"100", "200", GradientVerdict::MoreThan4,
         "VERTICAL CURVE HAS TO BE PROVIDED BECAUSE ALGEBRAIC DIFFERENCE BETWEEN THE GRADES IS "
         "MORE THAN 4mm/Meter",
         "YES"},
        {"500", "500", GradientVerdict::EqualTo4,
         "VERTICAL CURVE HAS TO BE PROVIDED BECAUSE ALGEBRAIC DIFFERENCE BETWEEN THE GRADES IS "
         "EQUEL TO 4mm/Meter",
         "YES"},
        {"1000", "1000", GradientVerdict::LessThan4,
         "THERE IS NO NEED TO PROVIDE VERTICAL CURVE BECAUSE ALGEBRAIC DIFFERENCE BETWEEN THE "
         "GRADES IS LESS THAN 4mm/Meter",
         "NO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.n1) + " / " + c.n2);
        const GradientVerdict verdict = gradientCheck(c.n1, c.n2);
        EXPECT_EQ(verdict, c.verdict);
        EXPECT_EQ(gradientVerdictLabel(verdict), c.label);
        EXPECT_EQ(gradientVerdictCaption(verdict), c.caption);
    }
    EXPECT_EQ(kGradientQuestion, "IS A VERICAL CURVE REQUIRED TO BE PROVIDED ?");
    EXPECT_EQ(kGradientUncheckedCaption, "???...");
}

// Each bad value must throw whichever gradient it is in: empty text, zero, letters, a decimal
// comma, or a value too small for a double.
TEST(GradientCheck, FailsInsteadOfEndingTheProgram) {
    for (const char* n : {"", "0", "abc", "1,5", "1e-400"}) {
        EXPECT_THROW(gradientCheck(n, "200"), CalculationError) << '"' << n << '"';
        EXPECT_THROW(gradientCheck("100", n), CalculationError) << '"' << n << '"';
    }
}

// The start is the intersection chainage less the tangent: 1000 − 29.999813 = 970.000187. Rows
// then run at full chain multiples (980, 1000, 1020) to the end at start + length = 1029.998688,
// and each length is the chainage minus the start.
TEST(VerticalCurveTable, InitialSummit) {
    const VerticalCurveTable table = verticalCurveTable(initialInput());
    EXPECT_NEAR(table.length, 59.9985, 1e-4);
    EXPECT_NEAR(table.tangentLength, 29.99981, 1e-5);
    EXPECT_NEAR(table.startChainage, 970.000187, 1e-6);
    expectRows(table, {{"970.0", "0.000", "99.700"},
                       {"980.0", "10.000", "99.788"},
                       {"1000.0", "30.000", "99.888"},
                       {"1020.0", "50.000", "99.887"},
                       {"1030.0", "59.999", "99.850"}});
    const double chainages[] = {970.000187, 980.0, 1000.0, 1020.0, 1029.998688};
    const double lengths[] = {0, 9.999813, 29.999813, 49.999813, 59.998500};
    const double rls[] = {99.700017, 99.787511, 99.887505, 99.887499, 99.850003};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(table.stations[i].chainage, chainages[i], 1e-6);
        EXPECT_NEAR(table.stations[i].lengthFromStart, lengths[i], 1e-6);
        EXPECT_NEAR(table.stations[i].rl, rls[i], 1e-6);
    }
}

// Chainages match the summit case, and each RL is the summit's reflected about 100: 99.700017 +
// 100.299983 = 200.
TEST(VerticalCurveTable, SagMirrorsTheLevels) {
    VerticalCurveInput input = initialInput();
    input.summit = false;
    const VerticalCurveTable table = verticalCurveTable(input);
    const double rls[] = {100.299983, 100.212489, 100.112495, 100.112501, 100.149997};
    ASSERT_EQ(table.stations.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(table.stations[i].rl, rls[i], 1e-6);
    }
    EXPECT_NEAR(table.stations[4].chainage, 1029.998688, 1e-6);
}

// A start that lies on a chain station appears only once, and the sag's equal gradients make the
// two end RLs equal at 156.100.
TEST(VerticalCurveTable, StartOnAFullChainStation) {
    expectRows(verticalCurveTable(sagThroughStation()), {{"1980.0", "0.000", "156.100"},
                                                         {"1990.0", "10.000", "156.062"},
                                                         {"2000.0", "20.000", "156.050"},
                                                         {"2010.0", "30.000", "156.063"},
                                                         {"2020.0", "40.000", "156.100"}});
}

TEST(VerticalCurveTable, ShortCurveEndsAtItsEnd) {
    VerticalCurveInput input = initialInput();
    // Start 1020.0002, end 1080.0: the first full chain station, 1100, lies beyond it.
    input.chainText = "100";
    input.chPIText = "1050";
    const VerticalCurveTable table = verticalCurveTable(input);
    ASSERT_EQ(table.stations.size(), 2u);
    // With no full station inside the curve, the table is just its start and its end, and the end
    // sits exactly at the curve length.
    EXPECT_NEAR(table.stations[1].lengthFromStart, table.length, 1e-12);
    EXPECT_NEAR(table.stations[1].chainage, 1020.000187 + 59.9985, 1e-4);
}

// Each case changes one field of an input that is otherwise valid, so the named change alone must
// cause the throw. A 0.001 chain over about 60 m asks for about 60000 stations.
TEST(VerticalCurveTable, Failures) {
    const struct {
        const char* name;
        void (*edit)(VerticalCurveInput&);
    } cases[] = {
        {"empty chain", [](VerticalCurveInput& i) { i.chainText = ""; }},
        {"blank radius", [](VerticalCurveInput& i) { i.radiusText = " "; }},
        {"unit after number", [](VerticalCurveInput& i) { i.chPIText = "12 m"; }},
        {"decimal comma", [](VerticalCurveInput& i) { i.rlPIText = "1,5"; }},
        {"hex", [](VerticalCurveInput& i) { i.n1Text = "&H10"; }},
        {"overflow", [](VerticalCurveInput& i) { i.n2Text = "1e400"; }},
        {"nan", [](VerticalCurveInput& i) { i.radiusText = "nan"; }},
        {"inf", [](VerticalCurveInput& i) { i.chPIText = "inf"; }},
        {"zero first gradient", [](VerticalCurveInput& i) { i.n1Text = "0"; }},
        {"zero second gradient", [](VerticalCurveInput& i) { i.n2Text = "0"; }},
        {"zero radius", [](VerticalCurveInput& i) { i.radiusText = "0"; }},
        {"negative radius", [](VerticalCurveInput& i) { i.radiusText = "-4000"; }},
        {"zero chain", [](VerticalCurveInput& i) { i.chainText = "0"; }},
        {"negative chain", [](VerticalCurveInput& i) { i.chainText = "-20"; }},
        {"too many stations", [](VerticalCurveInput& i) { i.chainText = "0.001"; }},
        {"enormous radius", [](VerticalCurveInput& i) { i.radiusText = "1e308"; }},
    };
    for (const auto& c : cases) {
        VerticalCurveInput input = initialInput();
        c.edit(input);
        EXPECT_THROW(verticalCurveTable(input), CalculationError) << c.name;
    }
}

// Gaps between the columns are not fixed: the second row uses 10 and 12 blanks where the first
// uses 12 and 14.
TEST(VerticalCurveListLine, Columns) {
    const std::vector<std::string> lines =
        verticalCurveListLines(verticalCurveTable(initialInput()));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "     1              970.0            0.000              99.700");
    EXPECT_EQ(lines[0], b(5) + "1" + b(14) + "970.0" + b(12) + "0.000" + b(14) + "99.700");
    EXPECT_EQ(lines[2], b(5) + "3" + b(14) + "1000.0" + b(10) + "30.000" + b(12) + "99.888");

    // The length column pads from 9.99, not 10; the index column narrows at 10.
    const struct {
        VerticalCurveStation station;
        std::string line;
    } cases[] = {
        {{2, 12.5, 9.995, -0.25}, b(5) + "2" + b(14) + "12.5" + b(14) + "9.995" + b(12) + "-0.250"},
        {{2, 12.5, 9.98, 0.0}, b(5) + "2" + b(14) + "12.5" + b(14) + "9.980" + b(14) + "0.000"},
        {{10, 5.0, 123.4567, 1234.5},
         b(5) + "10" + b(12) + "5.0" + b(16) + "123.457" + b(10) + "1234.500"},
        {{32767, -3.04, 12345.0, 2.0},
         b(5) + "32767" + b(12) + "-3.0" + b(8) + "12345.000" + b(6) + "2.000"},
    };
    for (const auto& c : cases) {
        // Station fields are index, chainage, length and RL. Both 9.995 and 9.98 print five
        // characters, yet the gap before the RL is 12 and 14 blanks, so the gap depends on the
        // unrounded length against 9.99 and not on the printed width.
        EXPECT_EQ(verticalCurveListLine(c.station), c.line);
    }
}

} // namespace
} // namespace curve
