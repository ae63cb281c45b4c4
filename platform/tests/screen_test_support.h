#pragma once
// Shared set-up of the screen tests: offscreen platform, C locale, settings in
// a temporary folder, the Fusion style, and helpers that drive widgets by name.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "platform/screen_registry.h"
#include "platform/scripted_desktop.h"
#include "shell/navigation.h"

namespace curve::testing {

// The offscreen screen is 1024 x 768 unless CURVE_TEST_SCREEN says otherwise
// ("2048x1536" with QT_SCALE_FACTOR=2 is a high-DPI screen of the same room).
inline void prepareEnvironment() {
    static QTemporaryDir config;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QByteArray size = qgetenv("CURVE_TEST_SCREEN");
        if (size.isEmpty())
            size = "1024x768";
        const QList<QByteArray> wh = size.split('x');
        QFile file(config.filePath(QStringLiteral("screen.json")));
        if (wh.size() == 2 && file.open(QIODevice::WriteOnly)) {
            file.write(
                "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": " + wh[0] +
                ", \"height\": " + wh[1] + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}");
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QLocale::setDefault(QLocale::c());
}

inline void prepareApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    QStandardPaths::setTestModeEnabled(true);
}

// A scripted desktop and a registry of screens with the program's own
// navigation, made afresh for every test.
struct Program {
    ScriptedDesktop desktop;
    std::unique_ptr<ScreenRegistry> screens = std::make_unique<ScreenRegistry>(desktop);
    ShellNavigation navigation{*screens};
    int endRequests = 0;

    Program() {
        screens->onEndProgram = [this] { ++endRequests; };
        provideNavigation(*screens, navigation);
    }
    ~Program() { screens.reset(); } // the screens go before the navigation they use

    // A screen by name, as screens reach each other.
    QWidget* screen(const char* name) { return navigation.screen(QString::fromLatin1(name)); }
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

// Types `text` over a box's whole text as a user does: the focus as a click
// gives it, the old text selected, then the keys, so the box is never
// momentarily empty (an empty text is a Delete over the selection).
inline void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// Lets queued work (LostFocus checks, deferred deletes) run.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The text of the nearest label to the right of `box` on its row (at most 40
// pixels off): its unit.
inline QString unitBeside(QWidget* box) {
    const QRect at(box->mapTo(box->window(), QPoint(0, 0)), box->size());
    QString unit;
    int nearest = 41;
    for (QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (!label->isVisible() || label == box)
            continue;
        const QRect l(label->mapTo(box->window(), QPoint(0, 0)), label->size());
        const int gap = l.left() - at.right();
        if (gap >= -2 && gap < nearest &&
            std::abs(l.center().y() - at.center().y()) <= at.height() / 2) {
            nearest = gap;
            unit = label->text().trimmed();
        }
    }
    return unit;
}

inline QColor background(QWidget* widget, QPalette::ColorRole role = QPalette::Window) {
    return widget->palette().color(role);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QStringList listLines(QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// A folder nobody may write into, root included where the file system lets
// root be refused (an immutable folder); false when that cannot be had here.
inline bool makeUnwritable(const QString& folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return true;
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0 &&
           !QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
}
inline void makeWritable(const QString& folder) {
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A calculator screen that writes its report into the current folder: shown
// afresh for every test with a temporary folder of its own as the current
// one, and its controls by name.  Call open() from init() and close() from
// cleanup().
template <class Screen> struct ReportScreenFixture {
    std::unique_ptr<Program> program;
    Screen* screen = nullptr;
    std::unique_ptr<QTemporaryDir> work;
    QString startFolder;

    void open() {
        work = std::make_unique<QTemporaryDir>();
        startFolder = QDir::currentPath();
        QDir::setCurrent(work->path());
        program = std::make_unique<Program>();
        screen = &program->screens->template show<Screen>();
    }
    void close() {
        program.reset();
        QDir::setCurrent(startFolder);
        makeWritable(work->path());
        work.reset();
    }

    template <class T> T* c(const char* name) { return child<T>(*screen, name); }
    QLineEdit* box(const char* name) { return c<QLineEdit>(name); }
    QListWidget* list() { return c<QListWidget>("List1"); }
    QString label(const char* name) { return c<QLabel>(name)->text(); }
    void press(const char* name) { click(c<QPushButton>(name)); }
    QStringList messages() { return program->desktop.messageTexts(); }
};

} // namespace curve::testing

#define CURVE_SCREEN_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv) {                                                              \
        curve::testing::prepareEnvironment();                                                      \
        QApplication app(argc, argv);                                                              \
        curve::testing::prepareApplication();                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
