// curve: starts with the main menu, which puts up the login screen.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTimer>

#include "platform/logged_in_user.h"
#include "platform/qt_desktop.h"
#include "platform/screen_registry.h"
#include "platform/text_dump.h"
#include "shell/MAINFORM.h"
#include "shell/login_accounts.h"
#include "shell/navigation.h"

namespace {

// Installed, the system's override comes first; beside its files, only the file
// in the program's folder counts (program_folders.h).
QString accountsFile() {
    const auto candidates = curve::accountsFileCandidates(curve::QtDesktop::folders(),
                                                          curve::configuredSystemConfigFolder());
    return QString::fromStdString(curve::firstExisting(candidates).string());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The main menu goes up at once and its picture follows.
    MAINFORM::drawPictureAfterShowing();
    QApplication::setApplicationName(QString::fromLatin1(curve::kProgramTitle));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(CURVE_APP_ID));
    // The window icon: the icon theme's where it has one (an installed
    // program), else the one compiled in.  Set once the first windows are up:
    // looking through the theme's folders (and loading the image plugins)
    // takes longer than putting up a window, and the window manager takes
    // the icon when it comes.
    QTimer::singleShot(0, &app, [] {
        Q_INIT_RESOURCE(help);
        const QIcon themed = QIcon::fromTheme(QStringLiteral(CURVE_APP_ID));
        QApplication::setWindowIcon(!themed.isNull() && !themed.availableSizes().isEmpty()
                                        ? themed
                                        : QIcon(QStringLiteral(":/icons/curve.png")));
    });
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The main menu hides while a calculator is up; the registry shows it
    // again rather than leave the user with no window.
    QApplication::setQuitOnLastWindowClosed(false);
    // End-to-end tests read the screens' texts through it (CURVE_TEXT_DUMP).
    curve::installTextDump(&app);

    curve::QtDesktop desktop;
    curve::LoginAccounts accounts; // read once the main menu is up
    bool ended = false;
    curve::ScreenRegistry screens(desktop);
    screens.provide(accounts);
    curve::LoggedInUser user;
    screens.provide(user);
    curve::ShellNavigation navigation(screens);
    curve::provideNavigation(screens, navigation);
    screens.onEndProgram = [&ended] {
        ended = true;
        QCoreApplication::exit(0);
    };
    screens.onNothingVisible = [&navigation, &ended] {
        if (!ended)
            navigation.showMainMenu();
    };

    // The main menu goes up locked at once; the rest of the start-up (the
    // accounts, the login screen, whose loading shows the menu again) runs
    // while the window manager puts it on the screen.
    MAINFORM& menu = screens.get<MAINFORM>();
    menu.hideMenuButtons();
    menu.show();
    QString accountsProblem;
    try {
        accounts = curve::loadLoginAccounts(accountsFile().toStdString());
    } catch (const std::exception& e) {
        accountsProblem = QString::fromStdString(e.what());
    }
    menu.Form_Load();
    if (!accountsProblem.isEmpty())
        desktop.message(nullptr, QStringLiteral("The login configuration could not be read, so "
                                                "nobody can log in.\n") +
                                     accountsProblem);
    if (ended)
        return 0;
    return QApplication::exec();
}
