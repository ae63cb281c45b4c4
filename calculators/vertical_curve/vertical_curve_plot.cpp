/*
 * Builds the plot from the boxes and a table already computed from them. Two guide lines follow
 * the gradients through the intersection, and the arc is sampled through verticalCurveLevelAt. The
 * stations appear as points when there are few enough, and the labels A, C and B are placed before
 * the axes are fitted.
 */
#include "calculators/vertical_curve/vertical_curve_plot.h"

#include <algorithm>

#include "common/number_text.h"

namespace curve {

namespace {

// Enough points that the arc looks smooth at any size the screen gives it.
constexpr int kCurveSamples = 96;

} // namespace

Plot verticalCurvePlot(const VerticalCurveInput& input, const VerticalCurveTable& table) {
    const double n1 = readNumber(input.n1Text);
    const double n2 = readNumber(input.n2Text);
    const double chPI = readNumber(input.chPIText);
    const double rlPI = readNumber(input.rlPIText);
    const double d = input.summit ? 1.0 : -1.0;
    // Levels on the gradients: the first rises (summit) or falls (sag) into the
    // intersection, the second leaves it the other way.
    auto onFirst = [&](double ch) { return rlPI - d * (chPI - ch) / n1; };
    // For a summit with 1 in 100, a chainage 50 m before the intersection gives rlPI - 0.5 on the
    // first gradient. The second drops by (ch - chPI) / n2 beyond it.
    auto onSecond = [&](double ch) { return rlPI - d * (ch - chPI) / n2; };

    const double startCh = table.startChainage;
    const double endCh = chPI + table.tangentLength;
    const double margin = table.length / 4.0;

    Plot plot;
    plot.x.title = "CHAINAGE (m)";
    plot.y.title = "R.L (m)";

    PlotSeries gradients{PlotStyle::Guide, {}};
    gradients.points = {{startCh - margin, onFirst(startCh - margin)},
                        {chPI, rlPI},
                        {endCh + margin, onSecond(endCh + margin)}};
    plot.series.push_back(std::move(gradients));

    PlotSeries arc{PlotStyle::Curve, {}};
    arc.points.reserve(kCurveSamples + 1);
    // i runs from 0 to kCurveSamples inclusive, so the 97 points span s = 0 to exactly
    // table.length.
    for (int i = 0; i <= kCurveSamples; ++i) {
        const double s = table.length * i / kCurveSamples;
        arc.points.push_back({startCh + s, verticalCurveLevelAt(table, s)});
    }
    plot.series.push_back(std::move(arc));

    // Over kMaxPlottedStations, the station points are left out, while the guides and the arc
    // still show.
    if (table.stations.size() <= kMaxPlottedStations) {
        PlotSeries rows{PlotStyle::Stations, {}};
        for (const VerticalCurveStation& station : table.stations) {
            rows.points.push_back({station.chainage, station.rl});
        }
        plot.series.push_back(std::move(rows));
    }

    plot.labels = {{{startCh, onFirst(startCh)}, "A"},
                   {{chPI, rlPI}, "C"},
                   {{endCh, onSecond(endCh)}, "B"}};
    fitPlotAxes(plot);
    return plot;
}

} // namespace curve
