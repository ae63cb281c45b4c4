/*
 * Tests plotAxis and fitPlotAxes. plotAxis must widen a range to round ends and label each tick
 * with the decimals of its step. The first and last ticks must sit on the ends, with at most
 * maxTicks + 2 ticks. fitPlotAxes must take in every series point and label, and throw for an
 * empty plot.
 */
#include "common/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/errors.h"

namespace curve {
namespace {

struct AxisCase {
    const char* name;
    double low;
    double high;
    int maxTicks;
    double min;
    double max;
    std::vector<std::string> texts;
};

TEST(PlotAxis, RoundEndsAndTickTexts) {
    // Traced from the cases: 955 to 1045 with 6 ticks gets step 20 and ends 940 and 1060. A step
    // of 0.05 gets two decimals, and one of 0.1 gets "100.0". Reversed ends are swapped, and equal
    // ends are widened around the value: 156 to 154..158, and 0 to -1..1.
    const std::vector<AxisCase> cases = {
        {"chainages",
         955.0,
         1045.0,
         6,
         940.0,
         1060.0,
         {"940", "960", "980", "1000", "1020", "1040", "1060"}},
        {"levels", 99.62, 100.0, 5, 99.6, 100.0, {"99.6", "99.7", "99.8", "99.9", "100.0"}},
        {"small step", 0.0, 0.23, 5, 0.0, 0.25, {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25"}},
        {"offsets", 0.0, 1636.36, 5, 0.0, 2000.0, {"0", "500", "1000", "1500", "2000"}},
        {"across zero", -3.0, 7.0, 5, -4.0, 8.0, {"-4", "-2", "0", "2", "4", "6", "8"}},
        {"reversed", 10.0, 0.0, 5, 0.0, 10.0, {"0", "2", "4", "6", "8", "10"}},
        {"level line", 156.0, 156.0, 4, 154.0, 158.0, {"154", "155", "156", "157", "158"}},
        {"zero line", 0.0, 0.0, 4, -1.0, 1.0, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        {"both ends rounded out", 0.9, 5.1, 5, 0.0, 6.0, {"0", "1", "2", "3", "4", "5", "6"}},
        {"last tick not carried past the end",
         -0.35,
         0.69,
         7,
         -0.4,
         0.8,
         {"-0.4", "-0.2", "0.0", "0.2", "0.4", "0.6", "0.8"}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlotAxis axis = plotAxis("t", c.low, c.high, c.maxTicks);
        EXPECT_DOUBLE_EQ(axis.min, c.min);
        EXPECT_DOUBLE_EQ(axis.max, c.max);
        EXPECT_EQ(axis.tickTexts, c.texts);
        EXPECT_EQ(axis.ticks.size(), axis.tickTexts.size());
        // A case may get more ticks than asked, as "across zero" gets 7 ticks for 5.
        EXPECT_LE(axis.ticks.size(), static_cast<std::size_t>(c.maxTicks + 2));
        ASSERT_FALSE(axis.ticks.empty());
        EXPECT_EQ(axis.ticks.front(), axis.min);
        EXPECT_EQ(axis.ticks.back(), axis.max);
    }
}

TEST(PlotAxis, ValuesThatAreNotFiniteFail) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(plotAxis("t", 0.0, inf), CalculationError);
    EXPECT_THROW(plotAxis("t", std::nan(""), 1.0), CalculationError);
    // Both ends are finite, but the span of 2e308 passes the largest double, so this range fails
    // too.
    EXPECT_THROW(plotAxis("t", -1e308, 1e308), CalculationError);
}

TEST(PlotAxes, HoldEveryPointAndLabel) {
    Plot plot;
    plot.series.push_back({PlotStyle::Curve, {{10.0, 1.0}, {20.0, 3.0}}});
    // The label lies outside the curve's ranges in both x and y, so only the label can make the
    // axes reach 25 and -1.
    plot.labels.push_back({{25.0, -1.0}, "B"});
    fitPlotAxes(plot);
    EXPECT_LE(plot.x.min, 10.0);
    EXPECT_GE(plot.x.max, 25.0);
    EXPECT_LE(plot.y.min, -1.0);
    EXPECT_GE(plot.y.max, 3.0);

    Plot empty;
    EXPECT_THROW(fitPlotAxes(empty), CalculationError);
}

} // namespace
} // namespace curve
