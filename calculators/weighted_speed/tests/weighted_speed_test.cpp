/*
 * Tests the weighted-speed core without the screen. TrainTable takes rows as texts through addRow,
 * lists each as a padded line and parses them only in compute, which raises CalculationError while
 * any row is bad or the table is over capacity; clear or removeRow mend it. Around it stand the
 * radius reading and its label, the caption shown when the speed screen hands the radius over, and
 * the texts APPLY writes back. The expected strings are the screen's own forms: a lone point for
 * zero and a trailing point on whole numbers.
 */
#include "calculators/weighted_speed/weighted_speed.h"

#include <gtest/gtest.h>

#include <optional>

#include "calculators/speed/speed_formulas.h"
#include "common/errors.h"

namespace curve {
namespace {

// One row as typed into the four inputs, before any trimming or parsing.
struct Row {
    const char* type;
    const char* number;
    const char* load;
    const char* speed;
};

// The four result captions that one ADD fills.
struct Shown {
    std::string weightedSpeedText, equilibriumCantText, highestSpeedText, lowestSpeedText;
};

// What the screen shows after ADDing the rows one by one, or nothing when the
// last ADD fails.
std::optional<Shown> addAll(TrainTable& table, const std::vector<Row>& rows, double radius = 600.0,
                            const char* gauge = "1750") {
    // Compute runs after every addRow, as ADD does, and a failure resets the result. So only the
    // last ADD decides: a good row followed by a bad one gives nullopt.
    std::optional<Shown> shown;
    for (const Row& r : rows) {
        table.addRow(r.type, r.number, r.load, r.speed);
        try {
            const WeightedSpeedResult res = table.compute(radius, gauge);
            shown = Shown{res.weightedSpeedText, res.equilibriumCantText, res.highestSpeedText,
                          res.lowestSpeedText};
        } catch (const CalculationError&) {
            shown.reset();
        }
    }
    return shown;
}

// A shown of nullopt means the last compute raised CalculationError.
struct ResultCase {
    const char* name;
    std::vector<Row> rows;
    double radius;
    const char* gauge;
    std::optional<std::vector<std::string>>
        shown; // weightedSpeedText, equilibriumCantText, Label4(1), Label4(2)
};

// Worked case: a=10·1000·100²+10·1000·0.0001², b=20000, so sqrt(a/b)≈70.71. An empty speed stored
// as 0.0001 is the lowest and shows as ".". A lone -30 row gives sqrt(900)=30. The highest stays
// at its start of 0, also shown as ".".
TEST(WeightedSpeed, ResultsOfAddShowAsTheScreenShowsThem) {
    using S = std::vector<std::string>;
    // Failures come from b=0 (zero trains), a/b<0 (-1·1000·100²+2·1000·10² over b=1000), overflow
    // to infinity, a zero or vanishing radius, and any text that is no plain decimal number, "nan"
    // included.
    const ResultCase cases[] = {
        {"one goods train",
         {{"Goods Train", "10", "4000", "60"}},
         600,
         "1750",
         S{"60.", "82.59", "60.", "60."}},
        {"two rows",
         {{"Mail/Express", "10", "1000", "100"}, {"Goods Train", "20", "4000", "50"}},
         600,
         "1750",
         S{"57.74", "76.47", "100.", "50."}},
        {"blanks around every number",
         {{" Goods Train ", " 10 ", "\t4000", "60 "}},
         600,
         " 1750 ",
         S{"60.", "82.59", "60.", "60."}},
        {"empty speed counts as 0.0001 in the sums and the lowest",
         {{"Mail/Express", "10", "1000", "100"}, {"Goods Train", "10", "1000", ""}},
         600,
         "1750",
         S{"70.71", "114.7", "100.", "."}},
        {"empty number and load count as 0.0001",
         {{"Mail/Express", "", "", "80"}},
         600,
         "1750",
         S{"80.", "146.82", "80.", "80."}},
        {"speeds of 10000 or more leave the lowest at 10000",
         {{"X", "1", "1", "20000"}},
         1e6,
         "1750",
         S{"20000.", "5505.74", "20000.", "10000."}},
        {"speeds below 0 leave the highest at 0",
         {{"X", "1", "1", "-30"}},
         600,
         "1750",
         S{"30.", "20.65", ".", "-30."}},
        {"negative radius is computed as typed",
         {{"X", "1", "1", "60"}},
         -600,
         "1750",
         S{"60.", "-82.59", "60.", "60."}},
        {"zero trains alone", {{"Goods Train", "0", "4000", "60"}}, 600, "1750", std::nullopt},
        {"speed with a unit",
         {{"Goods Train", "10", "4000", "60 km/h"}},
         600,
         "1750",
         std::nullopt},
        {"number with a comma", {{"Goods Train", "1,5", "4000", "60"}}, 600, "1750", std::nullopt},
        {"radius of zero", {{"Goods Train", "10", "4000", "60"}}, 0, "1750", std::nullopt},
        {"gauge not a number", {{"Goods Train", "10", "4000", "60"}}, 600, "1750 mm", std::nullopt},
        {"gauge empty", {{"Goods Train", "10", "4000", "60"}}, 600, "", std::nullopt},
        {"gauge a single blank", {{"Goods Train", "10", "4000", "60"}}, 600, " ", std::nullopt},
        {"negative weighted square",
         {{"X", "-1", "1000", "100"}, {"X", "2", "1000", "10"}},
         600,
         "1750",
         std::nullopt},
        {"loads overflow", {{"X", "1e200", "1e200", "60"}}, 600, "1750", std::nullopt},
        {"speeds overflow", {{"X", "1", "1", "1e200"}}, 600, "1750", std::nullopt},
        {"positive and negative infinities",
         {{"X", "1e300", "1e300", "1"}, {"X", "-1e300", "1e300", "1"}},
         600,
         "1750",
         std::nullopt},
        {"cant overflows", {{"X", "1", "1", "1e150"}}, 600, "1e300", std::nullopt},
        {"tiny radius overflows the cant", {{"X", "1", "1", "100"}}, 1e-320, "1750", std::nullopt},
        {"nan as a text", {{"X", "nan", "1", "60"}}, 600, "1750", std::nullopt},
    };
    // Each case gets a fresh table, since a bad row would otherwise fail every later case.
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrainTable table;
        const auto shown = addAll(table, c.rows, c.radius, c.gauge);
        ASSERT_EQ(shown.has_value(), c.shown.has_value());
        if (shown) {
            EXPECT_EQ(
                (std::vector<std::string>{shown->weightedSpeedText, shown->equilibriumCantText,
                                          shown->highestSpeedText, shown->lowestSpeedText}),
                *c.shown);
        }
    }
}

TEST(WeightedSpeed, SumsAndValuesOfTheWorkedExample) {
    const std::vector<TrainRow> rows{{"Mail/Express", "10", "1000", "100"},
                                     {"Goods Train", "20", "4000", "50"}};
    // a sums number·load·speed² and b sums number·load: 10·1000·100² + 20·4000·50² = 3e8, and
    // 10·1000 + 20·4000 = 90000. The weighted speed sqrt(3e8/90000) = sqrt(3333.3) ≈ 57.735.
    const TrainSums sums = trainSums(rows);
    EXPECT_EQ(sums.a, 300000000.0);
    EXPECT_EQ(sums.b, 90000.0);
    EXPECT_NEAR(weightedAverageSpeed(sums), 57.735026918962575, 1e-12);
    // The cant is tried at 60 km/h, the single goods train's speed, not at the weighted speed.
    EXPECT_NEAR(weightedEquilibriumCant(1750, 60, 600), 82.58612553091081, 1e-12);
    const SpeedRange range = trainSpeedRange(rows);
    EXPECT_EQ(range.highest, 100.0);
    EXPECT_EQ(range.lowest, 50.0);
}

// Both screens' equilibrium cants live in one program; each keeps its own order
// of operations.  These inputs are ones where the two orders differ in the last
// bit, so a build that sends one screen to the other's formula fails here.
TEST(WeightedSpeed, EquilibriumCantKeepsItsOrderApartFromTheSpeedScreens) {
    struct Case {
        double gauge, speed, radius;
    };
    for (const Case c :
         {Case{1750, 97.3, 600}, Case{1676, 57.735026918962575, 875}, Case{1435, 97.3, 1200}}) {
        SCOPED_TRACE(c.speed);
        const double weighted = weightedEquilibriumCant(c.gauge, c.speed, c.radius);
        const double speedScreen = equilibriumCant(c.gauge, c.speed, c.radius);
        // The weighted form squares the speed first and divides by factor·radius. The speed screen
        // multiplies left to right and divides by radius·factor. Exact comparisons pin each
        // rounding.
        EXPECT_EQ(weighted, c.gauge * (c.speed * c.speed) / (kCantSpeedFactor * c.radius));
        EXPECT_EQ(speedScreen, c.gauge * c.speed * c.speed / (c.radius * kCantSpeedFactor));
        EXPECT_NE(weighted, speedScreen);
    }
}

TEST(WeightedSpeed, EmptyInputsAreStoredAsTinyNumbersButListedEmpty) {
    TrainTable table;
    const std::string line = table.addRow("  ", "", " ", "");
    // Blank inputs are stored as "0.0001" but listed empty: the first three columns pad to 50, 30
    // and 30 characters, and the speed, last, adds nothing.
    EXPECT_EQ(line, std::string(50, ' ') + std::string(30, ' ') + std::string(30, ' '));
    ASSERT_EQ(table.rows().size(), 1u);
    EXPECT_EQ(table.rows()[0], (TrainRow{"0.0001", "0.0001", "0.0001", "0.0001"}));
}

TEST(WeightedSpeed, ListLinePadsEachTextToItsColumnOrByTen) {
    const std::string t39(39, 'T'), t40(40, 'T'), t41(41, 'T'), n20(20, '1'), n21(21, '1');
    struct Case {
        std::string type, number, load, speed;
        std::vector<std::size_t> blanks; // after type, number, load
    };
    // Each of the first three texts gets width−length blanks but never fewer than 10. For example,
    // a 41-letter type gets 10 blanks, giving 51 characters. Length counts UTF-8 characters, so
    // the 8-letter "Güterzug" gets 42.
    const Case cases[] = {
        {"Goods Train", "10", "4000", "60", {39, 28, 26}},
        {"Mixed  Train", "5", "2500.5", "75", {38, 29, 24}},
        {"", "", "", "", {50, 30, 30}},
        {t39, n20, n21, "1", {11, 10, 10}},
        {t40, "1", "1", "1", {10, 29, 29}},
        {t41, "1", "1", "1", {10, 29, 29}},
        // Characters, not bytes: "ü" is one of eight letters.
        {"G\xC3\xBCterzug", "1", "1", "1", {42, 29, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string expected = c.type + std::string(c.blanks[0], ' ') + c.number +
                                     std::string(c.blanks[1], ' ') + c.load +
                                     std::string(c.blanks[2], ' ') + c.speed;
        EXPECT_EQ(trainListLine(c.type, c.number, c.load, c.speed), expected);
    }
    // ADD trims before building the line.
    TrainTable table;
    // Blanks and tabs are trimmed from each text before the line is built.
    EXPECT_EQ(table.addRow("Mixed  Train ", " 5", "2500.5 ", "\t75"),
              trainListLine("Mixed  Train", "5", "2500.5", "75"));
}

TEST(WeightedSpeed, BadRowFailsEveryAddUntilClear) {
    TrainTable table;
    table.addRow("Goods Train", "10", "4000", "60 km/h");
    EXPECT_THROW(table.compute(600, "1750"), CalculationError);
    table.addRow("Goods Train", "10", "4000", "60");
    EXPECT_THROW(table.compute(600, "1750"), CalculationError);
    // The bad row stays both listed and counted, so only clear or removeRow lets compute succeed
    // again.
    EXPECT_EQ(table.listLines().size(), 2u);
    EXPECT_EQ(table.rowCount(), 2);

    table.clear();
    EXPECT_TRUE(table.listLines().empty());
    EXPECT_EQ(table.rowCount(), 0);
    table.addRow("Mail/Express", "10", "1000", "100");
    const WeightedSpeedResult res = table.compute(600, "1750");
    EXPECT_EQ(res.weightedSpeedText, "100.");
    EXPECT_EQ(res.lowestSpeedText, "100.");
    EXPECT_EQ(table.rows().size(), 1u);
}

TEST(WeightedSpeed, RowBeyondTheCapacityIsListedCountedAndFailsUntilClear) {
    TrainTable table;
    for (int i = 0; i < TrainTable::kCapacity; ++i) {
        table.addRow("Goods Train", "1", "1000", std::to_string(50 + i));
    }
    const WeightedSpeedResult full = table.compute(600, "1750");
    EXPECT_EQ(full.highestSpeedText, "149.");
    EXPECT_EQ(full.lowestSpeedText, "50.");

    // The 100 stored rows have speeds 50 to 149. The 101st row is listed and counted but not
    // stored, so rows() still ends at "149", and compute fails while it is there.
    table.addRow("Mail/Express", "1", "1000", "160");
    EXPECT_EQ(table.rowCount(), 101);
    EXPECT_EQ(table.listLines().size(), 101u);
    EXPECT_EQ(table.rows().size(), 100u);
    EXPECT_EQ(table.rows().back().speed, "149");
    EXPECT_THROW(table.compute(600, "1750"), CalculationError);
    table.addRow("Mail/Express", "1", "1000", "160");
    EXPECT_THROW(table.compute(600, "1750"), CalculationError);

    table.clear();
    table.addRow("Mail/Express", "1", "1000", "160");
    EXPECT_EQ(table.compute(600, "1750").lowestSpeedText, "160.");
}

TEST(WeightedSpeed, RowCountStopsAtItsSixteenBitTop) {
    TrainTable table;
    for (int i = 0; i < 32768; ++i) {
        table.addRow("X", "1", "1", "1");
    }
    // rowCount stops at 32767, the top of a signed 16-bit number, while listLines keeps growing to
    // 32768; compute fails until clear.
    EXPECT_EQ(table.rowCount(), 32767);
    EXPECT_EQ(table.listLines().size(), 32768u);
    EXPECT_THROW(table.compute(600, "1750"), CalculationError);
    table.clear();
    table.addRow("X", "1", "1", "1");
    EXPECT_NO_THROW(table.compute(600, "1750"));
}

TEST(WeightedSpeed, RadiusLabel) {
    struct Case {
        const char* text;
        const char* label;
    };
    const Case cases[] = {
        {"600", "600."}, {" 612.46 ", "612.5"}, {"612.45", "612.5"}, {"0.04", "."},
        {"5.", "5."},    {"1e3", "1000."},      {"-600", "-600."},   {"0", "."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RadiusReading r = readWeightedRadius(c.text);
        EXPECT_EQ(r.label, c.label);
    }
    EXPECT_EQ(readWeightedRadius("612.46").radius, 612.46);
    // Empty text, units, commas, hex, overflow, nan, inf and a lone point each raise an error.
    for (const char* bad : {"", " ", "600 m", "1,5", "&H10", "1e400", "nan", "inf", "."}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(readWeightedRadius(bad), CalculationError);
    }
}

TEST(WeightedSpeed, RadiusHandedOverWhenTheScreenOpens) {
    struct Case {
        const char* text;
        const char* caption;
    };
    // The handed-over caption rounds to two decimals (612.456 gives 612.46), unlike the label's
    // one. Any text that is not a number that fits, "1e400" included, passes through unchanged.
    const Case cases[] = {
        {"600", "600."}, {"612.5", "612.5"}, {" 612.456 ", "612.46"}, {"612.005", "612.01"},
        {"0.5", ".5"},   {"1e3", "1000."},   {"-600", "-600."},       {"600 m", "600 m"},
        {"", ""},        {" ", " "},         {"1e400", "1e400"},      {"abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(radiusHandOverCaption(c.text), c.caption);
    }
}

TEST(WeightedSpeed, ApplyWritesShortestTextsOrNothing) {
    struct Case {
        const char* cant;
        const char* maxSpeed;
        const char* minSpeed;
        std::optional<ApplyTexts> texts;
    };
    // APPLY trims blanks and drops trailing zeros and the trailing point ("76.470" becomes
    // "76.47", "110." becomes "110"). Any empty or non-numeric caption raises an error.
    const Case cases[] = {
        {"82.59", "110.", "65.", ApplyTexts{"110", "65", "82.59"}},
        {" 90 ", "60.", "60.", ApplyTexts{"60", "60", "90"}},
        {"76.470", "100.", "50.", ApplyTexts{"100", "50", "76.47"}},
        {"-5", "1234.5", "10000.", ApplyTexts{"1234.5", "10000", "-5"}},
        // Before any ADD the captions are empty.
        {"", "", "", std::nullopt},
        {"82.59", "", "", std::nullopt},
        {"82.59 mm", "110.", "65.", std::nullopt},
        {"8,5", "110.", "65.", std::nullopt},
        // A lowest speed of 0.0001 shows as a lone point, which is no number.
        {"82.59", "110.", ".", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cant) + "|" + c.maxSpeed + "|" + c.minSpeed);
        if (c.texts) {
            EXPECT_EQ(weightedApplyTexts(c.cant, c.maxSpeed, c.minSpeed), *c.texts);
        } else {
            EXPECT_THROW(weightedApplyTexts(c.cant, c.maxSpeed, c.minSpeed), CalculationError);
        }
    }
}

TEST(WeightedSpeed, FailureNamesTheRowAndColumnAndRemovingTheRowMendsIt) {
    TrainTable table;
    table.addRow("Mail/Express", "10", "1000", "100");
    table.addRow("Goods Train", "20", "4000", "60 km");
    table.addRow("Goods Train", "20", "4000", "50");
    try {
        table.compute(600, "1750");
        ADD_FAILURE() << "no failure";
    } catch (const NumberFormatError& e) {
        // The message numbers rows from 1, while removeRow below takes a 0-based index.
        EXPECT_EQ(e.quantity(), "Speed in row 2");
        EXPECT_STREQ(e.what(), "Speed in row 2 (km/h) \"60 km\" is not a number.");
    }
    table.removeRow(1);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.listLines().size(), 2u);
    EXPECT_EQ(table.rows().back().speed, "50");
    EXPECT_EQ(table.compute(600, "1750").weightedSpeedText, "57.74");
    table.removeRow(5); // not listed: nothing happens
    EXPECT_EQ(table.rowCount(), 2);
}

TEST(WeightedSpeed, RemovingARowLetsARowBeyondTheCapacityIn) {
    TrainTable table;
    for (int i = 0; i < TrainTable::kCapacity + 1; ++i) {
        table.addRow("Goods Train", "1", "1000", std::to_string(50 + i));
    }
    EXPECT_THROW(table.compute(600, "1750"), TableSizeError);
    table.removeRow(0);
    EXPECT_EQ(table.rowCount(), TrainTable::kCapacity);
    // Removing one row lets the held-back 101st row (speed 50+100) into the stored rows, so
    // compute sees speeds 51 to 150.
    EXPECT_EQ(table.rows().back().speed, "150");
    const WeightedSpeedResult result = table.compute(600, "1750");
    EXPECT_EQ(result.highestSpeedText, "150.");
    EXPECT_EQ(result.lowestSpeedText, "51.");
}

} // namespace
} // namespace curve
