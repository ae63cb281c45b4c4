#pragma once
// Failures of the core.  Every failure that the inputs of a calculation can
// cause is a CalculationError of one of the kinds below: what() is the reason
// in the user's words, with units, and quantity() names the quantity (as a box
// of the screen names it) that the reason concerns.  A screen catches
// CalculationError, shows its fixed message (as a rule kNotPossibleMessage)
// with what() as the message's detail line, and lets anything else through:
// any other exception is a fault of the program, never of the input.
#include <stdexcept>
#include <string>
#include <string_view>

namespace curve {

// The calculators' message when their inputs give no answer.
inline constexpr std::string_view kNotPossibleMessage = "SOLUTION NOT POSSIBLE";

// A quantity as the user knows it: the name a screen gives it and its unit
// (empty for a pure number such as the N of a gradient 1 in N).
struct Quantity {
    std::string_view name;
    std::string_view unit;
};

// "Radius (m)", or the name alone when there is no unit.
inline std::string describe(const Quantity& quantity) {
    std::string text(quantity.name);
    if (!quantity.unit.empty())
        text.append(" (").append(quantity.unit).append(")");
    return text;
}

// A count with a comma between groups of three digits: 60000 gives "60,000".
inline std::string groupedCount(long long count) {
    std::string digits = std::to_string(count < 0 ? -count : count);
    for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return count < 0 ? "-" + digits : digits;
}

class CalculationError : public std::runtime_error {
public:
    explicit CalculationError(const std::string& reason) : std::runtime_error(reason) {}
    CalculationError(std::string quantity, const std::string& reason)
        : std::runtime_error(reason), quantity_(std::move(quantity)) {}

    // The quantity the reason concerns; empty when it concerns no single one.
    const std::string& quantity() const noexcept { return quantity_; }

private:
    std::string quantity_;
};

// A text that the strict reading does not accept as a number.
class NumberFormatError : public CalculationError {
public:
    explicit NumberFormatError(const std::string& text)
        : CalculationError("\"" + text + "\" is not a number."), text_(text) {}
    NumberFormatError(const Quantity& quantity, const std::string& text)
        : CalculationError(std::string(quantity.name), reason(quantity, text)), text_(text) {}

    // The text as it was read.
    const std::string& text() const noexcept { return text_; }

private:
    static std::string reason(const Quantity& quantity, const std::string& text) {
        if (text.find_first_not_of(" \t") == std::string::npos)
            return describe(quantity) + " is empty; it needs a number.";
        return describe(quantity) + " \"" + text + "\" is not a number.";
    }
    std::string text_;
};

// A number that the calculation cannot work with: a chain interval of 0, a
// negative length, no load at all to weight the speeds with.
class ValueRangeError : public CalculationError {
public:
    using CalculationError::CalculationError;
};

// Arithmetic without a finite answer: a division by zero, an overflow, the
// square root of a negative number.
class ArithmeticError : public CalculationError {
public:
    using CalculationError::CalculationError;
};

// A table with more rows than the program holds.
class TableSizeError : public CalculationError {
public:
    TableSizeError(std::string quantity, const std::string& reason, long long rows, long long limit)
        : CalculationError(std::move(quantity), reason), rows_(rows), limit_(limit) {}

    long long rows() const noexcept { return rows_; }
    long long limit() const noexcept { return limit_; }

private:
    long long rows_;
    long long limit_;
};

// A search or an iteration stopped by its guard before it ended.
class IterationLimitError : public CalculationError {
public:
    using CalculationError::CalculationError;
};

} // namespace curve
