#include <benchmark/benchmark.h>

#include "calculators/speed/curve_speed.h"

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
