#include "platform/plot_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QVBoxLayout>
#include <algorithm>

namespace curve {

namespace {

const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kAxis(0x40, 0x40, 0x40);
const QColor kGrid(0xE4, 0xE4, 0xE4);
const QColor kCurve(0x00, 0x00, 0x80);
const QColor kGuide(0x80, 0x80, 0x80);
const QColor kStation(0xC0, 0x00, 0x00);

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

PlotView::PlotView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void PlotView::setPlot(Plot plot) {
    plot_ = std::move(plot);
    update();
}

void PlotView::clear() {
    if (plot_) {
        plot_.reset();
        update();
    }
}

void PlotView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPaper);
    p.setPen(kAxis);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!plot_)
        return;
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    paintPlot(p, QRectF(rect()), *plot_, small);
}

void paintPlot(QPainter& p, const QRectF& rect, const Plot& plot, const QFont& font) {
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
    if (area.width() < 20 || area.height() < 20) {
        p.restore();
        return;
    }
    auto toX = [&](double x) {
        return area.left() + (x - plot.x.min) / (plot.x.max - plot.x.min) * area.width();
    };
    auto toY = [&](double y) {
        return area.bottom() - (y - plot.y.min) / (plot.y.max - plot.y.min) * area.height();
    };
    auto at = [&](const PlotPoint& point) { return QPointF(toX(point.x), toY(point.y)); };

    for (std::size_t i = 0; i < plot.x.ticks.size(); ++i) {
        const double x = toX(plot.x.ticks[i]);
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
        p.drawText(QPointF(area.left() - 6 - fm.horizontalAdvance(text), y + fm.ascent() / 2.5),
                   text);
    }
    p.setPen(kAxis);
    p.drawRect(area);
    const QString xTitle = qs(plot.x.title);
    p.drawText(QPointF(area.center().x() - fm.horizontalAdvance(xTitle) / 2.0,
                       area.bottom() + 8 + fm.height() + fm.ascent()),
               xTitle);
    p.drawText(QPointF(4, 4 + fm.ascent()), qs(plot.y.title));

    p.save();
    p.setClipRect(area.adjusted(-3, -3, 3, 3));
    for (const PlotSeries& series : plot.series) {
        if (series.style == PlotStyle::Stations) {
            p.setPen(QPen(kStation, 1.2));
            p.setBrush(Qt::NoBrush);
            for (const PlotPoint& point : series.points)
                p.drawEllipse(at(point), 3.0, 3.0);
            continue;
        }
        QPainterPath path;
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            if (i == 0)
                path.moveTo(at(series.points[i]));
            else
                path.lineTo(at(series.points[i]));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(series.style == PlotStyle::Guide ? QPen(kGuide, 1.0, Qt::DashLine)
                                                  : QPen(kCurve, 2.0));
        p.drawPath(path);
    }
    p.restore();

    p.setPen(kAxis);
    for (const PlotLabel& label : plot.labels) {
        const QPointF point = at(label.at);
        p.setBrush(kAxis);
        p.drawEllipse(point, 2.0, 2.0);
        p.drawText(point + QPointF(4, -4), qs(label.text));
    }
    p.restore();
}

PlotView* installPlotView(QWidget* placeholder) {
    auto* layout = new QVBoxLayout(placeholder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new PlotView(placeholder);
    view->setObjectName(placeholder->objectName() + QStringLiteral("View"));
    layout->addWidget(view);
    return view;
}

} // namespace curve
