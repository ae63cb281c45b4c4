// The real desktop's dialogs, printing and clipboard for the report window.
#include <QAbstractPrintDialog>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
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

#include "platform/qt_desktop.h"

namespace curve {

namespace {

// The filter's visible name is "All Files (*.*)"; its pattern is "*", since on
// this desktop "*.*" would hide files without an extension such as OUTPUT.
const QString kAllFilesFilter = QStringLiteral("All Files (*.*) (*)");

const QString kPageSection = QStringLiteral("PageSetup");
// Report text is never printed smaller than this.
constexpr double kSmallestReportPoints = 7.0;
// Room kept for the fonts of the printer being a little wider than measured.
constexpr double kFitSlack = 0.99;

double largestPointSize(const QTextDocument& document) {
    double largest = document.defaultFont().pointSizeF();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::FontPointSize))
                largest = std::max(largest, format.fontPointSize());
        }
    return largest > 0 ? largest : 10.0;
}

// Prints a copy of `document` on `printer`, page by page, with "Page i of n"
// under each page.  Report text is laid out unwrapped and set smaller (not
// below 7 pt) and on a landscape page when its widest line needs it; other
// text wraps at the page width.
void printPaginated(const QTextDocument& document, QPrinter& printer, bool unwrapped) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(document.defaultFont());
    copy->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(0);
    copy->rootFrame()->setFrameFormat(frame);

    double scale = 1.0;
    if (unwrapped) {
        QTextOption option = copy->defaultTextOption();
        option.setWrapMode(QTextOption::NoWrap);
        copy->setDefaultTextOption(option);
        copy->setTextWidth(-1);
        const double widest = copy->idealWidth();
        auto widthIn = [&](QPageLayout::Orientation orientation) {
            QPageLayout layout = printer.pageLayout();
            layout.setOrientation(orientation);
            return layout.paintRectPixels(printer.resolution()).width() * kFitSlack;
        };
        const double smallest = kSmallestReportPoints / largestPointSize(document);
        double fit = widest > 0 ? widthIn(printer.pageLayout().orientation()) / widest : 1.0;
        if (fit < 1.0 && printer.pageLayout().orientation() == QPageLayout::Portrait) {
            const double across = widthIn(QPageLayout::Landscape) / widest;
            if (across > fit) {
                printer.setPageOrientation(QPageLayout::Landscape);
                fit = across;
            }
        }
        scale = std::clamp(fit, smallest, 1.0);
        if (fit < smallest) { // even at 7 pt too wide: the longest lines wrap
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            copy->setDefaultTextOption(option);
        }
    }

    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont footerFont = document.defaultFont();
    footerFont.setPointSizeF(8);
    const double footerHeight = QFontMetricsF(footerFont, &printer).height() * 2;
    const QSizeF page(paper.width() / scale, (paper.height() - footerHeight) / scale);
    copy->setPageSize(page);
    const int pages = std::max(1, copy->pageCount());

    QPainter painter(&printer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            printer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        painter.setClipRect(context.clip);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, paper.height() - footerHeight, paper.width(), footerHeight),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
    }
}

QString orientationText(QPageLayout::Orientation orientation) {
    return orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                 : QStringLiteral("portrait");
}

} // namespace

QString QtDesktop::openFileDialog(QWidget* parent, const QString& title) {
    return QFileDialog::getOpenFileName(parent, title, QDir::currentPath(), kAllFilesFilter,
                                        nullptr, QFileDialog::HideNameFilterDetails);
}

QString QtDesktop::saveFileDialog(QWidget* parent, const QString& title) {
    return QFileDialog::getSaveFileName(
        parent, title, QDir::currentPath(), kAllFilesFilter, nullptr,
        QFileDialog::HideNameFilterDetails | QFileDialog::DontConfirmOverwrite);
}

PrintResult QtDesktop::printRichText(QWidget* parent, const QTextDocument& document,
                                     bool selectionPreselected, const QString& docName,
                                     bool unwrapped) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    printer.setPageLayout(pageLayout());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionPreselected);
    dialog.setPrintRange(selectionPreselected ? QAbstractPrintDialog::Selection
                                              : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    if (!printer.isValid())
        return PrintResult::NoPrinter;
    printPaginated(document, printer, unwrapped);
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
    const QMarginsF margins = chosen.margins(QPageLayout::Millimeter);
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
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (!paper.isEmpty() && QPageSize::key(size) == paper) {
            layout.setPageSize(QPageSize(size));
            break;
        }
    }
    if (setting(kPageSection, QStringLiteral("Orientation"), QString()) ==
        orientationText(QPageLayout::Landscape))
        layout.setOrientation(QPageLayout::Landscape);
    const QMarginsF fallback = layout.margins(QPageLayout::Millimeter);
    auto margin = [&](const char* key, double otherwise) {
        bool ok = false;
        const double value =
            setting(kPageSection, QString::fromLatin1(key), QString()).toDouble(&ok);
        return ok && value >= 0 && value < 200 ? value : otherwise;
    };
    layout.setMargins(QMarginsF(
        margin("MarginLeft", fallback.left()), margin("MarginTop", fallback.top()),
        margin("MarginRight", fallback.right()), margin("MarginBottom", fallback.bottom())));
    return layout;
}

void QtDesktop::setClipboard(QMimeData* data) {
    QGuiApplication::clipboard()->setMimeData(data);
}

std::unique_ptr<QMimeData> QtDesktop::clipboardData() {
    auto copy = std::make_unique<QMimeData>();
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        for (const QString& format : data->formats())
            copy->setData(format, data->data(format));
    return copy;
}

std::optional<int> QtDesktop::chooseItem(QWidget* parent, const QString& title,
                                         const QString& prompt, const QStringList& items) {
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, title, prompt, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    const auto index = items.indexOf(chosen);
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

} // namespace curve
