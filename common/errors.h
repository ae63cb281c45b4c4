#pragma once
// Failures of the core.  Screens catch CalculationError (or any std::exception)
// and show their fixed message, as a rule "SOLUTION NOT POSSIBLE".
#include <stdexcept>
#include <string>

namespace curve {

class CalculationError : public std::runtime_error {
public:
    explicit CalculationError(const std::string& what) : std::runtime_error(what) {}
};

// A text that the strict reading does not accept as a number.
class NumberFormatError : public CalculationError {
public:
    explicit NumberFormatError(const std::string& text)
        : CalculationError("not a number: \"" + text + "\"") {}
};

} // namespace curve
