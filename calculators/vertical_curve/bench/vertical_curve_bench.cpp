// The largest vertical-curve table (32767 stations): the table, its list lines,
// and its report.
#include <benchmark/benchmark.h>

#include "calculators/vertical_curve/vertical_curve.h"
#include "calculators/vertical_curve/vertical_curve_report.h"
#include "common/errors.h"

namespace {

// An input meant to give exactly 32767 stations, the most a table may hold. hasLargestTable checks
// this before any timing starts.
curve::VerticalCurveInput largestVerticalCurve() {
    curve::VerticalCurveInput input;
    input.n1Text = "100";
    input.n2Text = "100";
    input.chPIText = "50000.3";
    input.rlPIText = "100";
    input.radiusText = "1638290";
    input.chainText = "1";
    return input;
}

// A CalculationError or any other station count marks the benchmark as skipped with an error. This
// way it never times a smaller or failed table under the largest table's name.
bool hasLargestTable(benchmark::State& state, const curve::VerticalCurveInput& input) {
    try {
        if (curve::verticalCurveTable(input).stations.size() == 32767) {
            return true;
        }
    } catch (const curve::CalculationError&) {
    }
    state.SkipWithError("the input does not give 32767 stations");
    return false;
}

void BM_VerticalCurveTable32767(benchmark::State& state) {
    const curve::VerticalCurveInput input = largestVerticalCurve();
    if (!hasLargestTable(state, input)) {
        return;
    }
    // The table is recomputed on each iteration, and DoNotOptimize keeps the unused result from
    // being optimised away.
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve::verticalCurveTable(input));
    }
}
BENCHMARK(BM_VerticalCurveTable32767)->Unit(benchmark::kMillisecond);

void BM_VerticalCurveTableWithListLines32767(benchmark::State& state) {
    const curve::VerticalCurveInput input = largestVerticalCurve();
    if (!hasLargestTable(state, input)) {
        return;
    }
    for (auto _ : state) {
        // Times the table and its list lines together; the cost of the lines alone is the
        // difference from the first benchmark.
        benchmark::DoNotOptimize(curve::verticalCurveListLines(curve::verticalCurveTable(input)));
    }
}
BENCHMARK(BM_VerticalCurveTableWithListLines32767)->Unit(benchmark::kMillisecond);

void BM_VerticalCurveTableWithReport32767(benchmark::State& state) {
    const curve::VerticalCurveInput input = largestVerticalCurve();
    if (!hasLargestTable(state, input)) {
        return;
    }
    for (auto _ : state) {
        // Only the input and a name are given here, so this call builds the table as well as the
        // report.
        benchmark::DoNotOptimize(curve::verticalCurveReport(input, "BENCH"));
    }
}
BENCHMARK(BM_VerticalCurveTableWithReport32767)->Unit(benchmark::kMillisecond);

} // namespace
