#pragma once
// The track constants that every calculator's formulas share.
#include "common/checked_math.h"

namespace curve {

// Cant (mm) and speed (km/h) on a radius (m) for a dynamic gauge (mm):
// equilibrium cant e = G V^2 / (R * 127.14).
inline constexpr double kCantSpeedFactor = 127.14;
// km/h to m/s in the rate-of-change relations.
inline constexpr double kKmhToMs = 3.6;

// Length (m) of a transition run at `speed` (km/h) that changes `amount` (mm
// of cant or of deficiency) at `rate` (mm/s): amount * speed / (rate * 3.6).
inline double rateLength(double amount, double speed, double rate) {
    using namespace checked;
    return divide(fin(amount * speed), fin(rate * kKmhToMs));
}

} // namespace curve
