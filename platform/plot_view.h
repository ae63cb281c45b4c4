#pragma once
// A plot of a computed table (common/plot.h) drawn to scale in a widget: the
// axes with their tick texts and titles, the curve, the construction lines,
// a marker per listed station and the named points.  Empty until a plot is set.
#include <QWidget>
#include <optional>

#include "common/plot.h"

class QPainter;

namespace curve {

class PlotView : public QWidget {
public:
    explicit PlotView(QWidget* parent = nullptr);

    void setPlot(Plot plot);
    void clear();
    const std::optional<Plot>& plot() const { return plot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Plot> plot_;
};

// Draws `plot` into `rect` of any paint device (a widget, an image, a PDF
// page) in the painter's current coordinates, with `font` for its texts.
void paintPlot(QPainter& painter, const QRectF& rect, const Plot& plot, const QFont& font);

// Puts a plot view into `placeholder` (a plain widget of a form), filling it.
PlotView* installPlotView(QWidget* placeholder);

} // namespace curve
