#pragma once
// A plot of a computed table (common/plot.h) drawn to scale in a widget: the
// axes with their tick texts and titles, the curve, the construction lines,
// a marker per listed station and the named points.  Empty until a plot is set.
// Its context menu copies it as an image, saves it as PNG or SVG and prints it,
// through the desktop seam.
#include <QWidget>
#include <optional>

#include "common/plot.h"

class QAction;
class QPainter;

namespace curve {

class Desktop;

class PlotView : public QWidget {
public:
    // Without a desktop the plot has no context menu.  `fileBase` is the name
    // the save dialogs suggest ("levels" gives "levels.png").
    explicit PlotView(QWidget* parent = nullptr, Desktop* desktop = nullptr,
                      const QString& fileBase = QStringLiteral("plot"));

    void setPlot(Plot plot);
    void clear();
    const std::optional<Plot>& plot() const { return plot_; }

    // A stale plot is drawn under a pale veil (see StaleResults).
    void setStale(bool stale);
    bool isStale() const { return stale_; }

    // The plot drawn into `rect` of `painter`, as on screen, without the veil.
    void render(QPainter& painter, const QRect& rect) const;
    // The plot as an image of the widget's size at twice its resolution.
    QImage image() const;
    // The plot as an SVG document of the widget's size (empty in a build
    // without Qt SVG, which offers no "Save as SVG...").
    QByteArray svg() const;

    // The context menu's commands, also for the keyboard and for tests.
    void copyImage();
    void savePng();
    void saveSvg();
    void print();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void saveAs(const QString& title, const QString& extension, const QString& filter);
    void updateActions();

    std::optional<Plot> plot_;
    bool stale_ = false;
    Desktop* desktop_ = nullptr;
    QString fileBase_;
    std::vector<QAction*> actions_;
};

// Draws `plot` into `rect` of any paint device (a widget, an image, a PDF
// page) in the painter's current coordinates, with `font` for its texts.
void paintPlot(QPainter& painter, const QRectF& rect, const Plot& plot, const QFont& font);

// Puts a plot view into `placeholder` (a plain widget of a form), filling it.
PlotView* installPlotView(QWidget* placeholder, Desktop* desktop = nullptr,
                          const QString& fileBase = QStringLiteral("plot"));

} // namespace curve
