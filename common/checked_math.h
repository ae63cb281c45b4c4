#pragma once
// Arithmetic that fails instead of going on with an infinity or a NaN: every
// track calculation treats a division by zero, an overflow, an invalid
// operation and the square root of a negative number as "no solution".
#include <cmath>

#include "common/errors.h"

namespace curve::checked {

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

} // namespace curve::checked
