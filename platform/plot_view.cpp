/*
 * Draws a Plot that PlotView holds, both on screen and for export. setPlot and clear replace the
 * optional plot and switch the menu commands on or off to match. paintEvent, image, svg and print
 * all go through render, which paints the paper and outline and hands a smaller font to paintPlot.
 * paintPlot maps plot values into an inner frame, draws the grid, ticks, titles, series and
 * labels, and leaves the painter as it found it. Only paintEvent adds the stale veil, so copies,
 * saved files and prints never carry it.
 */
#include "platform/plot_view.h"

#include <QAction>
#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSaveFile>
#ifdef CURVE_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <QVBoxLayout>
#include <algorithm>

#include "platform/desktop.h"
#include "platform/qt_text.h"

namespace curve {

namespace {

const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kAxis(0x40, 0x40, 0x40);
const QColor kGrid(0xE4, 0xE4, 0xE4);
const QColor kCurve(0x00, 0x00, 0x80);
const QColor kGuide(0x80, 0x80, 0x80);
const QColor kStation(0xC0, 0x00, 0x00);

// The fourth component is alpha, so the veil washes the plot out without hiding it.
const QColor kVeil(0xFF, 0xFF, 0xFF, 0xA0);

} // namespace

PlotView::PlotView(QWidget* parent, Desktop* desktop, const QString& fileBase)
    : QWidget(parent), desktop_(desktop), fileBase_(fileBase) {
    // render fills the whole rectangle with paper, so Qt can skip erasing the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    if (!desktop_)
        return;
    // Menu texts paired with the member each one runs, in the order the context menu lists them.
    const std::pair<const char*, void (PlotView::*)()> commands[] = {
        {"Copy image", &PlotView::copyImage},
        {"Save as PNG...", &PlotView::savePng},
        {"Save as SVG...", &PlotView::saveSvg},
        {"Print...", &PlotView::print}};
    for (const auto& [text, command] : commands) {
#ifndef CURVE_HAVE_SVG
        // A build without Qt SVG gets no SVG command at all, so the empty result of svg() is never
        // written to a file.
        if (command == &PlotView::saveSvg)
            continue;
#endif
        auto* action = new QAction(QString::fromLatin1(text), this);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        // Kept apart so that updateActions enables or disables exactly these commands.
        actions_.push_back(action);
    }
    // The actions added above become the right-click menu, with no separate menu object.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // There is no plot yet, so every command starts disabled.
    updateActions();
}

void PlotView::setPlot(Plot plot) {
    plot_ = std::move(plot);
    updateActions();
    update();
}

void PlotView::clear() {
    // Only a real change updates the actions and repaints; clearing an empty view does nothing.
    if (plot_) {
        plot_.reset();
        updateActions();
        update();
    }
}

void PlotView::setStale(bool stale) {
    if (stale_ != stale) {
        stale_ = stale;
        update();
    }
}

void PlotView::updateActions() {
    for (QAction* action : actions_)
        action->setEnabled(plot_.has_value());
}

void PlotView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    render(p, rect());
    // The veil goes over the finished drawing, and only here, so callers of render directly never
    // get it.
    if (stale_ && plot_)
        p.fillRect(rect(), kVeil);
}

void PlotView::render(QPainter& p, const QRect& bounds) const {
    p.fillRect(bounds, kPaper);
    p.setPen(kAxis);
    // Shrunk by one pixel on the right and bottom so that the outline's last row and column fall
    // inside bounds.
    p.drawRect(bounds.adjusted(0, 0, -1, -1));
    if (!plot_)
        return;
    QFont small = font();
    // The plot's texts are 85% of the widget font but never below 6 points: 10 pt gives 8.5 pt,
    // and 7 pt would give 5.95, which becomes 6.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    paintPlot(p, QRectF(bounds), *plot_, small);
}

QImage PlotView::image() const {
    constexpr qreal kScale = 2.0;
    // The image has twice the pixels and a device pixel ratio of two, so painting still uses
    // widget coordinates: a 400×300 widget renders through rect() into an 800×600 image.
    QImage image(size() * kScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kScale);
    image.fill(kPaper);
    QPainter p(&image);
    render(p, rect());
    p.end();
    return image;
}

QByteArray PlotView::svg() const {
#ifndef CURVE_HAVE_SVG
    return {};
#else
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // Size and view box are both the widget's, so one SVG unit is one widget pixel.
    generator.setSize(size());
    generator.setViewBox(rect());
    generator.setTitle(fileBase_);
    QPainter p(&generator);
    render(p, rect());
    p.end();
    // The buffer holds the whole document only after p.end() above has finished it.
    return buffer.data();
#endif
}

void PlotView::copyImage() {
    // The guard matters because these commands can be called directly, not only through the
    // disabled menu actions.
    if (!plot_ || !desktop_)
        return;
    // Made on the heap and handed to the desktop's clipboard; QtDesktop passes it on to
    // QClipboard, which takes ownership of it.
    auto* data = new QMimeData;
    data->setImageData(image());
    desktop_->setClipboard(data);
}

void PlotView::savePng() {
    saveAs(QStringLiteral("Save plot as PNG"), QStringLiteral("png"),
           QStringLiteral("PNG image (*.png)"));
}

void PlotView::saveSvg() {
    saveAs(QStringLiteral("Save plot as SVG"), QStringLiteral("svg"),
           QStringLiteral("SVG drawing (*.svg)"));
}

void PlotView::saveAs(const QString& title, const QString& extension, const QString& filter) {
    if (!plot_ || !desktop_)
        return;
    // The dialog suggests fileBase plus the extension, such as "levels.png". A cancelled dialog
    // gives an empty path.
    QString path =
        desktop_->saveFileAs(this, title, fileBase_ + QLatin1Char('.') + extension, {filter}).path;
    if (path.isEmpty())
        return;
    // The extension is added unless the name already ends in it, in any case: "levels" becomes
    // "levels.png", while "levels.PNG" stays as it is.
    if (!path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        path += QLatin1Char('.') + extension;
    // Written whole or not at all: the old file stays when the write fails.
    QSaveFile file(path);
    // written records the first failing step; each later step runs only if every step before it
    // succeeded.
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        if (extension == QLatin1String("svg"))
            written = file.write(svg()) >= 0;
        else
            written = image().save(&file, "PNG");
    }
    // Only commit replaces the target file, and the && chain skips it once any earlier step has
    // failed.
    if (written && file.flush() && file.commit())
        return;
    // The reason is read before cancelWriting drops the pending file, and is shown as the
    // message's detail.
    const QString reason = file.errorString();
    file.cancelWriting();
    desktop_->message(this, QStringLiteral("The plot could not be saved as %1.").arg(path), {},
                      reason);
}

void PlotView::print() {
    // Prints the same double-resolution image that copying uses, and passes the outcome to
    // tellPrintResult together with this widget.
    if (plot_ && desktop_)
        tellPrintResult(*desktop_, this, desktop_->printImage(this, image(), fileBase_));
}

void paintPlot(QPainter& p, const QRectF& rect, const Plot& plot, const QFont& font) {
    // Saved here and restored on every return path, so the caller keeps its translation, render
    // hints and font.
    p.save();
    p.translate(rect.topLeft());
    const double width = rect.width();
    const double height = rect.height();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QFontMetricsF fm(font, p.device());

    double tickWidth = 0;
    for (const std::string& text : plot.y.tickTexts)
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(qs(text)));
    // The frame of the drawing: room on the left for the level texts and the
    // axis title above them, below for the chainage texts and their title.
    const QRectF area(tickWidth + 10, fm.height() + 8, width - tickWidth - 30,
                      height - 3 * fm.height() - 16);
    // For a 400×300 rect with 30-pixel tick texts and a 12-pixel font height, the frame starts at
    // x=40 and is 340 wide, and starts at y=20 and is 248 high. If either side is under 20,
    // nothing is drawn.
    if (area.width() < 20 || area.height() < 20) {
        p.restore();
        return;
    }
    // Linear maps from plot values into the frame: with x from 0 to 100, the value 25 lands a
    // quarter of the way across. Y is flipped so that larger values go up. Each axis needs its max
    // to differ from its min.
    auto toX = [&](double x) {
        return area.left() + (x - plot.x.min) / (plot.x.max - plot.x.min) * area.width();
    };
    auto toY = [&](double y) {
        return area.bottom() - (y - plot.y.min) / (plot.y.max - plot.y.min) * area.height();
    };
    auto at = [&](const PlotPoint& point) { return QPointF(toX(point.x), toY(point.y)); };

    // Each tick pairs with the text at the same index, so tickTexts must hold at least as many
    // entries as ticks.
    for (std::size_t i = 0; i < plot.x.ticks.size(); ++i) {
        const double x = toX(plot.x.ticks[i]);
        // A pale grid line crosses the frame, then a 4-pixel tick hangs below it in the axis
        // colour, with the text centred under the tick.
        p.setPen(kGrid);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(kAxis);
        p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
        const QString text = qs(plot.x.tickTexts[i]);
        p.drawText(QPointF(x - fm.horizontalAdvance(text) / 2.0, area.bottom() + 5 + fm.ascent()),
                   text);
    }
    for (std::size_t i = 0; i < plot.y.ticks.size(); ++i) {
        const double y = toY(plot.y.ticks[i]);
        p.setPen(kGrid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(kAxis);
        p.drawLine(QPointF(area.left() - 4, y), QPointF(area.left(), y));
        const QString text = qs(plot.y.tickTexts[i]);
        // The text is right-aligned 6 pixels left of the frame. Adding ascent/2.5 to the baseline
        // sets the text roughly level with its tick.
        p.drawText(QPointF(area.left() - 6 - fm.horizontalAdvance(text), y + fm.ascent() / 2.5),
                   text);
    }
    p.setPen(kAxis);
    // The frame is drawn after the grid so that its edges lie over the grid lines.
    p.drawRect(area);
    const QString xTitle = qs(plot.x.title);
    p.drawText(QPointF(area.center().x() - fm.horizontalAdvance(xTitle) / 2.0,
                       area.bottom() + 8 + fm.height() + fm.ascent()),
               xTitle);
    // The Y axis title sits at the top left, in the room left above the frame.
    p.drawText(QPointF(4, 4 + fm.ascent()), qs(plot.y.title));

    p.save();
    // The clip is the frame widened by 3 pixels, the station circles' radius, so circles on the
    // edge stay whole while lines running past the axes are cut off.
    p.setClipRect(area.adjusted(-3, -3, 3, 3));
    for (const PlotSeries& series : plot.series) {
        // Stations are hollow circles at their points, with no line between them.
        if (series.style == PlotStyle::Stations) {
            p.setPen(QPen(kStation, 1.2));
            p.setBrush(Qt::NoBrush);
            for (const PlotPoint& point : series.points)
                p.drawEllipse(at(point), 3.0, 3.0);
            continue;
        }
        QPainterPath path;
        // The first point starts the path and each later point extends it; a series with no points
        // draws an empty path.
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            if (i == 0)
                path.moveTo(at(series.points[i]));
            else
                path.lineTo(at(series.points[i]));
        }
        p.setBrush(Qt::NoBrush);
        // Guide series are thin, dashed and grey; every other series that is not stations is the
        // 2-pixel curve.
        p.setPen(series.style == PlotStyle::Guide ? QPen(kGuide, 1.0, Qt::DashLine)
                                                  : QPen(kCurve, 2.0));
        p.drawPath(path);
    }
    // Restored before the labels, so labels and their texts are not clipped to the frame.
    p.restore();

    p.setPen(kAxis);
    for (const PlotLabel& label : plot.labels) {
        const QPointF point = at(label.at);
        p.setBrush(kAxis);
        p.drawEllipse(point, 2.0, 2.0);
        // The text starts 4 pixels right of the dot and 4 pixels above it.
        p.drawText(point + QPointF(4, -4), qs(label.text));
    }
    p.restore();
}

PlotView* installPlotView(QWidget* placeholder, Desktop* desktop, const QString& fileBase) {
    // A layout with no margins makes the view fill the placeholder and follow its size.
    auto* layout = new QVBoxLayout(placeholder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new PlotView(placeholder, desktop, fileBase);
    // Named after the placeholder: "levelsPlot" gives "levelsPlotView".
    view->setObjectName(placeholder->objectName() + QStringLiteral("View"));
    layout->addWidget(view);
    return view;
}

} // namespace curve
