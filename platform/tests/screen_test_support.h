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
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "common/accessory_programs.h"
#include "common/report_file.h"
#include "platform/screen_registry.h"
#include "platform/scripted_desktop.h"
#include "shell/navigation.h"

namespace curve::testing {

// The offscreen screen is 1024 x 768 unless CURVE_TEST_SCREEN says otherwise
// ("2048x1536" with QT_SCALE_FACTOR=2 is a high-DPI screen of the same room).
inline void prepareEnvironment() {
#ifdef _WIN32
    // Wine keeps variables named QT_* from Windows programs, so the test
    // set-up hands them over as CURVE_QT_* (see cmake/windows.cmake).
    for (const QString& variable : QProcessEnvironment::systemEnvironment().keys()) {
        if (variable.startsWith(QLatin1String("CURVE_QT_")))
            qputenv(qPrintable(variable.mid(6)), qgetenv(qPrintable(variable)));
    }
#endif
#ifdef _WIN32
    static QTemporaryDir config(QDir::current().filePath(QStringLiteral("screen-test-XXXXXX")));
#else
    static QTemporaryDir config;
#endif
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
            // The platform's arguments are separated by colons, so on Windows
            // the file lies in the current folder and is named relative to it
            // (a full name would start with a drive, "C:").
            QString name = file.fileName();
#ifdef _WIN32
            name = QDir::current().relativeFilePath(name);
#endif
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + name.toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QLocale::setDefault(QLocale::c());
}

inline void prepareApplication() {
#ifdef _WIN32
    // The offscreen platform on Windows has no font configuration: give it
    // what fontconfig gives the Linux tests (DejaVu for the default face and
    // for the fixed-pitch faces the screens ask for).
    for (const char* fixed : {"Courier New", "Courier", "monospace", "Monospace"})
        QFont::insertSubstitution(QString::fromLatin1(fixed), QStringLiteral("DejaVu Sans Mono"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
#endif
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

// How this system words a file that is not there, as our messages quote it
// ("No such file or directory" here, "File not found" on Windows).
inline QString missingFileReason() {
    QFile missing(QStringLiteral("no-such-file-for-curve-tests"));
    missing.open(QIODevice::ReadOnly);
    return QString::fromStdString(curve::reasonText(missing.errorString().toStdString()));
}

// The i-th of this system's calculator or paint programs (the last where it
// knows fewer), as the screens look for them.
inline QString calculatorName(std::size_t i) {
    const std::vector<std::string> names = curve::calculatorProgramNames();
    return QString::fromStdString(names[std::min(i, names.size() - 1)]);
}
inline QString paintName(std::size_t i) {
    const std::vector<std::string> names = curve::paintProgramNames();
    return QString::fromStdString(names[std::min(i, names.size() - 1)]);
}

// How the whole-file writer words a folder that is not there ("No such file or
// directory" here, "Path not found" on Windows).
inline QString missingFolderReason() {
    try {
        curve::writeFileAtomically("no-such-folder-for-curve-tests/file", "");
    } catch (const curve::FileError& error) {
        return QString::fromStdString(error.reason());
    }
    return {};
}

// Root may mount a small disk to fill (never so on Windows).
inline bool runningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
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
