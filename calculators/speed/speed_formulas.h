#pragma once
// The cant-speed relations of a curve, shared by the speed calculation and the
// minimum-radius calculation so that both screens give the same figures for
// the same curve.  Units: cant and deficiency in mm, speed in km/h, radius and
// lengths in m, gauge in mm.  Every function fails with CalculationError rather
// than return an infinity or a NaN.
#include <cmath>

#include "calculators/speed/track_limits.h"
#include "calculators/track_formulas.h"
#include "common/checked_math.h"

namespace curve {

// Cant (mm) that balances `speed` on `radius` for dynamic gauge `gauge`.
inline double equilibriumCant(double gauge, double speed, double radius) {
    using namespace checked;
    return divide(fin(fin(gauge * speed) * speed), fin(radius * kCantSpeedFactor));
}

// The first cant: the goods train's equilibrium cant plus the allowed excess,
// but never above the maximum cant.
inline double startingCant(double goodsEquilibriumCant, const TrackLimits& limits) {
    const double cant = checked::fin(goodsEquilibriumCant + limits.maxCantExcess);
    return cant > limits.maxCant ? limits.maxCant : cant;
}

// The speed (km/h) that cant plus deficiency allow on `radius`.
inline double speedOnCurve(double cant, double deficiency, double radius, double gauge) {
    using namespace checked;
    return root(divide(fin(fin(fin(deficiency + cant) * kCantSpeedFactor) * radius), gauge));
}

struct TransitionLengths {
    double desirable = 0; // m
    double minimum = 0;   // m
};

// Each length is the largest of: by rate of change of cant, by rate of change of
// cant deficiency (both run at `speed`), and by cant gradient (1 in N, and
// 0.001 turns N times a cant in mm into metres).
inline TransitionLengths transitionLengths(double cant, double deficiency, double speed,
                                           const TrackLimits& lim) {
    using namespace checked;
    constexpr double kGradientToMetres = 0.001;
    TransitionLengths out;
    out.desirable = std::fmax(std::fmax(rateLength(cant, speed, lim.cantRateDesirable),
                                        rateLength(deficiency, speed, lim.deficiencyRateDesirable)),
                              fin(fin(lim.gradientDesirable * cant) * kGradientToMetres));
    out.minimum = std::fmax(std::fmax(rateLength(cant, speed, lim.cantRateLimiting),
                                      rateLength(deficiency, speed, lim.deficiencyRateLimiting)),
                            fin(fin(cant * lim.gradientLimiting) * kGradientToMetres));
    return out;
}

} // namespace curve
