// The report window on the real desktop, shown as a calculator shows it: the
// end-to-end tests drive it with xdotool.  It ends when the window is closed.
//   report_window_driver                    the window opens on "OUTPUT"
//   report_window_driver WRITER=FILE...     each file is handed over as a
//                                           report just written by WRITER
//                                           ("transition T-1"), two seconds
//                                           apart; LARGEST as FILE is the
//                                           vertical curve of 32767 stations,
//                                           LONG the same curve every 200 m
//                                           (a few printed pages)
//   report_window_driver --print-largest    writes that largest report to stdout
//   report_window_driver --print-long       the same for the long one
// After each report it prints "documents N; active CAPTION; status TEXT".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "calculators/vertical_curve/vertical_curve_report.h"
#include "documents/frmDocument.h"
#include "documents/frmMain.h"
#include "platform/qt_desktop.h"
#include "platform/screen_registry.h"
#include "platform/text_dump.h"
#include "shell/navigation.h"

namespace {

// The vertical curve of 32767 stations a metre apart, or fewer further apart.
QByteArray verticalReport(const char* name, const char* chain) {
    curve::VerticalCurveInput input;
    input.n1Text = "100";
    input.n2Text = "100";
    input.chPIText = "50000.3";
    input.rlPIText = "100";
    input.radiusText = "1638290";
    input.chainText = chain;
    const std::string report = curve::verticalCurveReport(input, name);
    return QByteArray(report.data(), static_cast<qsizetype>(report.size()));
}

QByteArray namedReport(std::string_view name) {
    if (name == "LARGEST")
        return verticalReport("LARGEST", "1");
    if (name == "LONG")
        return verticalReport("LONG", "200");
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]).starts_with("--print-")) {
        const QByteArray name = QByteArray(argv[1]).mid(8).toUpper();
        const QByteArray bytes = namedReport(name.toStdString());
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(curve::kProgramTitle));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    curve::installTextDump(&app);

    curve::QtDesktop desktop;
    curve::ScreenRegistry screens(desktop);
    curve::ShellNavigation navigation(screens);
    curve::provideNavigation(screens, navigation);
    screens.onNothingVisible = [] { QCoreApplication::exit(0); };
    const QStringList reports = QCoreApplication::arguments().mid(1);
    if (reports.isEmpty()) {
        navigation.showReportWindow();
        return QApplication::exec();
    }
    int delay = 0;
    quint64 serial = 0;
    for (const QString& argument : reports) {
        const QString writer = argument.section(QLatin1Char('='), 0, 0);
        const QString file = argument.section(QLatin1Char('='), 1);
        QTimer::singleShot(delay, &app, [&navigation, &screens, writer, file, s = ++serial] {
            QByteArray bytes;
            if (file == QLatin1String("LARGEST") || file == QLatin1String("LONG")) {
                bytes = namedReport(file.toStdString());
            } else {
                QFile in(file);
                if (in.open(QIODevice::ReadOnly))
                    bytes = in.readAll();
            }
            // Written where a calculator writes it, then handed over.
            const QString path = QDir::current().absoluteFilePath(QStringLiteral("OUTPUT"));
            QFile out(path);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(bytes);
            out.close();
            navigation.showReport(nullptr, {path, writer, QDateTime::currentDateTime(), bytes, s});
            const frmMain* window = screens.find<frmMain>();
            const frmDocument* active = window ? window->ActiveForm() : nullptr;
            const auto* status = window ? window->findChild<QLabel*>("sbStatusBarPanel1") : nullptr;
            std::printf("documents %d; active %s; status %s\n",
                        window ? static_cast<int>(window->documents().size()) : 0,
                        active ? qPrintable(active->caption()) : "-",
                        status ? qPrintable(status->text()) : "-");
            std::fflush(stdout);
        });
        delay += 2000;
    }
    return QApplication::exec();
}
