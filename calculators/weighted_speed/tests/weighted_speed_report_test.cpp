/*
 * Checks the text report built from the table's list lines and six captions, first against stored
 * golden files and then by probing where list lines, dividers and captions fall in a made-up
 * report.
 */
#include "calculators/weighted_speed/weighted_speed_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "calculators/weighted_speed/weighted_speed.h"
#include "common/tests/test_data.h"

namespace curve {
namespace {

TEST(WeightedSpeedReport, TwoRowExampleFromAddToReport) {
    TrainTable table;
    const RadiusReading radius = readWeightedRadius("600");
    table.addRow("Mail/Express", "10", "1000", "100");
    table.addRow("Goods Train", "20", "4000", "50");
    const WeightedSpeedResult res = table.compute(radius.radius, "1750");
    // Captions in order: weighted speed, equilibrium cant, adopted cant (here the equilibrium cant
    // again), radius label, highest speed, lowest speed.
    const WeightedReportCaptions captions{res.weightedSpeedText,   res.equilibriumCantText,
                                          res.equilibriumCantText, radius.label,
                                          res.highestSpeedText,    res.lowestSpeedText};
    EXPECT_EQ(weightedSpeedReport(table.listLines(), captions),
              testing::readTestData("weighted_two_rows.txt"));
}

TEST(WeightedSpeedReport, BeforeAnyAddHasNoRowsAndEmptyCaptions) {
    EXPECT_EQ(weightedSpeedReport({}, {}), testing::readTestData("weighted_empty.txt"));
}

TEST(WeightedSpeedReport, EveryListLineIsFollowedByTheDivider) {
    const std::string divider = "\"" + std::string(20, ' ') + std::string(159, '-') + "\"\r\n";
    const std::string report =
        weightedSpeedReport({"a", "", "c"}, {"1.", "2.", "typed", "4.", "5.", "6."});
    EXPECT_NE(report.find("\"" + std::string(28, ' ') + "a\"\r\n" + divider), std::string::npos);
    // An empty list line still carries its 28 blanks, so it is a quoted line.
    EXPECT_NE(report.find("\"" + std::string(28, ' ') + "\"\r\n" + divider), std::string::npos);
    // The third caption, the adopted cant, is written as given, with no number formatting.
    EXPECT_NE(report.find("ADOPTED CAN IN MM    typed\"\r\n\r\n"), std::string::npos);
    std::size_t dividers = 0;
    for (std::size_t at = report.find(divider); at != std::string::npos;
         at = report.find(divider, at + 1)) {
        ++dividers;
    }
    // Three dividers follow the three list lines, and the fixed layout holds three more.
    EXPECT_EQ(dividers, 3u + 3u);
}

} // namespace
} // namespace curve
