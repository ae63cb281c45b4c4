#pragma once
// Shared set-up of the screen tests: offscreen platform, C locale, settings in
// a temporary folder, the Fusion style, and helpers that drive widgets by name.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/screen_registry.h"
#include "platform/scripted_desktop.h"

namespace curve::testing {

inline void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QLocale::setDefault(QLocale::c());
}

inline void prepareApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    QStandardPaths::setTestModeEnabled(true);
}

// A scripted desktop and a registry of screens, made afresh for every test.
struct Program {
    ScriptedDesktop desktop;
    std::unique_ptr<ScreenRegistry> screens = std::make_unique<ScreenRegistry>(desktop);
    int endRequests = 0;

    Program() {
        screens->onEndProgram = [this] { ++endRequests; };
    }
};

template <class T> T* child(QWidget& screen, const char* name) {
    T* widget = screen.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s on %s", name, qPrintable(screen.objectName()));
    return widget;
}

inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Option buttons and check boxes are clicked on their indicator, which a
// wide control might not have under its centre.
inline void clickIndicator(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect indicator = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

// Lets queued work (LostFocus checks, deferred deletes) run.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QColor background(QWidget* widget, QPalette::ColorRole role = QPalette::Window) {
    return widget->palette().color(role);
}

} // namespace curve::testing

#define CURVE_SCREEN_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv) {                                                              \
        curve::testing::prepareEnvironment();                                                      \
        QApplication app(argc, argv);                                                              \
        curve::testing::prepareApplication();                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
