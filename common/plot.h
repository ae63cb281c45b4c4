#pragma once
// A plot of a computed table, drawn to scale: lines and points in the table's
// own units (metres, millimetres) on axes with round tick steps.  The screens
// only map it onto their widgets; what is drawn, and every tick text, is
// decided here.
#include <string>
#include <vector>

namespace curve {

struct PlotPoint {
    double x = 0.0; // in the unit of the horizontal axis
    double y = 0.0; // in the unit of the vertical axis
};

enum class PlotStyle {
    Curve,    // the computed curve, a solid line
    Guide,    // construction lines (tangents, gradients), dashed
    Stations, // the table's rows, one marker each
};

struct PlotSeries {
    PlotStyle style = PlotStyle::Curve;
    std::vector<PlotPoint> points;
};

// A named point of the drawing ("A", "B", "C").
struct PlotLabel {
    PlotPoint at;
    std::string text;
};

// One axis: its ends and tick step are round numbers that hold every plotted
// value; ticks[i] is drawn with tickTexts[i].
struct PlotAxis {
    std::string title;
    double min = 0.0;
    double max = 1.0;
    std::vector<double> ticks;
    std::vector<std::string> tickTexts;
};

struct Plot {
    PlotAxis x;
    PlotAxis y;
    std::vector<PlotSeries> series;
    std::vector<PlotLabel> labels;
};

// Tables longer than this are drawn as their curve alone: the markers would
// merge into a thick line.
inline constexpr std::size_t kMaxPlottedStations = 120;

// An axis over [low, high] at a step of 1, 2 or 5 times a power of ten: the
// smallest such step that spans the range in at most maxTicks intervals.  The
// ends are then rounded out to whole steps (min <= low, max >= high, each less
// than one step beyond), which can add one interval: so at most maxTicks + 2
// ticks, the first exactly min and the last exactly max.  (0.9 to 5.1 with 5
// gives a step of 1 and the 7 ticks 0 to 6.)  An empty range is widened around
// its value so that a level line still has a scale.  Throws CalculationError
// for values that are not finite.
PlotAxis plotAxis(std::string title, double low, double high, int maxTicks = 6);

// Axes that hold every point of every series and label.
void fitPlotAxes(Plot& plot, int maxTicksX = 6, int maxTicksY = 5);

} // namespace curve
