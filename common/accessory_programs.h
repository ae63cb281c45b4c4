#pragma once
// The desktop accessories that "CALC", "CALCULATOR" and "PAINT" start: the
// programs tried, in order, and the message that names them all when none is
// installed.  The message is built from the list, so the two never disagree.
#include <string>
#include <vector>

namespace curve {

std::vector<std::string> calculatorProgramNames();
std::vector<std::string> paintProgramNames();

// "No calculator program was found. Install one of: a, b, c."
std::string noCalculatorText();
// "No paint program was found. Install one of: a, b, c."
std::string noPaintText();

} // namespace curve
