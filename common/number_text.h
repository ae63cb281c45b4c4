#pragma once
// Numbers to and from the texts that users see.
//
// readNumber is the only way text becomes a number: blanks around one decimal
// number in the usual notation (optional sign, digits, at most one point,
// optional exponent; "5." and ".5" accepted).  Anything else -- empty text, a
// single blank, a lone point, "12 m", "1,5", "&H10", "nan", "inf", a value
// that overflows ("1e400") -- throws NumberFormatError.
//
// formatPattern and shortestText are the only ways a number becomes text.
#include <optional>
#include <string>
#include <string_view>

#include "common/errors.h"

namespace curve {

// The text without the blanks (spaces and tabs) at both ends.
std::string_view trimBlanks(std::string_view text);

double readNumber(std::string_view text);
// The same for the text of a box: the error names `quantity`.
double readNumber(std::string_view text, const Quantity& quantity);
std::optional<double> tryReadNumber(std::string_view text);
inline bool isNumeric(std::string_view text) {
    return tryReadNumber(text).has_value();
}

// Formats value with a pattern such as "####", "#####.#", "####0.##0", "0#.#0":
// rounded half away from zero on the value's shortest round-trip decimal text,
// integer digits all shown ("0" placeholders force a digit in their position and
// every integer position to their right), fraction shown up to the last "0"
// placeholder and over "#" placeholders only while non-zero, the point whenever
// the pattern has one, a leading minus for a negative value that does not round
// to zero.  A value that is not finite throws CalculationError.
std::string formatPattern(double value, std::string_view pattern);

// The shortest decimal text that reads back to the same double, without
// trailing zeros or point, exponent-free where the value allows ("1E+20" style
// exponent only beyond 15 integer digits or below 1e-4 is acceptable).
std::string shortestText(double value);

// Throws ArithmeticError when value is NaN or infinite; returns it otherwise.
double requireFinite(double value);

} // namespace curve
