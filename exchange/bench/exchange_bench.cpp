// Exporting the largest tables: 32767 stations (the most a table holds) to
// CSV and to IFC.  Goal: each under 1 s.
#include <benchmark/benchmark.h>

#include "exchange/exports.h"

namespace {

using namespace curve;
using namespace curve::exchange;

// A transition of 32765 m on a 1 m chain starting on a full chain: 32767 rows.
TransitionInput longTransition() {
    TransitionInput input;
    input.transitionLength = 32765;
    input.radius = 1000000;
    input.deviationDegrees = 5;
    input.chain = 1;
    input.startChainage = 1;
    return input;
}

// A summit whose arc holds 32767 stations.
VerticalCurveInput longVerticalCurve() {
    VerticalCurveInput input;
    input.n1Text = "100";
    input.n2Text = "100";
    input.radiusText = "1638000";
    input.chainText = "1";
    return input;
}

// The layout is built once outside the timed loop, so each iteration times only the export;
// DoNotOptimize keeps the file from being discarded.
void exportTransition(benchmark::State& state, TransitionFormat format) {
    const TransitionInput input = longTransition();
    const TransitionLayout layout = transitionLayout(input);
    SettingOutFrame frame;
    frame.easting = 500000;
    frame.northing = 2000000;
    frame.bearingDegrees = 37.5;
    DesignFileOptions options;
    // A fixed time stamp makes every iteration write the same text.
    options.timeStamp = "2026-12-13T10:00:00";
    options.cantMm = 100;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = transitionExport(format, input, layout, frame, options);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    // The counters report the station count and the size of the last file written.
    state.counters["stations"] = static_cast<double>(layout.stations.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

void verticalExport(benchmark::State& state, VerticalFormat format) {
    // The table is built once, outside the loop; the frame is default-constructed, at easting and
    // northing 0 with bearing 0.
    const VerticalCurveTable table = verticalCurveTable(longVerticalCurve());
    DesignFileOptions options;
    options.timeStamp = "2026-12-13T10:00:00";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = verticalExport(format, table, 1.0, SettingOutFrame{}, options);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["stations"] = static_cast<double>(table.stations.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Each benchmark runs one format through a shared helper; the four transition formats use one
// input and the two vertical formats use one table.
void BM_TransitionCsv32767(benchmark::State& state) {
    exportTransition(state, TransitionFormat::Table);
}
void BM_TransitionSettingOutCsv32767(benchmark::State& state) {
    exportTransition(state, TransitionFormat::SettingOut);
}
void BM_TransitionIfc32767(benchmark::State& state) {
    exportTransition(state, TransitionFormat::Ifc);
}
void BM_TransitionLandXml32767(benchmark::State& state) {
    exportTransition(state, TransitionFormat::LandXml);
}
void BM_VerticalCurveCsv32767(benchmark::State& state) {
    verticalExport(state, VerticalFormat::Table);
}
void BM_VerticalCurveIfc32767(benchmark::State& state) {
    verticalExport(state, VerticalFormat::Ifc);
}

} // namespace

// Times are reported in milliseconds.
BENCHMARK(BM_TransitionCsv32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionSettingOutCsv32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionIfc32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionLandXml32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalCurveCsv32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalCurveIfc32767)->Unit(benchmark::kMillisecond);
