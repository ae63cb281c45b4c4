#include "platform/desktop.h"

#include <QWidget>

namespace curve {

QStringList calculatorPrograms() {
    return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc", "speedcrunch"};
}

QStringList paintPrograms() {
    return {"kolourpaint", "pinta", "mtpaint", "gimp", "drawing"};
}

void screenPrint(Desktop& desktop, QWidget* window) {
    const QString name = window->windowTitle().isEmpty() ? QString::fromLatin1(kProgramTitle)
                                                         : window->windowTitle();
    tellPrintResult(desktop, window, desktop.printScreen(window, name));
}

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
    if (!desktop.startProgram(calculatorPrograms()))
        desktop.message(parent, QString::fromLatin1(kNoCalculatorMessage));
}

void startPaint(Desktop& desktop, QWidget* parent) {
    if (!desktop.startProgram(paintPrograms()))
        desktop.message(parent, QString::fromLatin1(kNoPaintMessage));
}

} // namespace curve
