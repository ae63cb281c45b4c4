// The largest transition table (32767 stations): the layout, its list lines, and
// its report.
#include <benchmark/benchmark.h>

#include "calculators/transition/transition.h"
#include "calculators/transition/transition_report.h"
#include "common/errors.h"

namespace {

// Inputs set to produce exactly 32767 stations; hasLargestTable confirms the count before any
// timing.
curve::TransitionInput largestTransition() {
    curve::TransitionInput input;
    input.transitionLength = 32764.8;
    input.radius = 1e6;
    input.deviationDegrees = 60.0;
    input.chain = 1.0;
    input.startChainage = 0.5;
    return input;
}

// Computes the layout once, outside the timed loop. A CalculationError or any other station count
// marks the run skipped with an error instead of timing a different table.
bool hasLargestTable(benchmark::State& state, const curve::TransitionInput& input) {
    try {
        if (curve::transitionLayout(input).stations.size() == 32767) {
            return true;
        }
    } catch (const curve::CalculationError&) {
    }
    state.SkipWithError("the input does not give 32767 stations");
    return false;
}

void BM_TransitionLayout32767(benchmark::State& state) {
    const curve::TransitionInput input = largestTransition();
    if (!hasLargestTable(state, input)) {
        return;
    }
    // Each iteration rebuilds the whole layout; DoNotOptimize keeps the unused result from being
    // optimised away.
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve::transitionLayout(input));
    }
}
BENCHMARK(BM_TransitionLayout32767)->Unit(benchmark::kMillisecond);

void BM_TransitionLayoutWithListLines32767(benchmark::State& state) {
    const curve::TransitionInput input = largestTransition();
    if (!hasLargestTable(state, input)) {
        return;
    }
    for (auto _ : state) {
        // Times the layout together with the formatting of one list line per station.
        benchmark::DoNotOptimize(curve::transitionListLines(curve::transitionLayout(input)));
    }
}
BENCHMARK(BM_TransitionLayoutWithListLines32767)->Unit(benchmark::kMillisecond);

void BM_TransitionLayoutWithReport32767(benchmark::State& state) {
    const curve::TransitionInput input = largestTransition();
    if (!hasLargestTable(state, input)) {
        return;
    }
    for (auto _ : state) {
        // One layout per iteration feeds both the report lines and the full report text, named
        // BENCH.
        const curve::TransitionLayout layout = curve::transitionLayout(input);
        benchmark::DoNotOptimize(curve::transitionReportLines(layout));
        benchmark::DoNotOptimize(curve::transitionReport(input, layout, "BENCH"));
    }
}
BENCHMARK(BM_TransitionLayoutWithReport32767)->Unit(benchmark::kMillisecond);

} // namespace
