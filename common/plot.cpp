#include "common/plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/errors.h"
#include "common/number_text.h"

namespace curve {

namespace {

// The smallest step of 1, 2 or 5 times a power of ten that spans `range`
// with at most maxTicks intervals.
double roundStep(double range, int maxTicks) {
    const double raw = range / std::max(1, maxTicks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw * (1.0 - 1e-12)) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

// Tick texts show as many decimals as the step needs, so 0.05 steps read
// "99.70", "99.75" and 20 m steps read "960", "980".
std::string tickPattern(double step) {
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    return decimals == 0 ? std::string("0")
                         : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

} // namespace

PlotAxis plotAxis(std::string title, double low, double high, int maxTicks) {
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low)) {
        throw CalculationError("plot range is not finite");
    }
    if (low > high) {
        std::swap(low, high);
    }
    if (high - low <= std::abs(high) * 1e-12) {
        const double half = low == 0.0 ? 1.0 : std::abs(low) * 0.01;
        low -= half;
        high += half;
    }
    const int intervals = std::max(1, maxTicks);
    double step = roundStep(high - low, intervals);
    // Rounding both ends out adds at most one interval; where the step's
    // tolerance would let it add two, the next round step is taken.
    while (std::ceil(high / step) - std::floor(low / step) > intervals + 1) {
        step = roundStep(step * 1.5 * intervals, intervals);
    }
    PlotAxis axis;
    axis.title = std::move(title);
    axis.min = std::floor(low / step) * step;
    axis.max = std::ceil(high / step) * step;
    if (!std::isfinite(axis.min) || !std::isfinite(axis.max) || axis.max <= axis.min) {
        throw CalculationError("plot range is not finite");
    }
    const std::string pattern = tickPattern(step);
    const long count = std::lround((axis.max - axis.min) / step);
    for (long i = 0; i <= count; ++i) {
        // The last tick is the end itself, not a sum that rounding may carry past it.
        const double tick = i == count ? axis.max : axis.min + static_cast<double>(i) * step;
        axis.ticks.push_back(tick);
        // -0.0 and rounding noise near zero read as "0".
        axis.tickTexts.push_back(formatPattern(std::abs(tick) < step * 1e-9 ? 0.0 : tick, pattern));
    }
    return axis;
}

void fitPlotAxes(Plot& plot, int maxTicksX, int maxTicksY) {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double minY = minX;
    double maxY = -minX;
    auto take = [&](const PlotPoint& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const PlotSeries& series : plot.series) {
        for (const PlotPoint& p : series.points) {
            take(p);
        }
    }
    for (const PlotLabel& label : plot.labels) {
        take(label.at);
    }
    if (minX > maxX) {
        throw CalculationError("nothing to plot");
    }
    plot.x = plotAxis(std::move(plot.x.title), minX, maxX, maxTicksX);
    plot.y = plotAxis(std::move(plot.y.title), minY, maxY, maxTicksY);
}

} // namespace curve
