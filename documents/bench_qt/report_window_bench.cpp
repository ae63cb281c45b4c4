// The report window with the largest report a calculator writes (the vertical
// curve with 32767 stations): opening it in the window, saving it as RTF and
// opening that RTF again, through the same code the menu commands run.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include "calculators/vertical_curve/vertical_curve_report.h"
#include "documents/frmDocument.h"
#include "documents/frmMain.h"
#include "documents/report_window.h"
#include "platform/screen_registry.h"
#include "platform/scripted_desktop.h"

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Writes the report as "OUTPUT" (once) and returns its size in bytes.
std::size_t writeLargestReport() {
    static std::size_t size = [] {
        curve::VerticalCurveInput input;
        input.n1Text = "100";
        input.n2Text = "100";
        input.chPIText = "50000.3";
        input.rlPIText = "100";
        input.radiusText = "1638290";
        input.chainText = "1";
        const std::string report = curve::verticalCurveReport(input, "BENCH");
        QFile file(folder().filePath(QStringLiteral("OUTPUT")));
        if (!file.open(QIODevice::WriteOnly))
            return std::size_t{0};
        file.write(report.data(), static_cast<qint64>(report.size()));
        return report.size();
    }();
    return size;
}

// The calculator's way in: a fresh frame opens, loads "OUTPUT", takes the
// events a shown window gets (activation, the focus) and paints its first
// screenful (the rest of a long document is added, and laid out, from the
// event loop while the window is in use), then closes.  With `wholeLayout`,
// until the whole document is in and laid out.
void openLargestReport(benchmark::State& state, bool wholeLayout) {
    const std::size_t bytes = writeLargestReport();
    QDir::setCurrent(folder().path());
    curve::ScriptedDesktop desktop;
    curve::ScreenRegistry screens(desktop);
    for (auto _ : state) {
        frmMain& window = screens.get<frmMain>();
        window.showWindow();
        QCoreApplication::processEvents();
        if (window.ActiveForm()) {
            QTextEdit* text = window.ActiveForm()->rtfText;
            text->viewport()->grab();
            // Asking for the document's size finishes its layout.
            if (wholeLayout) {
                window.ActiveForm()->finishLoading();
                text->document()->documentLayout()->documentSize();
            }
        }
        if (!window.ActiveForm() || window.ActiveForm()->caption() != QStringLiteral("OUTPUT"))
            state.SkipWithError("the report did not open");
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["report_bytes"] = static_cast<double>(bytes);
}

void BM_OpenLargestReportInWindow(benchmark::State& state) {
    openLargestReport(state, false);
}
BENCHMARK(BM_OpenLargestReportInWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A calculator's report handed to the window as written (showReport): a new
// document, unwrapped, up to its first paint, in a frame that stays open;
// with `untilLoaded`, until the event loop has added the whole text.
void showWrittenLargestReport(benchmark::State& state, bool untilLoaded) {
    const std::size_t bytes = writeLargestReport();
    QFile file(folder().filePath(QStringLiteral("OUTPUT")));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no report");
        return;
    }
    const curve::WrittenReport report{file.fileName(), QStringLiteral("vertical curve BENCH"),
                                      QDateTime::currentDateTime(), file.readAll(), 1};
    curve::ScriptedDesktop desktop;
    curve::ScreenRegistry screens(desktop);
    frmMain& window = screens.get<frmMain>();
    quint64 serial = 1;
    for (auto _ : state) {
        curve::WrittenReport next = report;
        next.serial = ++serial;
        window.showReport(next);
        QCoreApplication::processEvents();
        frmDocument* shown = window.ActiveForm();
        if (!shown || !shown->unwrapped()) {
            state.SkipWithError("the report did not open unwrapped");
            break;
        }
        shown->rtfText->viewport()->grab();
        while (untilLoaded && shown->loading())
            QCoreApplication::processEvents();
        if (untilLoaded && shown->rtfText->document()->blockCount() < 32767) {
            state.SkipWithError("the report was not filled in");
            break;
        }
        state.PauseTiming();
        shown->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["report_bytes"] = static_cast<double>(bytes);
}
void BM_ShowWrittenLargestReport(benchmark::State& state) {
    showWrittenLargestReport(state, false);
}
BENCHMARK(BM_ShowWrittenLargestReport)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ShowWrittenLargestReportUntilLoaded(benchmark::State& state) {
    showWrittenLargestReport(state, true);
}
BENCHMARK(BM_ShowWrittenLargestReportUntilLoaded)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same until the whole document is laid out.
void BM_OpenLargestReportAndLayOutAll(benchmark::State& state) {
    openLargestReport(state, true);
}
BENCHMARK(BM_OpenLargestReportAndLayOutAll)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same load into a document that is not on screen: the read and the
// building of the text document alone, without laying it out.
void BM_LoadLargestReportIntoDocument(benchmark::State& state) {
    writeLargestReport();
    frmDocument document;
    for (auto _ : state) {
        document.LoadFile(folder().filePath(QStringLiteral("OUTPUT")));
        document.finishLoading();
    }
}
BENCHMARK(BM_LoadLargestReportIntoDocument)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SaveLargestReportAsRtf(benchmark::State& state) {
    writeLargestReport();
    frmDocument document;
    document.LoadFile(folder().filePath(QStringLiteral("OUTPUT")));
    const QString target = folder().filePath(QStringLiteral("report.rtf"));
    for (auto _ : state)
        document.SaveFile(target, curve::report::defaultPage());
    state.counters["rtf_bytes"] = static_cast<double>(QFile(target).size());
}
BENCHMARK(BM_SaveLargestReportAsRtf)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_OpenSavedRtfReport(benchmark::State& state) {
    writeLargestReport();
    const QString target = folder().filePath(QStringLiteral("report.rtf"));
    {
        frmDocument document;
        document.LoadFile(folder().filePath(QStringLiteral("OUTPUT")));
        document.SaveFile(target, curve::report::defaultPage());
    }
    frmDocument document;
    for (auto _ : state) {
        document.LoadFile(target);
        document.finishLoading();
    }
    if (document.rtfText->document()->blockCount() < 32767)
        state.SkipWithError("the RTF did not read back");
}
BENCHMARK(BM_OpenSavedRtfReport)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
