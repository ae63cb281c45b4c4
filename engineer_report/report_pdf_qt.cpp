/*
 * Renders an EngineerReport as A4 PDF bytes, and its plot as a raster image for the HTML form.
 * engineerReportPdf runs PdfLayout twice: first with no painter to count the pages, then with a
 * painter and that count, so every footer reads "page n of N". Both passes share the same fonts
 * and table widths, so they break pages at the same places. PdfLayout moves a y cursor down the
 * page, and each block asks need() for room before it draws. The table is set in a fixed-pitch
 * font sized to fit the page and drawn one padded string per row. engineerReportHtmlWithPlot
 * embeds the plot as a PNG data address and passes it to engineerReportHtml.
 */
#include "engineer_report/report_pdf_qt.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "platform/plot_view.h"

namespace curve {

namespace {

// Converts with the string's explicit length, so the text does not have to end in a terminator.
QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sizes in points (1/72 inch); the writer's resolution turns them into its units.
constexpr int kResolution = 300;
constexpr double kBodyPoints = 9.5;
constexpr double kTablePoints = 8.5;
// Floor for fitTable. A table too wide even at 5 pt is still set at 5 pt and runs past the right
// margin.
constexpr double kSmallestTablePoints = 5.0;
// Minimum blank characters between columns. fitTable also counts one gap after the last column.
constexpr double kColumnGapCharacters = 3.0;
// The plot is drawn in a frame of these logical units, scaled onto the page,
// so that its lines and texts keep the proportions of the screen's plot.
constexpr double kPlotLogicalWidth = 720.0;
// At the logical width of 720 this gives a frame 302.4 units high.
constexpr double kPlotAspect = 0.42; // height / width

// No ligatures: a reader searching the PDF for "deficiency" must find it.
QFont sansFont(double points, bool bold = false) {
    // If the family is missing, the style hint steers Qt's font matching to a sans-serif face.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont monoFont(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace, QFont::PreferNoShaping);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays the report out page by page.  It runs twice: once without drawing to
// count the pages, then drawing, so that every footer knows the total.
class PdfLayout {
public:
    PdfLayout(const EngineerReport& report, QPdfWriter& writer, QPainter* painter, int pages)
        : report_(report), writer_(writer), p_(painter), pages_(pages) {
        // The paint rect inside the 15 mm margins, in device units at 300 dpi. It is moved to the
        // origin because the painter's coordinates start at the paint rect's top left.
        page_ = writer.pageLayout().paintRectPixels(kResolution);
        page_.moveTo(0, 0);
        body_ = sansFont(kBodyPoints);
        bold_ = sansFont(kBodyPoints, true);
        small_ = sansFont(7.5);
        // Run in the constructor so the counting pass and the drawing pass get identical table
        // fonts and gaps.
        fitTable();
    }

    // Lays out (and draws) the whole report; returns the number of pages.
    int run() {
        // The blocks always come in this order. pageNumber_ ends as the page count.
        startPage();
        title();
        for (const ReportSection& section : report_.sections)
            items(section.heading, section.items);
        plot();
        table();
        return pageNumber_;
    }

private:
    // 9.5 pt gives 9.5 × 300 / 72 ≈ 39.6 device units.
    double px(double points) const { return points * kResolution / 72.0; }
    double lineHeight(const QFont& font) const {
        return QFontMetricsF(font, &writer_).lineSpacing();
    }
    // Two small lines at the foot are kept free for the footer.
    double bottom() const { return page_.bottom() - lineHeight(small_) * 2.0; }

    // The draw helpers do nothing without a painter, while the callers still move y_, so the
    // counting pass lays out exactly like the drawing pass.
    void text(const QFont& font, double x, double baseline, const QString& text) {
        if (!p_)
            return;
        p_->setFont(font);
        p_->drawText(QPointF(x, baseline), text);
    }
    void textRight(const QFont& font, double right, double baseline, const QString& text) {
        if (!p_)
            return;
        p_->setFont(font);
        p_->drawText(
            QPointF(right - QFontMetricsF(font, &writer_).horizontalAdvance(text), baseline), text);
    }
    void rule(double y, double width = 1.0) {
        if (p_) {
            p_->setPen(QPen(Qt::black, px(width * 0.5)));
            p_->drawLine(QPointF(page_.left(), y), QPointF(page_.right(), y));
        }
    }

    // newPage is called only when drawing and past the first page, because the first page comes
    // with the painter. In the counting pass the total shown is max(0, n), though no footer is
    // drawn there.
    void startPage() {
        if (pageNumber_ > 0 && p_)
            writer_.newPage();
        ++pageNumber_;
        y_ = page_.top();
        // Running head on the pages after the first; the footer on every page.
        const QString heading = qs(reportHeading(report_.title));
        const QString curveName = qs(report_.title.curveName);
        const double small = lineHeight(small_);
        if (pageNumber_ > 1) {
            text(small_, page_.left(), y_ + QFontMetricsF(small_, &writer_).ascent(), heading);
            textRight(small_, page_.right(), y_ + QFontMetricsF(small_, &writer_).ascent(),
                      curveName);
            y_ += small * 1.2;
            rule(y_);
            y_ += small * 0.8;
        }
        const double footer = page_.bottom() - small * 0.3;
        if (p_) {
            rule(page_.bottom() - small * 1.4);
            text(small_, page_.left(), footer, heading + QStringLiteral(" \u2014 ") + curveName);
            textRight(small_, page_.right(), footer,
                      qs(pageNumberText(pageNumber_, std::max(pages_, pageNumber_))));
        }
    }

    // Room for `height` below the current line, on a new page when needed.
    void need(double height) {
        // Example: with y_ at 3000, a 200-high block and bottom() at 3100, a new page starts and
        // the block begins at its top.
        if (y_ + height > bottom())
            startPage();
    }

    void title() {
        const QFont big = sansFont(15.0, true);
        const double h = lineHeight(big);
        // Room for the title and the rule under it before anything is drawn.
        need(h * 2);
        text(big, page_.left(), y_ + QFontMetricsF(big, &writer_).ascent(),
             qs(report_.title.calculator));
        y_ += h * 1.1;
        rule(y_, 2.0);
        y_ += lineHeight(body_) * 0.5;
        items({}, titleItems(report_.title));
    }

    void heading(const std::string& name) {
        const QFont font = sansFont(11.5, true);
        const double h = lineHeight(font);
        // A heading never stands alone at the foot of a page.
        need(h * 1.4 + lineHeight(body_) * 2);
        y_ += h * 0.4;
        text(font, page_.left(), y_ + QFontMetricsF(font, &writer_).ascent(), qs(name));
        y_ += h * 1.15;
    }

    // Name, value right-aligned in a column, unit after it.
    void items(const std::string& name, const std::vector<ReportItem>& rows) {
        // The title block is passed with an empty name: no heading, and isFigure is false, so all
        // its values are left-aligned.
        if (!name.empty())
            heading(name);
        const QFontMetricsF body(body_, &writer_);
        const QFontMetricsF bold(bold_, &writer_);
        // Figures stand right-aligned in a column, words and names left-aligned
        // where the figures begin; the title block reads as text throughout.
        auto isFigure = [&](const std::string& value) {
            return !name.empty() && isFigureText(value);
        };
        double nameWidth = 0;
        double figureWidth = 0;
        for (const ReportItem& item : rows) {
            nameWidth = std::max(nameWidth, body.horizontalAdvance(qs(item.name)));
            if (isFigure(item.value))
                figureWidth = std::max(figureWidth, bold.horizontalAdvance(qs(item.value)));
        }
        // Example: names up to 300 wide, gap ≈ 58, so values start at left + 358. Figures up to
        // 150 wide end at 508, but never nearer than px(40) ≈ 167 to the right edge. The unit
        // follows the figure column, or a longer word value.
        const double gap = px(14);
        const double valueLeft = page_.left() + nameWidth + gap;
        const double figureRight = std::min(valueLeft + figureWidth, page_.right() - px(40));
        const double h = lineHeight(body_) * 1.15;
        for (const ReportItem& item : rows) {
            need(h);
            const double baseline = y_ + body.ascent();
            const QString value = qs(item.value);
            text(body_, page_.left(), baseline, qs(item.name));
            double unitLeft = figureRight;
            if (isFigure(item.value)) {
                textRight(bold_, figureRight, baseline, value);
            } else {
                text(bold_, valueLeft, baseline, value);
                unitLeft = std::max(figureRight, valueLeft + bold.horizontalAdvance(value));
            }
            text(body_, unitLeft + px(5), baseline, qs(item.unit));
            y_ += h;
        }
    }

    void plot() {
        if (!report_.plot)
            return;
        // At A4 with 15 mm margins the width is about 2126 units, giving a height near 893 and a
        // scale of about 2.95 onto the 720-unit frame.
        const double width = page_.width();
        const double height = width * kPlotAspect;
        heading(report_.plotHeading);
        need(height);
        if (p_) {
            p_->save();
            p_->translate(page_.left(), y_);
            const double scale = width / kPlotLogicalWidth;
            p_->scale(scale, scale);
            QFont font = sansFont(8);
            font.setPixelSize(11);
            paintPlot(*p_, QRectF(0, 0, kPlotLogicalWidth, kPlotLogicalWidth * kPlotAspect),
                      *report_.plot, font);
            p_->restore();
        }
        y_ += height + lineHeight(body_) * 0.5;
    }

    // The table's font: the largest size, not above kTablePoints, at which
    // every column fits across the page.
    void fitTable() {
        // Example: widths 6, 10 and 8 give 33 characters with gaps. If a digit were 2.5 units wide
        // at 1 pt, a 2126-wide page allows 25.8 pt, so 8.5 is kept. The advance is measured at 100
        // pt and divided, for precision.
        if (!report_.table)
            return;
        widths_ = columnWidths(*report_.table);
        double characters = 0;
        for (std::size_t w : widths_)
            characters += static_cast<double>(w) + kColumnGapCharacters;
        double points = kTablePoints;
        const double advanceAtOnePoint =
            QFontMetricsF(monoFont(100.0), &writer_).horizontalAdvance(QLatin1Char('0')) / 100.0;
        if (characters > 0)
            points = std::min(points, page_.width() / (characters * advanceAtOnePoint));
        points = std::max(points, kSmallestTablePoints);
        cell_ = monoFont(points);
        headFont_ = monoFont(points, true);
        charWidth_ = QFontMetricsF(cell_, &writer_).horizontalAdvance(QLatin1Char('0'));
        // Columns spread over the page's width when there is room to spare.
        const double spare = page_.width() / charWidth_ - characters;
        gapCharacters_ =
            static_cast<int>(kColumnGapCharacters) +
            std::max(0, static_cast<int>(spare / static_cast<double>(widths_.size()) * 0.5));
    }

    // A row of the table as one line of the fixed-pitch font: every cell
    // padded to its column's width, right- or left-aligned, the columns apart
    // by the same gap.  One text per row keeps a long table quick to write.
    QString tableLine(const std::vector<std::string>& cells) const {
        // Example: a right-aligned column of width 6 turns "600" into "   600". Missing cells are
        // blank and extra cells are ignored. The last column, if left-aligned, is not padded, so
        // the line has no trailing blanks.
        const ReportTable& table = *report_.table;
        QString line;
        line.reserve(256);
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const QString cell = c < cells.size() ? qs(cells[c]) : QString();
            const qsizetype pad =
                std::max<qsizetype>(0, static_cast<qsizetype>(widths_[c]) - cell.size());
            if (c > 0)
                line += QString(gapCharacters_, QLatin1Char(' '));
            if (table.columns[c].align == CellAlign::Right)
                line += QString(pad, QLatin1Char(' ')) + cell;
            else if (c + 1 < table.columns.size())
                line += cell + QString(pad, QLatin1Char(' '));
            else
                line += cell;
        }
        return line;
    }

    // A heading line, then a units line only when some column has a unit, then a rule. This is
    // repeated on each page the table continues onto.
    void tableHeader() {
        const ReportTable& table = *report_.table;
        const double h = lineHeight(headFont_);
        const double ascent = QFontMetricsF(headFont_, &writer_).ascent();
        std::vector<std::string> headings, units;
        for (const ReportColumn& column : table.columns) {
            headings.push_back(column.heading);
            units.push_back(column.unit);
        }
        text(headFont_, page_.left(), y_ + ascent, tableLine(headings));
        y_ += h;
        if (std::any_of(units.begin(), units.end(),
                        [](const std::string& u) { return !u.empty(); })) {
            text(headFont_, page_.left(), y_ + ascent, tableLine(units));
            y_ += h;
        }
        y_ += h * 0.15;
        rule(y_);
        y_ += h * 0.25;
    }

    void table() {
        if (!report_.table)
            return;
        const ReportTable& table = *report_.table;
        heading(table.heading);
        const double h = lineHeight(cell_);
        // 2.4 lines is exactly the header at its tallest (1 + 1 + 0.15 + 0.25). Adding one row
        // keeps the header from standing alone at a page foot.
        const double headerHeight = lineHeight(headFont_) * 2.4;
        need(headerHeight + h);
        tableHeader();
        const double ascent = QFontMetricsF(cell_, &writer_).ascent();
        // The font is set once for the rows, and set again after each repeated header, since
        // tableHeader leaves the painter on headFont_.
        if (p_)
            p_->setFont(cell_);
        for (const std::vector<std::string>& row : table.rows) {
            // A row that would cross the footer area starts a new page with the header repeated.
            if (y_ + h > bottom()) {
                startPage();
                tableHeader();
                if (p_)
                    p_->setFont(cell_);
            }
            if (p_)
                p_->drawText(QPointF(page_.left(), y_ + ascent), tableLine(row));
            y_ += h;
        }
    }

    // The report must outlive the layout. p_ is null in the counting pass. pages_ is 0 there and
    // the real count when drawing.
    const EngineerReport& report_;
    QPdfWriter& writer_;
    QPainter* p_;
    int pages_;
    int pageNumber_ = 0;
    QRectF page_;
    double y_ = 0;
    QFont body_, bold_, small_, cell_, headFont_;
    double charWidth_ = 1;
    int gapCharacters_ = 3;
    std::vector<std::size_t> widths_;
};

} // namespace

// The PDF is written into an in-memory buffer. The pages are counted before the QPainter is
// created, because beginning the painter starts the first page. painter.end() finishes the
// document into `bytes` before it is returned.
QByteArray engineerReportPdf(const EngineerReport& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setTitle(qs(reportHeading(report.title) + " - " + report.title.curveName));
    writer.setCreator(qs(report.title.program + " " + report.title.version));
    const int pages = PdfLayout(report, writer, nullptr, 0).run();
    QPainter painter(&writer);
    PdfLayout(report, writer, &painter, pages).run();
    painter.end();
    return bytes;
}

// The frame's logical height follows the image. Example: 1440 by 604 gives a scale of 2 and a
// frame 720 by 302.
QImage engineerReportPlotImage(const Plot& plot, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double scale = width / kPlotLogicalWidth;
    painter.scale(scale, scale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    paintPlot(painter, QRectF(0, 0, kPlotLogicalWidth, height / scale), plot, font);
    return image;
}

// The PNG is 1440 wide and int(1440 × 0.42) = 604 high. With no plot the image string stays empty,
// which engineerReportHtml takes as no plot.
std::string engineerReportHtmlWithPlot(const EngineerReport& report) {
    std::string image;
    if (report.plot) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        engineerReportPlotImage(*report.plot, 1440, static_cast<int>(1440 * kPlotAspect))
            .save(&buffer, "PNG");
        image = "data:image/png;base64," +
                base64(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    }
    return engineerReportHtml(report, image);
}

} // namespace curve
