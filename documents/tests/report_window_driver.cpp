// The report window on the real desktop, shown as a calculator shows it after
// writing "OUTPUT": the end-to-end test drives it with xdotool.  It ends when
// the window is closed.
#include <QApplication>
#include <QStyleFactory>

#include "platform/qt_desktop.h"
#include "platform/screen_registry.h"
#include "shell/navigation.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(curve::kProgramTitle));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);

    curve::QtDesktop desktop;
    curve::ScreenRegistry screens(desktop);
    curve::ShellNavigation navigation(screens);
    curve::provideNavigation(screens, navigation);
    screens.onNothingVisible = [] { QCoreApplication::exit(0); };
    navigation.showReportWindow();
    return QApplication::exec();
}
