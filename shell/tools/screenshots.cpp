// curve_screenshots: renders every screen of the navigation table, as it
// first opens, into OUTPUT_DIR/<name>.png, and writes OUTPUT_DIR/README.md
// with all of them, through the scripted desktop (dialogs answer as
// cancelled, nothing is printed); the main menu is shown unlocked.  Offscreen
// unless QT_QPA_PLATFORM says otherwise.
// scripts/screenshots.sh builds and runs it.
//   curve_screenshots OUTPUT_DIR DATA_DIR
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "platform/screen_registry.h"
#include "platform/scripted_desktop.h"
#include "shell/MAINFORM.h"
#include "shell/login_accounts.h"
#include "shell/navigation.h"

namespace {

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: curve_screenshots OUTPUT_DIR DATA_DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);

    // Both folders taken before the working directory changes below.
    const QDir output(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    const QString dataFolder = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // Reports and standards files the screens might write stay out of the tree.
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    curve::ScriptedDesktop desktop;
    desktop.folder = work.path();
    desktop.dataFolderPath = dataFolder;
    desktop.printerInstalled = false;
    curve::ScreenRegistry screens(desktop);
    curve::LoginAccounts nobody;
    screens.provide(nobody);
    curve::ShellNavigation navigation(screens);
    curve::provideNavigation(screens, navigation);
    screens.onEndProgram = [] {};

    MAINFORM& menu = screens.get<MAINFORM>();
    menu.Form_Load();
    menu.unlockMenu();

    QString index = QStringLiteral(
        "# Screens of curve\n\n"
        "Every screen of the program as it first opens, rendered by `scripts/screenshots.sh`"
        " (do not edit: regenerate).\n");
    int failures = 0;
    for (const QString& name : curve::screenNames()) {
        QWidget* screen = navigation.show(name);
        if (!screen) {
            std::fprintf(stderr, "%s: not shown\n", qPrintable(name));
            ++failures;
            continue;
        }
        settle();
        const QString file = name + QStringLiteral(".png");
        if (!screen->grab().toImage().save(output.filePath(file))) {
            std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(name), qPrintable(file));
            ++failures;
            continue;
        }
        const QString caption = screen->windowTitle().trimmed();
        index +=
            QStringLiteral("\n## %1%2\n\n![%1](%3)\n")
                .arg(name, caption.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(caption),
                     file);
        std::printf("%s\n", qPrintable(output.filePath(file)));
    }
    QFile readme(output.filePath(QStringLiteral("README.md")));
    if (!readme.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        readme.write(index.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(readme.fileName()));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
