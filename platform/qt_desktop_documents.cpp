// The real desktop's dialogs, printing and clipboard for the report window.
#include <QAbstractPrintDialog>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QInputDialog>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/qt_desktop.h"

namespace curve {

namespace {

// The filter's visible name is "All Files (*.*)"; its pattern is "*", since on
// this desktop "*.*" would hide files without an extension such as OUTPUT.
const QString kAllFilesFilter = QStringLiteral("All Files (*.*) (*)");

// Settings section for the page setup. pageSetupDialog writes Paper, Orientation and the four
// margins in millimetres under it, and pageLayout reads them back.
const QString kPageSection = QStringLiteral("PageSetup");
// Report text is never printed smaller than this.
constexpr double kSmallestReportPoints = 7.0;
// Room kept for the fonts of the printer being a little wider than measured.
constexpr double kFitSlack = 0.99;

// "Page i of n" in the bottom margin's room of the printable area.
void drawPageNumber(QPainter& painter, const QFont& font, const QRect& paper, double footerHeight,
                    int page, int pages) {
    // Centred at the bottom of a strip footerHeight tall at the foot of the paint rect, in painter
    // coordinates with no scale applied.
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, paper.height() - footerHeight, paper.width(), footerHeight),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

QFont footerFont(const QTextDocument& document) {
    QFont font = document.defaultFont();
    // The report's font family, fixed at 8 points whatever the report's size.
    font.setPointSizeF(8);
    return font;
}

// One printed line of report text: its pieces, each in its own format.
struct Piece {
    QString text;
    QTextCharFormat format;
};
using Line = std::vector<Piece>;

// Report text: every paragraph (and every line break in it) one line, tabs
// to the next multiple of eight columns, no wrapping.  Set out directly, a
// line at a time: a report of 32767 stations needs no text layout at all.
void printUnwrapped(const QTextDocument& document, QPrinter& printer) {
    const QFont base = document.defaultFont();
    // Starts with one line for the first block, and each later block opens a new one, so every
    // paragraph, even an empty one, gets a line.
    std::vector<Line> lines(1);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            lines.emplace_back();
        int column = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString text;
            for (const QChar c : fragment.text()) {
                // A line separator or newline inside a block ends the current line and starts the
                // column count again.
                if (c == QChar::LineSeparator || c == QLatin1Char('\n')) {
                    lines.back().push_back({text, fragment.charFormat()});
                    text.clear();
                    lines.emplace_back();
                    column = 0;
                } else if (c == QLatin1Char('\t')) {
                    // Tab stops fall every eight columns: from column 3 a tab adds 5 spaces to
                    // reach 8, and from column 8 it adds 8 to reach 16.
                    const int to = (column / 8 + 1) * 8;
                    text += QString(to - column, QLatin1Char(' '));
                    column = to;
                } else {
                    text += c;
                    ++column;
                }
            }
            // The rest of the fragment, possibly empty, closes the piece in the fragment's format.
            lines.back().push_back({text, fragment.charFormat()});
        }
    }

    // Fonts as the printer measures them, one per format in use.
    QHash<QString, QFont> fonts;
    // Fonts are cached by their description, each rebuilt for the printer so that measurements
    // match what it prints.
    auto fontOf = [&](const QTextCharFormat& format) -> const QFont& {
        QFont font = format.font().resolve(base);
        const QString key = font.toString();
        auto found = fonts.find(key);
        if (found == fonts.end())
            found = fonts.insert(key, QFont(font, &printer));
        return *found;
    };
    // Starting from the base font gives even a report with no text a line height and an ascent.
    // largest tracks the biggest point size in use, which sets the smallest allowed scale.
    double widest = 0, lineHeight = QFontMetricsF(QFont(base, &printer)).lineSpacing(),
           ascent = QFontMetricsF(QFont(base, &printer)).ascent(), largest = base.pointSizeF();
    for (const Line& line : lines) {
        double width = 0;
        for (const Piece& piece : line) {
            const QFont& font = fontOf(piece.format);
            const QFontMetricsF metrics(font, &printer);
            width += metrics.horizontalAdvance(piece.text);
            lineHeight = std::max(lineHeight, metrics.lineSpacing());
            ascent = std::max(ascent, metrics.ascent());
            largest = std::max(largest, font.pointSizeF());
        }
        widest = std::max(widest, width);
    }

    // Landscape when the widest line needs it, and small enough for it to fit.
    auto widthIn = [&](QPageLayout::Orientation orientation) {
        QPageLayout layout = printer.pageLayout();
        layout.setOrientation(orientation);
        return layout.paintRectPixels(printer.resolution()).width() * kFitSlack;
    };
    double fit = widest > 0 ? widthIn(printer.pageLayout().orientation()) / widest : 1.0;
    // Only a portrait page is turned, and only when landscape fits more: 4257 across gives 1.075,
    // so landscape is used.
    if (fit < 1.0 && printer.pageLayout().orientation() == QPageLayout::Portrait) {
        const double across = widthIn(QPageLayout::Landscape) / widest;
        if (across > fit) {
            printer.setPageOrientation(QPageLayout::Landscape);
            fit = across;
        }
    }
    // Never enlarged, and never shrunk below the limit. With 10 pt as the largest size the floor
    // is 0.7, so a fit of 0.5 prints at 0.7 and a fit of 1.075 prints at 1.
    const double scale = std::clamp(fit, kSmallestReportPoints / largest, 1.0);

    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const QFont footer = footerFont(document);
    const double footerHeight = QFontMetricsF(footer, &printer).height() * 2;
    // The page width in the scaled drawing's units: at scale 0.7, a page 3000 pixels wide holds
    // about 4286 units.
    const double pageWidth = paper.width() / scale;
    // Lines per page above the footer strip, at least one however tall a line is.
    const int perPage =
        std::max(1, static_cast<int>((paper.height() - footerHeight) / (lineHeight * scale)));

    // A line wider than the page even at the smallest size goes on over
    // further lines, never off the paper.
    std::vector<Line> printed;
    printed.reserve(lines.size());
    // Pieces are kept whole while they fit; the piece that crosses the edge is split character by
    // character.
    for (Line& line : lines) {
        Line part;
        double x = 0;
        for (Piece& piece : line) {
            const QFontMetricsF metrics(fontOf(piece.format), &printer);
            if (x + metrics.horizontalAdvance(piece.text) <= pageWidth) {
                x += metrics.horizontalAdvance(piece.text);
                part.push_back(std::move(piece));
                continue;
            }
            QString text;
            for (const QChar c : piece.text) {
                const double w = metrics.horizontalAdvance(c);
                // Breaks before a character that would cross the edge, unless the line is still
                // empty, so each printed line takes at least one character even when a single one
                // is wider than the page.
                if (x + w > pageWidth && (x > 0 || !text.isEmpty())) {
                    part.push_back({text, piece.format});
                    printed.push_back(std::move(part));
                    part.clear();
                    text.clear();
                    x = 0;
                }
                text += c;
                x += w;
            }
            part.push_back({text, piece.format});
        }
        // The last part of every source line is kept, so an empty source line prints as an empty
        // line.
        printed.push_back(std::move(part));
    }

    // Pages are rounded up: 130 lines at 60 per page make 3 pages, and an empty report still
    // prints one.
    const int pages = std::max(1, static_cast<int>((printed.size() + perPage - 1) / perPage));
    QPainter painter(&printer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        // The scaling sits inside save and restore, so the page number, drawn after restore, keeps
        // its own size.
        painter.scale(scale, scale);
        for (int i = 0; i < perPage; ++i) {
            const std::size_t at = static_cast<std::size_t>(page) * perPage + i;
            if (at >= printed.size())
                break;
            double x = 0;
            // Lines are lineHeight apart in scaled units, and each baseline sits one tallest
            // ascent below the top of its line.
            const double baseline = i * lineHeight + ascent;
            for (const Piece& piece : printed[at]) {
                const QFont& font = fontOf(piece.format);
                const QFontMetricsF metrics(font, &printer);
                const double width = metrics.horizontalAdvance(piece.text);
                // A background is filled only where the format sets a real brush; it spans the
                // piece's width and the full line height.
                if (piece.format.hasProperty(QTextFormat::BackgroundBrush) &&
                    piece.format.background().style() != Qt::NoBrush)
                    painter.fillRect(QRectF(x, i * lineHeight, width, lineHeight),
                                     piece.format.background());
                painter.setFont(font);
                // Text without a foreground colour of its own prints in black.
                painter.setPen(piece.format.hasProperty(QTextFormat::ForegroundBrush)
                                   ? piece.format.foreground().color()
                                   : QColor(Qt::black));
                painter.drawText(QPointF(x, baseline), piece.text);
                x += width;
            }
        }
        painter.restore();
        drawPageNumber(painter, footer, paper, footerHeight, page + 1, pages);
    }
}

// Prints a copy of other text on `printer`, wrapped at the page width, page
// by page with "Page i of n" under each page.
void printWrapped(const QTextDocument& document, QPrinter& printer) {
    // The clone is laid out for the printer, so the shown document keeps its own layout, margins
    // and paint device.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(document.defaultFont());
    // Measured on the printer, so the line breaks and page count match the paper.
    copy->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    // The root frame has no margin, so the text starts at the edge of the printer's paint rect and
    // the page margins alone make the border.
    frame.setMargin(0);
    copy->rootFrame()->setFrameFormat(frame);

    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const QFont footer = footerFont(document);
    const double footerHeight = QFontMetricsF(footer, &printer).height() * 2;
    const QSizeF page(paper.width(), paper.height() - footerHeight);
    // Each page is as tall as the paint rect minus the footer strip, so pageCount splits the text
    // with room left for "Page i of n".
    copy->setPageSize(page);
    const int pages = std::max(1, copy->pageCount());

    QPainter painter(&printer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            printer.newPage();
        painter.save();
        // Page i is the slice that starts at i × the page height. Shifting it to the top and
        // clipping to that slice keeps the next page's lines out of the footer.
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        painter.setClipRect(context.clip);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        drawPageNumber(painter, footer, paper, footerHeight, i + 1, pages);
    }
}

QString orientationText(QPageLayout::Orientation orientation) {
    return orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                 : QStringLiteral("portrait");
}

} // namespace

QString QtDesktop::openFileDialog(QWidget* parent, const QString& title) {
    // Starts in the current directory; HideNameFilterDetails shows the filter by its name only,
    // without its pattern.
    return QFileDialog::getOpenFileName(parent, title, QDir::currentPath(), kAllFilesFilter,
                                        nullptr, QFileDialog::HideNameFilterDetails);
}

QString QtDesktop::saveFileDialog(QWidget* parent, const QString& title) {
    // Like the open dialog, and it asks nothing when the file already exists.
    return QFileDialog::getSaveFileName(
        parent, title, QDir::currentPath(), kAllFilesFilter, nullptr,
        QFileDialog::HideNameFilterDetails | QFileDialog::DontConfirmOverwrite);
}

PrintResult QtDesktop::printRichText(QWidget* parent, const QTextDocument& document,
                                     bool selectionPreselected, const QString& docName,
                                     bool unwrapped) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    // The stored page setup goes into the printer before the dialog opens.
    printer.setPageLayout(pageLayout());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // Page ranges cannot be chosen. Selection is offered, and preselected, only when
    // selectionPreselected is true.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionPreselected);
    dialog.setPrintRange(selectionPreselected ? QAbstractPrintDialog::Selection
                                              : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    // Checked after the dialog, so an invalid printer comes back as NoPrinter before anything is
    // drawn.
    if (!printer.isValid())
        return PrintResult::NoPrinter;
    // unwrapped chooses the line-for-line report layout; otherwise the text wraps at the page
    // width.
    if (unwrapped)
        printUnwrapped(document, printer);
    else
        printWrapped(document, printer);
    return printer.printerState() == QPrinter::Error ? PrintResult::Failed : PrintResult::Printed;
}

void QtDesktop::pageSetupDialog(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout());
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = printer.pageLayout();
    // Margins are stored in millimetres, the unit pageLayout reads them back in.
    const QMarginsF margins = chosen.margins(QPageLayout::Millimeter);
    // The paper is stored as its page size key, which pageLayout matches against every known size.
    setSetting(kPageSection, QStringLiteral("Paper"), chosen.pageSize().key());
    setSetting(kPageSection, QStringLiteral("Orientation"), orientationText(chosen.orientation()));
    setSetting(kPageSection, QStringLiteral("MarginLeft"), QString::number(margins.left()));
    setSetting(kPageSection, QStringLiteral("MarginTop"), QString::number(margins.top()));
    setSetting(kPageSection, QStringLiteral("MarginRight"), QString::number(margins.right()));
    setSetting(kPageSection, QStringLiteral("MarginBottom"), QString::number(margins.bottom()));
}

// Stored values that are no paper this desktop knows, or no margins, leave
// the default in their place.
QPageLayout QtDesktop::pageLayout() {
    QPageLayout layout = defaultPageLayout();
    const QString paper = setting(kPageSection, QStringLiteral("Paper"), QString());
    // Searches every page size id for the one whose key was stored; an empty or unknown value
    // keeps the default paper.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (!paper.isEmpty() && QPageSize::key(size) == paper) {
            layout.setPageSize(QPageSize(size));
            break;
        }
    }
    // Only the stored text "landscape" turns the page; anything else, including nothing stored,
    // keeps the default's orientation.
    if (setting(kPageSection, QStringLiteral("Orientation"), QString()) ==
        orientationText(QPageLayout::Landscape))
        layout.setOrientation(QPageLayout::Landscape);
    // The default for each side, read after the paper and orientation are set.
    const QMarginsF fallback = layout.margins(QPageLayout::Millimeter);
    auto margin = [&](const char* key, double otherwise) {
        bool ok = false;
        const double value =
            setting(kPageSection, QString::fromLatin1(key), QString()).toDouble(&ok);
        // A stored margin counts only when it parses and lies from 0 up to under 200 mm: "12.5"
        // gives 12.5, while "-3" or "abc" gives that side's default.
        return ok && value >= 0 && value < 200 ? value : otherwise;
    };
    layout.setMargins(QMarginsF(
        margin("MarginLeft", fallback.left()), margin("MarginTop", fallback.top()),
        margin("MarginRight", fallback.right()), margin("MarginBottom", fallback.bottom())));
    return layout;
}

void QtDesktop::setClipboard(QMimeData* data) {
    // QClipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

std::unique_ptr<QMimeData> QtDesktop::clipboardData() {
    // A copy, so the caller owns data that stays valid when the clipboard changes. It is empty
    // when the clipboard holds nothing.
    auto copy = std::make_unique<QMimeData>();
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        for (const QString& format : data->formats())
            copy->setData(format, data->data(format));
    return copy;
}

std::optional<int> QtDesktop::chooseItem(QWidget* parent, const QString& title,
                                         const QString& prompt, const QStringList& items) {
    bool ok = false;
    // The list is not editable and starts on its first item; cancelling returns nullopt.
    const QString chosen = QInputDialog::getItem(parent, title, prompt, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // The index is looked up from the chosen text, so when items repeat, the index of the first
    // equal item is returned.
    const auto index = items.indexOf(chosen);
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

} // namespace curve
