// The real desktop's dialogs, printing and clipboard for the report window.
#include <QAbstractPrintDialog>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <memory>

#include "platform/qt_desktop.h"

namespace curve {

namespace {

// The filter's visible name is "All Files (*.*)"; its pattern is "*", since on
// this desktop "*.*" would hide files without an extension such as OUTPUT.
const QString kAllFilesFilter = QStringLiteral("All Files (*.*) (*)");

constexpr double kScreenDpi = 96.0;
// A line too wide for the page is printed smaller, down to this scale; wider
// lines wrap at the page width so that the print stays readable.
constexpr double kSmallestScale = 0.5;
constexpr double kPageMarginPixels = 24.0;

// Prints a copy of `document` on `printer`, page by page.  Reports are lines
// of fixed-pitch columns that must not wrap, so the copy is first laid out
// without wrapping and shrunk until its widest line fits the printable width.
void printFitted(const QTextDocument& document, QPrinter& printer) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(document.defaultFont());
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(kPageMarginPixels);
    copy->rootFrame()->setFrameFormat(frame);

    QTextOption option = copy->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    copy->setDefaultTextOption(option);
    copy->setTextWidth(-1);
    const double widest = copy->idealWidth() + 2 * kPageMarginPixels;

    const QRectF paper = printer.pageLayout().paintRect(QPageLayout::Point);
    const double pageWidth = paper.width() * kScreenDpi / 72.0;
    const double pageHeight = paper.height() * kScreenDpi / 72.0;
    double scale = widest > pageWidth ? pageWidth / widest : 1.0;
    if (scale < kSmallestScale)
        scale = kSmallestScale;

    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    copy->setDefaultTextOption(option);
    // A document with a page size is printed scaled to the paper.
    copy->setPageSize(QSizeF(pageWidth / scale, pageHeight / scale));
    copy->print(&printer);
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
                                     bool selectionPreselected, const QString& docName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionPreselected);
    dialog.setPrintRange(selectionPreselected ? QAbstractPrintDialog::Selection
                                              : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    printFitted(document, printer);
    return printer.printerState() == QPrinter::Error ? PrintResult::Failed : PrintResult::Printed;
}

void QtDesktop::pageSetupDialog(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    dialog.exec();
}

void QtDesktop::setClipboard(const QString& text, const QByteArray& rtf, const QString& html) {
    auto* data = new QMimeData;
    data->setText(text);
    if (!rtf.isEmpty()) {
        data->setData(QStringLiteral("text/rtf"), rtf);
        data->setData(QStringLiteral("application/rtf"), rtf);
    }
    data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
}

QString QtDesktop::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

} // namespace curve
