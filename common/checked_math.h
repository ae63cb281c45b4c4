#pragma once
// Arithmetic that fails instead of going on with an infinity or a NaN: every
// track calculation treats a division by zero, an overflow, an invalid
// operation and the square root of a negative number as "no solution".
#include <cmath>

#include "common/errors.h"

namespace curve::checked {

// Cant (mm) and speed (km/h) on a radius (m) for a dynamic gauge (mm):
// equilibrium cant e = G V^2 / (R * 127.14).
inline constexpr double kCantSpeedFactor = 127.14;
// km/h to m/s in the rate-of-change relations.
inline constexpr double kKmhToMs = 3.6;

[[noreturn]] inline void fail(const char* what) {
    throw CalculationError(what);
}

inline double fin(double value) {
    if (!std::isfinite(value))
        fail("overflow or invalid operation");
    return value;
}

inline double divide(double numerator, double denominator) {
    fin(numerator);
    if (fin(denominator) == 0.0)
        fail("division by zero");
    return fin(numerator / denominator);
}

inline double root(double value) {
    if (fin(value) < 0.0)
        fail("square root of a negative number");
    return std::sqrt(value);
}

// Length (m) of a transition run at `speed` (km/h) that changes `amount` (mm
// of cant or of deficiency) at `rate` (mm/s): amount * speed / (rate * 3.6).
inline double rateLength(double amount, double speed, double rate) {
    return divide(fin(amount * speed), fin(rate * kKmhToMs));
}

} // namespace curve::checked
