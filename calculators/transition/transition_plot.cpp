/*
 * Builds the transition's plot from an input and a layout that is already computed. It adds the
 * tangent as a guide line, then the cubic parabola sampled at evenly spaced points up to the last
 * station, then the stations as marks when there are few enough of them. fitPlotAxes then sizes
 * the axes to all of these.
 */
#include "calculators/transition/transition_plot.h"

#include "common/checked_math.h"

namespace curve {

namespace {

constexpr int kCurveSamples = 96;

} // namespace

Plot transitionPlot(const TransitionInput& input, const TransitionLayout& layout) {
    const double l = input.transitionLength;
    const double r = input.radius;
    // The curve runs to the last listed station, which is the end of the transition.
    const double reach = layout.stations.empty() ? l : layout.stations.back().x;
    // Offset in mm at x is x³ × 1000 / (6 R L), taken through checked::divide. For R 825, L 90 and
    // x 90 it gives 729000000 / 445500 ≈ 1636.4 mm, the same formula as the stations' offsets.
    auto offset = [&](double x) { return checked::divide(x * x * x * 1000.0, r * 6.0 * l); };

    Plot plot;
    plot.x.title = "X (m)";
    plot.y.title = "OFFSET Y (mm)";
    plot.series.push_back({PlotStyle::Guide, {{0.0, 0.0}, {reach, 0.0}}});

    PlotSeries parabola{PlotStyle::Curve, {}};
    parabola.points.reserve(kCurveSamples + 1);
    for (int i = 0; i <= kCurveSamples; ++i) {
        // reach * i is a double, so the division is not truncated. The 97 points run from 0 to
        // exactly reach at i = kCurveSamples.
        const double x = reach * i / kCurveSamples;
        parabola.points.push_back({x, offset(x)});
    }
    plot.series.push_back(std::move(parabola));

    // A table longer than kMaxPlottedStations keeps the curve and the tangent but shows no station
    // marks.
    if (layout.stations.size() <= kMaxPlottedStations) {
        PlotSeries rows{PlotStyle::Stations, {}};
        for (const TransitionStation& station : layout.stations) {
            rows.points.push_back({station.x, station.offset});
        }
        plot.series.push_back(std::move(rows));
    }
    plot.labels = {{{0.0, 0.0}, "A"}};
    fitPlotAxes(plot);
    return plot;
}

} // namespace curve
