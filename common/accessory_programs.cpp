/*
 * Names the calculator and paint programs to look for, chosen at compile time by whether _WIN32 is
 * defined, and builds the not-found messages from those same lists.
 */
#include "common/accessory_programs.h"

namespace curve {

namespace {

// Joins the names with ", " after the opening and ends with a full stop: {"calc"} gives "...
// Install one of: calc."
std::string installOneOf(const std::string& opening, const std::vector<std::string>& programs) {
    std::string text = opening + " Install one of: ";
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += programs[i];
    }
    return text + ".";
}

} // namespace

#ifdef _WIN32
// The accessories that come with Windows.
std::vector<std::string> calculatorProgramNames() {
    return {"calc"};
}

std::vector<std::string> paintProgramNames() {
    return {"mspaint"};
}
#else
std::vector<std::string> calculatorProgramNames() {
    // The order of this list is also the order of the names in the message.
    return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc", "speedcrunch"};
}

std::vector<std::string> paintProgramNames() {
    return {"kolourpaint", "pinta", "mtpaint", "gimp", "drawing"};
}
#endif

std::string noCalculatorText() {
    return installOneOf("No calculator program was found.", calculatorProgramNames());
}

std::string noPaintText() {
    return installOneOf("No paint program was found.", paintProgramNames());
}

} // namespace curve
