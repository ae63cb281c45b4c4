#pragma once
// Arithmetic that fails where the old program stopped with a run-time error: a
// division by zero, an overflow, a result that is not a number.  IEEE doubles
// would carry on with infinities and NaNs and print them as if they were right.
#include "common/errors.h"
#include "common/number_text.h"

namespace curve {

// An overflowed denominator fails too: dividing by it would give a plausible 0.
inline double checkedDivide(double numerator, double denominator) {
    requireFinite(numerator);
    requireFinite(denominator);
    if (denominator == 0.0) {
        throw CalculationError("division by zero");
    }
    return requireFinite(numerator / denominator);
}

} // namespace curve
