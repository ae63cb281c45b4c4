/*
 * Checks the chart built from a transition layout. The parabola runs from offset 0 to the full
 * offset at the end of the transition, one station point is drawn per table row, and the axes
 * carry titles and ranges. A table longer than kMaxPlottedStations is drawn as its curve alone.
 */
#include "calculators/transition/transition_plot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace curve {
namespace {

// Returns the first series in the given style, or nullptr when the plot has none, so a test can
// assert that a series is absent as well as check its content.
const PlotSeries* seriesOf(const Plot& plot, PlotStyle style) {
    const auto it = std::find_if(plot.series.begin(), plot.series.end(),
                                 [style](const PlotSeries& s) { return s.style == style; });
    return it == plot.series.end() ? nullptr : &*it;
}

TEST(TransitionPlot, OffsetsAlongTheTransition) {
    const TransitionInput input; // L 90, R 825, chain 10 from chainage 100
    const Plot plot = transitionPlot(input, transitionLayout(input));

    const PlotSeries* parabola = seriesOf(plot, PlotStyle::Curve);
    ASSERT_NE(parabola, nullptr);
    EXPECT_DOUBLE_EQ(parabola->points.front().y, 0.0);
    EXPECT_DOUBLE_EQ(parabola->points.back().x, 90.0);
    // This is the offset at the end of the default transition, 90³·1000/(6·825·90) = 1636.3636 mm.
    EXPECT_NEAR(parabola->points.back().y, 1636.3636, 1e-4);

    const PlotSeries* rows = seriesOf(plot, PlotStyle::Stations);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->points.size(), 10u);
    EXPECT_NEAR(rows->points[1].y, 2.2447, 1e-4);

    EXPECT_EQ(plot.x.title, "X (m)");
    EXPECT_EQ(plot.y.title, "OFFSET Y (mm)");
    EXPECT_DOUBLE_EQ(plot.y.min, 0.0);
    EXPECT_GE(plot.y.max, 1636.3636);
    EXPECT_DOUBLE_EQ(plot.x.max, 100.0);
}

TEST(TransitionPlot, LongTablesAreDrawnAsTheirCurveAlone) {
    TransitionInput input;
    input.chain = 0.5;
    const TransitionLayout layout = transitionLayout(input);
    // A chain of 0.5 m over 90 m gives well over the plotting limit, so only the station series is
    // dropped.
    ASSERT_GT(layout.stations.size(), kMaxPlottedStations);
    EXPECT_EQ(seriesOf(transitionPlot(input, layout), PlotStyle::Stations), nullptr);
}

} // namespace
} // namespace curve
