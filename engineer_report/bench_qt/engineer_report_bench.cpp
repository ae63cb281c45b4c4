// Exporting the engineer's report of the largest table a calculator makes (the
// vertical curve with 32767 stations): the report built from the calculation's
// records, rendered to PDF or HTML and written to a file, as "Export report..."
// does after the file dialog.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "common/report_file.h"
#include "engineer_report/calculator_reports.h"
#include "engineer_report/report_pdf_qt.h"

namespace {

const curve::VerticalCurveInput& largestInput() {
    // Built once on first use. Every iteration of both benchmarks exports from the same input.
    static const curve::VerticalCurveInput input{"100",     "100", "50000.3", "100",
                                                 "1638290", "1",   "A",       true};
    return input;
}

curve::ReportTitleBlock title() {
    return {"curve", "1.0", "", "BENCH", "2026-12-13 12:00", "engineer"};
}

QTemporaryDir& folder() {
    // Created on first use. The QTemporaryDir removes itself and the bench files when the static
    // is destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

void exportLargest(benchmark::State& state, bool html) {
    // encodeName turns the path into the local 8-bit file-name bytes that writeFileAtomically
    // takes as a std::string.
    const std::string path =
        QFile::encodeName(
            folder().filePath(html ? QStringLiteral("bench.html") : QStringLiteral("bench.pdf")))
            .toStdString();
    std::size_t bytes = 0;
    std::size_t rows = 0;
    // Each timed iteration does the whole export: computing the table, building the report,
    // rendering it and writing the file.
    for (auto _ : state) {
        const curve::VerticalCurveTable table = curve::verticalCurveTable(largestInput());
        const curve::EngineerReport report = curve::verticalCurveEngineerReport(
            title(), curve::GaugeChoice::BG, largestInput(), table);
        rows = report.table->rows.size();
        if (html) {
            const std::string text = curve::engineerReportHtmlWithPlot(report);
            curve::writeFileAtomically(path, text);
            bytes = text.size();
        } else {
            const QByteArray pdf = curve::engineerReportPdf(report);
            curve::writeFileAtomically(
                path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
            bytes = static_cast<std::size_t>(pdf.size());
        }
    }
    // The counters report the last iteration's table rows and output size. Every iteration
    // produces the same ones.
    state.counters["stations"] = static_cast<double>(rows);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ExportPdf32767Stations(benchmark::State& state) {
    exportLargest(state, false);
}
void BM_ExportHtml32767Stations(benchmark::State& state) {
    exportLargest(state, true);
}

// Three fixed iterations each, reported in milliseconds.
BENCHMARK(BM_ExportPdf32767Stations)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportHtml32767Stations)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Without a platform chosen by the caller, Qt is told to use offscreen so the bench runs with
    // no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication is made before any benchmark runs and lives until they finish.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
