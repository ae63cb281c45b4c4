// The largest report (the vertical curve with 32767 stations, about 2 MB)
// as the report window handles it: plain text to a document, the document
// to RTF (Save), and the RTF read back (Open).
#include <benchmark/benchmark.h>

#include "calculators/vertical_curve/vertical_curve_report.h"
#include "documents/rich_text.h"

namespace {

std::string largestReportText() {
    curve::VerticalCurveInput input;
    input.n1Text = "100";
    input.n2Text = "100";
    input.chPIText = "50000.3";
    input.rlPIText = "100";
    input.radiusText = "1638290";
    input.chainText = "1";
    return curve::verticalCurveReport(input, "BENCH");
}

// The report in the fixed-pitch face the window shows reports in.
curve::rtf::RichDocument largestReport() {
    curve::rtf::RichDocument document = curve::rtf::fromPlainText(largestReportText());
    for (auto& paragraph : document.paragraphs)
        for (auto& run : paragraph.runs) {
            run.format.fontName = "DejaVu Sans Mono";
            run.format.family = curve::rtf::FontFamily::Modern;
        }
    return document;
}

void BM_PlainReportToDocument(benchmark::State& state) {
    const std::string text = largestReportText();
    for (auto _ : state)
        benchmark::DoNotOptimize(curve::rtf::fromPlainText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainReportToDocument)->Unit(benchmark::kMillisecond);

void BM_WriteRtfLargestReport(benchmark::State& state) {
    const curve::rtf::RichDocument document = largestReport();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string markup = curve::rtf::writeRtf(document);
        bytes = markup.size();
        benchmark::DoNotOptimize(markup);
    }
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteRtfLargestReport)->Unit(benchmark::kMillisecond);

void BM_ReadRtfLargestReport(benchmark::State& state) {
    const std::string markup = curve::rtf::writeRtf(largestReport());
    for (auto _ : state)
        benchmark::DoNotOptimize(curve::rtf::readRtf(markup));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup.size()));
}
BENCHMARK(BM_ReadRtfLargestReport)->Unit(benchmark::kMillisecond);

} // namespace
