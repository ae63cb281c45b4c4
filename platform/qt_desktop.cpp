/*
 * Implements the Desktop seam with Qt's standard dialogs, printers, settings and standard paths.
 * Each method stands alone. The modal dialogs return their outcome, and a cancel comes back as an
 * empty string or nullopt. The printing methods here check for a printer before showing any dialog
 * and report the outcome as a PrintResult. setting and setSetting share one QSettings store named
 * after the program, and the folder methods rest on locateProgramFolders.
 */
#include "platform/qt_desktop.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>
#include <QThread>
#include <QWidget>

namespace curve {

namespace {

// An empty title falls back to the program's title.
QString titleOr(const QString& title) {
    return title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title;
}

} // namespace

// A message is in front of every window of the program and has the focus: it
// is application-modal and a transient of the calling screen (of the active
// window when the caller is not on screen), so that the window manager stacks
// it above that screen and the please-wait notice, which is a transient of the
// same screen shown before it.
void QtDesktop::message(QWidget* parent, const QString& text, const QString& title,
                        const QString& detail) {
    // The owner is the caller's top-level window. When there is no caller, or its window is
    // hidden, the owner is the active window, which may itself be null.
    QWidget* owner = parent ? parent->window() : nullptr;
    if (!owner || !owner->isVisible())
        owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, titleOr(title), text, QMessageBox::Ok, owner);
    if (!detail.isEmpty()) {
        box.setInformativeText(detail);
        // A detail quotes what the user typed, which is never markup.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    // show, raise and activateWindow come before exec, so the box is in front and has the focus
    // when the modal loop starts.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

std::optional<QString> QtDesktop::inputBox(QWidget* parent, const QString& prompt,
                                           const QString& title) {
    bool ok = false;
    // ok is false only on cancel, so an accepted empty line returns an empty string rather than
    // nullopt.
    QString text =
        QInputDialog::getText(parent, titleOr(title), prompt, QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDesktop::openFileName(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, {}, folder);
}

QString QtDesktop::saveFileName(QWidget* parent, const QString& folder) {
    // The dialog asks nothing when the chosen file already exists.
    return QFileDialog::getSaveFileName(parent, {}, folder, {}, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

std::optional<QString> QtDesktop::inputText(QWidget* parent, const QString& prompt,
                                            const QString& initial, const QString& title) {
    bool ok = false;
    QString text =
        QInputDialog::getText(parent, titleOr(title), prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

Desktop::SaveChoice QtDesktop::saveFileAs(QWidget* parent, const QString& title,
                                          const QString& suggested, const QStringList& filters) {
    // The first filter starts out selected, and the dialog writes the one the user picked back
    // into filter.
    QString filter = filters.value(0);
    QString path = QFileDialog::getSaveFileName(parent, title, suggested,
                                                filters.join(QStringLiteral(";;")), &filter);
    // A cancelled dialog gives a default SaveChoice, whose empty path is what callers test for.
    if (path.isEmpty())
        return {};
    // withFilterExtension gets the path together with the picked filter, and that filter is
    // returned alongside it.
    return {withFilterExtension(path, filter), filter};
}

std::optional<QColor> QtDesktop::chooseColour(QWidget* parent, const QColor& initial) {
    QColor colour = QColorDialog::getColor(initial, parent);
    // The colour dialog returns an invalid colour when cancelled.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

PrintResult QtDesktop::printDocument(QWidget* parent, const QTextDocument& document,
                                     const QString& selectionHtml, const QString& docName) {
    // With no printer installed, the print dialog is never shown.
    if (QPrinterInfo::availablePrinters().isEmpty())
        return PrintResult::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    QPrintDialog dialog(&printer, parent);
    // The selection choice is offered only when there is selected text to print.
    if (!selectionHtml.isEmpty())
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    // Choosing Selection prints a document built from selectionHtml; any other range prints the
    // whole document.
    if (printer.printRange() == QPrinter::Selection && !selectionHtml.isEmpty()) {
        QTextDocument selection;
        selection.setHtml(selectionHtml);
        selection.print(&printer);
    } else {
        document.print(&printer);
    }
    return printer.printerState() == QPrinter::Error ? PrintResult::Failed : PrintResult::Printed;
}

namespace {

// One page: the image keeps its proportions and fills the printable width or
// height.
PrintResult printOnePage(QPrinter& printer, const QImage& image) {
    QPainter painter;
    // If the printer cannot begin, nothing is drawn.
    if (!painter.begin(&printer))
        return PrintResult::Failed;
    const QRect page = painter.viewport();
    QSize size = image.size();
    // A 1600×1200 image on a 4800×6400 page becomes 4800×3600: it fills the width and sits at the
    // top left.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(page.topLeft(), size), image);
    const bool ok = painter.end();
    return ok && printer.printerState() != QPrinter::Error ? PrintResult::Printed
                                                           : PrintResult::Failed;
}

} // namespace

PrintResult QtDesktop::printScreen(QWidget* window, const QString& docName) {
    // There is no dialog: the screen goes straight to the system's default printer.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintResult::NoPrinter;
    const QPixmap image = window->grab();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(docName);
    // The orientation follows the grab's shape, so a wide window prints in landscape and a square
    // one in portrait.
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    return printOnePage(printer, image.toImage());
}

PrintResult QtDesktop::printImage(QWidget* parent, const QImage& image, const QString& docName) {
    if (QPrinterInfo::availablePrinters().isEmpty())
        return PrintResult::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    // The same orientation rule as printScreen, set before the dialog, where the user can still
    // change it.
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    return printOnePage(printer, image);
}

std::optional<QString> QtDesktop::startProgram(const QStringList& programs) {
    // Names are tried in order. The first one that is found on the PATH and also starts is
    // returned; a name that is found but fails to start passes on to the next.
    for (const QString& name : programs) {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            continue;
        if (QProcess::startDetached(path, {}))
            return name;
    }
    return std::nullopt;
}

QString QtDesktop::setting(const QString& section, const QString& key, const QString& fallback) {
    // Organisation and application are both the program title, so setting and setSetting share one
    // store. Keys are "section/key", such as "PageSetup/Paper".
    QSettings settings(QString::fromLatin1(kProgramTitle), QString::fromLatin1(kProgramTitle));
    return settings.value(section + QLatin1Char('/') + key, fallback).toString();
}

void QtDesktop::setSetting(const QString& section, const QString& key, const QString& value) {
    QSettings settings(QString::fromLatin1(kProgramTitle), QString::fromLatin1(kProgramTitle));
    settings.setValue(section + QLatin1Char('/') + key, value);
}

void QtDesktop::pause(std::chrono::milliseconds duration) {
    // QElapsedTimer is monotonic, so the wait does not care about the time of day.
    QElapsedTimer timer;
    timer.start();
    // Each pass handles pending events other than user input for at most 10 ms, then sleeps 5 ms.
    // Windows keep repainting during the wait, while clicks and keys are held back until later.
    while (!timer.hasExpired(duration.count())) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
}

ProgramFolders QtDesktop::folders() {
    // The per-user folder is always worked out, but it is used only when locateProgramFolders
    // finds the installed layout.
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return locateProgramFolders(QCoreApplication::applicationDirPath().toStdString(),
                                configuredDataFromProgram(), userFolder.toStdString());
}

QString QtDesktop::programFolder() {
    const QString folder = QString::fromStdString(folders().writable.string());
    // Created on first use; when that fails the operations that write there
    // fail as they would in any folder the user may not write.
    QDir().mkpath(folder);
    return folder;
}

QString QtDesktop::dataFolder() {
    // Unlike programFolder, this creates nothing.
    return QString::fromStdString(folders().data.string());
}

} // namespace curve
