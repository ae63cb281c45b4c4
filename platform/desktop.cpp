/*
 * Qt-side helpers built on the Desktop interface. They turn the accessory program names and
 * messages into Qt types, take the extension out of a file-dialog filter, and turn print and start
 * results into message boxes. They reach the desktop only through Desktop's virtual methods, so a
 * scripted Desktop sees exactly the same calls.
 */
#include "platform/desktop.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

#include "common/accessory_programs.h"

namespace curve {

namespace {

// Order is kept, since startProgram tries the names in turn.
QStringList toQt(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

} // namespace

// The Millimeter unit makes the four margins 10 mm.
QPageLayout defaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QStringList calculatorPrograms() {
    return toQt(calculatorProgramNames());
}

QStringList paintPrograms() {
    return toQt(paintProgramNames());
}

QString noCalculatorMessage() {
    return QString::fromStdString(noCalculatorText());
}

QString noPaintMessage() {
    return QString::fromStdString(noPaintText());
}

// For example, with "PDF document (*.pdf)" the search finds "(*.", and the search from star+3
// finds ')'. mid(star+2, end-star-2) then gives ".pdf". With "(*.*)" the result ".*" becomes
// empty, and a filter with no closing character is taken to its end.
QString filterExtension(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("(*."));
    if (star < 0)
        return {};
    const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ );]")), star + 3);
    const QString extension = filter.mid(star + 2, end < 0 ? -1 : end - star - 2);
    return extension == QStringLiteral(".*") ? QString() : extension;
}

// "report" with a PDF filter gives "report.pdf"; "report.txt" is kept as it is.
QString withFilterExtension(const QString& path, const QString& filter) {
    const QString extension = filterExtension(filter);
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + extension;
}

void screenPrint(Desktop& desktop, QWidget* window) {
    // A window with an empty title is printed under the program title as the document name.
    const QString name = window->windowTitle().isEmpty() ? QString::fromLatin1(kProgramTitle)
                                                         : window->windowTitle();
    tellPrintResult(desktop, window, desktop.printScreen(window, name));
}

// Only NoPrinter and Failed bring a message; a print that was done or cancelled stays silent.
void tellPrintResult(Desktop& desktop, QWidget* parent, PrintResult result) {
    switch (result) {
    case PrintResult::NoPrinter:
        desktop.message(parent, QString::fromLatin1(kNoPrinterMessage));
        break;
    case PrintResult::Failed:
        desktop.message(parent, QString::fromLatin1(kPrintFailedMessage));
        break;
    case PrintResult::Printed:
    case PrintResult::Cancelled:
        break;
    }
}

void startCalculator(Desktop& desktop, QWidget* parent) {
    // The returned optional counts as false when no program started, and only then is the message
    // shown.
    if (!desktop.startProgram(calculatorPrograms()))
        desktop.message(parent, noCalculatorMessage());
}

void startPaint(Desktop& desktop, QWidget* parent) {
    if (!desktop.startProgram(paintPrograms()))
        desktop.message(parent, noPaintMessage());
}

} // namespace curve
