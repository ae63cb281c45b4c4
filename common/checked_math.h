#pragma once
// Arithmetic that fails instead of going on with an infinity or a NaN: every
// track calculation treats a division by zero, an overflow, an invalid
// operation and the square root of a negative number as "no solution".  Each
// operation may name the quantity it works out ("equilibrium cant"), which the
// reason then names.
#include <cmath>
#include <string>
#include <string_view>

#include "common/errors.h"

namespace curve::checked {

inline constexpr std::string_view kResult = "result";

[[noreturn]] inline void fail(std::string_view quantity, std::string_view problem) {
    std::string reason = "The ";
    reason.append(quantity).append(" ").append(problem).append(".");
    throw ArithmeticError(std::string(quantity), reason);
}

inline double fin(double value, std::string_view quantity = kResult) {
    if (!std::isfinite(value))
        fail(quantity, "is too large for the arithmetic or undefined");
    return value;
}

inline double divide(double numerator, double denominator, std::string_view quantity = kResult) {
    fin(numerator, quantity);
    if (fin(denominator, quantity) == 0.0)
        fail(quantity, "needs a division by zero");
    return fin(numerator / denominator, quantity);
}

inline double root(double value, std::string_view quantity = kResult) {
    if (fin(value, quantity) < 0.0)
        fail(quantity, "needs the square root of a negative number");
    return std::sqrt(value);
}

// The same failure told with what it concerns: `lead` ("With a radius of 0 m
// and the constants shown, there is no answer:") before the reason, which then
// goes on in lower case, and `quantity` as the quantity concerned.
inline ArithmeticError withContext(const ArithmeticError& error, std::string quantity,
                                   std::string_view lead) {
    std::string reason = error.what();
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z')
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return ArithmeticError(std::move(quantity), std::string(lead) + " " + reason);
}

} // namespace curve::checked
