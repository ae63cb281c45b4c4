/*
 * Checks that verticalCurvePlot, given the table that verticalCurveTable builds from the same
 * input, places labels A, C and B, an arc series, a three-point gradient guide and station markers
 * that all agree with the table's numbers, for both a summit and a sag. It also checks that
 * station markers are left out once the table holds more than kMaxPlottedStations rows. The two
 * helpers build the shared input and pick one series out of a plot by its style.
 */
#include "calculators/vertical_curve/vertical_curve_plot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace curve {
namespace {

// Only the radius is set; the other fields keep their defaults, and with them the plot puts the
// intersection label C at chainage 1000, RL 100.
VerticalCurveInput initialInput(bool summit) {
    VerticalCurveInput input;
    input.radiusText = "4000";
    input.summit = summit;
    return input;
}

// Returns the first series of that style, and throws when there is none, so a missing series fails
// the test instead of dereferencing end().
const PlotSeries& seriesOf(const Plot& plot, PlotStyle style) {
    const auto it = std::find_if(plot.series.begin(), plot.series.end(),
                                 [style](const PlotSeries& s) { return s.style == style; });
    if (it == plot.series.end()) {
        throw std::logic_error("no such series");
    }
    return *it;
}

// The arc leaves the first gradient at A and joins the second at B, and lies
// between them and the intersection: under it for a summit, over it for a sag.
TEST(VerticalCurvePlot, ArcTouchesBothGradientsAndBendsTheRightWay) {
    for (const bool summit : {true, false}) {
        SCOPED_TRACE(summit ? "summit" : "sag");
        const VerticalCurveInput input = initialInput(summit);
        const VerticalCurveTable table = verticalCurveTable(input);
        const Plot plot = verticalCurvePlot(input, table);

        // Labels come in the order A, C, B, and they mirror around RL 100 between summit and sag:
        // 99.700002 and 100.299998 add up to 200.
        ASSERT_EQ(plot.labels.size(), 3u);
        EXPECT_EQ(plot.labels[0].text, "A");
        EXPECT_NEAR(plot.labels[0].at.x, 970.000187, 1e-6);
        EXPECT_NEAR(plot.labels[0].at.y, summit ? 99.700002 : 100.299998, 1e-6);
        EXPECT_EQ(plot.labels[1].text, "C");
        EXPECT_DOUBLE_EQ(plot.labels[1].at.x, 1000.0);
        EXPECT_DOUBLE_EQ(plot.labels[1].at.y, 100.0);
        EXPECT_EQ(plot.labels[2].text, "B");
        EXPECT_NEAR(plot.labels[2].at.y, summit ? 99.850001 : 100.149999, 1e-6);

        const PlotSeries& arc = seriesOf(plot, PlotStyle::Curve);
        EXPECT_NEAR(arc.points.front().y, table.stations.front().rl, 1e-9);
        EXPECT_NEAR(arc.points.back().y, table.stations.back().rl, 1e-9);
        // The tolerance is looser here because the label's RL (99.700002) and the first station's
        // RL (99.700017 in the table test) differ in the fifth decimal.
        EXPECT_NEAR(arc.points.front().y, plot.labels[0].at.y, 1e-4);
        for (const PlotPoint& p : arc.points) {
            EXPECT_TRUE(summit ? p.y < 100.0 : p.y > 100.0);
        }

        const PlotSeries& gradients = seriesOf(plot, PlotStyle::Guide);
        // The guide runs through the intersection at x = 1000 and reaches past both ends of the
        // curve, and the axis range checked below must cover it.
        ASSERT_EQ(gradients.points.size(), 3u);
        EXPECT_DOUBLE_EQ(gradients.points[1].x, 1000.0);
        EXPECT_LT(gradients.points.front().x, table.startChainage);
        EXPECT_GT(gradients.points.back().x, table.stations.back().chainage);

        const PlotSeries& rows = seriesOf(plot, PlotStyle::Stations);
        ASSERT_EQ(rows.points.size(), 5u);
        EXPECT_DOUBLE_EQ(rows.points[2].x, table.stations[2].chainage);
        EXPECT_DOUBLE_EQ(rows.points[2].y, table.stations[2].rl);

        EXPECT_LE(plot.x.min, gradients.points.front().x);
        EXPECT_GE(plot.x.max, gradients.points.back().x);
        EXPECT_EQ(plot.x.title, "CHAINAGE (m)");
        EXPECT_EQ(plot.y.title, "R.L (m)");
    }
}

TEST(VerticalCurvePlot, LongTablesAreDrawnAsTheirCurveAlone) {
    VerticalCurveInput input = initialInput(true);
    // A 0.1 m chain over a curve of about 60 m gives about 600 stations, which the assertion
    // checks is more than the plot limit.
    input.chainText = "0.1";
    const VerticalCurveTable table = verticalCurveTable(input);
    ASSERT_GT(table.stations.size(), kMaxPlottedStations);
    const Plot plot = verticalCurvePlot(input, table);
    for (const PlotSeries& s : plot.series) {
        EXPECT_NE(s.style, PlotStyle::Stations);
    }
}

} // namespace
} // namespace curve
