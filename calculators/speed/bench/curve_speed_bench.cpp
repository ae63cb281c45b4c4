#include <benchmark/benchmark.h>

#include "calculators/min_radius/min_radius.h"
#include "calculators/speed/curve_speed.h"
#include "common/errors.h"

namespace {

using namespace curve;

CurveSpeedValues broadGauge() {
    CurveSpeedValues v;
    v.sectionalSpeed = 120;
    v.goodsSpeed = 65;
    v.goodsSpeedUnrestricted = false;
    v.radius = 600;
    v.transitionLength = 70;
    v.specifiedCant = 100;
    v.limits = {1750, 165, 75, 75, 35, 35, 720, 55, 55, 360};
    return v;
}

// Modes: 0 A (unrestricted length, cant calculated), 1 B (cant fixed),
// 2 C (length specified), 3 D (length specified, cant fixed).
CurveSpeedValues mode(int m, bool radiusKnown) {
    CurveSpeedValues v = broadGauge();
    v.transitionUnrestricted = m < 2;
    v.cantCalculated = m % 2 == 0;
    v.radiusKnown = radiusKnown;
    return v;
}

void BM_SpeedRadiusKnown(benchmark::State& state) {
    const CurveSpeedValues v = mode(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeCurveSpeed(v));
}
BENCHMARK(BM_SpeedRadiusKnown)->DenseRange(0, 3)->ArgName("mode");

void BM_SpeedRadiusUnknown(benchmark::State& state) {
    const CurveSpeedValues v = mode(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeCurveSpeed(v));
}
BENCHMARK(BM_SpeedRadiusUnknown)->DenseRange(0, 3)->ArgName("mode");

} // namespace

namespace {

// The slowest search without a failure: the speed is held at the goods speed
// on every radius (Cex max = -Cd max), so all 400001 steps run.
void BM_SpeedRadiusSearchNotConverging(benchmark::State& state) {
    CurveSpeedValues v = mode(0, false);
    v.goodsSpeed = 119.99;
    v.limits.maxCantExcess = -75;
    for (auto _ : state) {
        const CurveSpeedResult r = computeCurveSpeed(v);
        if (!r.notConverging)
            state.SkipWithError("search converged");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SpeedRadiusSearchNotConverging)->Unit(benchmark::kMillisecond);

// The balancing loop at its guard: exactly kBalancingPassLimit passes, then
// one pass more, which fails.
// With equal limits for cant and deficiency (together) both come down on
// every pass, and no run of passes can be taken in one step.
CurveSpeedValues longBalancing(double maxCant, bool together = false) {
    CurveSpeedValues v;
    v.sectionalSpeed = kUnrestrictedSpeed;
    v.goodsSpeed = kUnrestrictedSpeed;
    v.radius = 900;
    v.transitionLength = 1;
    v.transitionUnrestricted = false;
    v.limits = {1750, maxCant, together ? maxCant : 1, 1e7, 35, 35,
                720,  1,       together ? 1 : 1e9,     1e-4};
    return v;
}

void BM_SpeedBalancingAtGuard(benchmark::State& state) {
    const CurveSpeedValues v = longBalancing(2500000, state.range(0) != 0);
    for (auto _ : state) {
        const CurveSpeedResult r = computeCurveSpeed(v);
        if (r.balancingPasses != kBalancingPassLimit)
            state.SkipWithError("not at the guard");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SpeedBalancingAtGuard)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("together")
    ->Unit(benchmark::kMillisecond);

void BM_SpeedBalancingBeyondGuard(benchmark::State& state) {
    const CurveSpeedValues v = longBalancing(2500000.25, state.range(0) != 0);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(computeCurveSpeed(v));
            state.SkipWithError("guard did not fail");
        } catch (const CalculationError&) {
        }
    }
}
BENCHMARK(BM_SpeedBalancingBeyondGuard)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("together")
    ->Unit(benchmark::kMillisecond);

// A radius search in which the balancing passes of all its steps together
// reach the guard.
void BM_SpeedRadiusSearchAtGuard(benchmark::State& state) {
    CurveSpeedValues v = longBalancing(300000, true);
    v.radiusKnown = false;
    v.sectionalSpeed = 5;
    v.goodsSpeed = 0;
    v.goodsSpeedUnrestricted = false;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(computeCurveSpeed(v));
            state.SkipWithError("guard did not fail");
        } catch (const CalculationError&) {
        }
    }
}
BENCHMARK(BM_SpeedRadiusSearchAtGuard)->Unit(benchmark::kMillisecond);

void BM_MinimumRadius(benchmark::State& state) {
    const MinimumRadiusInput in{
        "130", "65", {"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateMinimumRadius(in));
}
BENCHMARK(BM_MinimumRadius);

// What the speed screen's CALCULATE does apart from the pause: read the boxes,
// calculate, and make the texts.
void BM_SpeedFromTextsToTexts(benchmark::State& state) {
    const CurveSpeedInput in{
        .sectionalSpeed = "120",
        .goodsSpeed = "65",
        .radius = "600",
        .transitionLength = "15",
        .specifiedCant = "165",
        .limits = {"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"},
        .sectionalSpeedUnrestricted = false,
        .goodsSpeedUnrestricted = false,
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(curveSpeedTexts(calculateCurveSpeed(in)));
}
BENCHMARK(BM_SpeedFromTextsToTexts);

} // namespace

namespace {

// The slowest case a random search over absurd typed limits found: a negative
// radius and subnormal rates and length, so that no run of passes can be
// skipped and every pass of the loop works on subnormal numbers until the guard.
void BM_SpeedBalancingGuardSubnormal(benchmark::State& state) {
    CurveSpeedValues v;
    v.sectionalSpeed = kUnrestrictedSpeed;
    v.goodsSpeed = kUnrestrictedSpeed;
    v.radius = -1;
    v.transitionLength = 5e-324;
    v.specifiedCant = -1e300;
    v.limits = {720, 1e15, 0.001, 720, 55, 2e15, 0.25, 360, 5e-324, -1e300};
    v.transitionUnrestricted = false;
    v.cantCalculated = false;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(computeCurveSpeed(v));
            state.SkipWithError("guard did not fail");
        } catch (const CalculationError&) {
        }
    }
}
BENCHMARK(BM_SpeedBalancingGuardSubnormal)->Unit(benchmark::kMillisecond);

} // namespace
