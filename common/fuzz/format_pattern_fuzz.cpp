// Number patterns: the first line is the pattern, the second the value as the
// strict reading takes it (so every finite double, subnormals included, can be had).
#include <cmath>
#include <stdexcept>

#include "common/fuzz/fuzz_support.h"
#include "common/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    fuzz::BoxTexts lines(fuzz::asText(data, size));
    const std::string pattern = lines.next();
    const std::optional<double> value = tryReadNumber(lines.next());
    if (!value)
        return 0;
    std::string text;
    try {
        text = formatPattern(*value, pattern);
    } catch (const std::invalid_argument&) {
        // Not a pattern (the program's patterns are all fixed texts).
        return 0;
    }
    const std::size_t point = pattern.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : pattern.size() - point - 1;
    const std::size_t lastZero = point == std::string::npos ? std::string::npos : pattern.rfind('0');
    const std::size_t forced =
        lastZero == std::string::npos || lastZero < point ? 0 : lastZero - point;

    FUZZ_CHECK(text.find_first_not_of("-.0123456789") == std::string::npos);
    FUZZ_CHECK((text.find('.') != std::string::npos) == (point != std::string::npos));
    const std::size_t shownPoint = text.find('.');
    if (shownPoint != std::string::npos) {
        const std::size_t shownDecimals = text.size() - shownPoint - 1;
        FUZZ_CHECK(shownDecimals >= forced && shownDecimals <= decimals);
    }
    FUZZ_CHECK(text.empty() || text[0] != '-' || *value < 0);

    // Rounded to the pattern's places, halves away from zero; the rounding works
    // on the shortest decimal text, so allow for the double's own error.
    const double half = 0.5 * std::pow(10.0, -static_cast<double>(decimals));
    const double slack = half * 1e-9 + std::fabs(*value) * 1e-15;
    if (text.find_first_of("0123456789") == std::string::npos) {
        FUZZ_CHECK(std::fabs(*value) <= half + slack);
        FUZZ_CHECK(text.find('-') == std::string::npos);
    } else {
        FUZZ_CHECK(std::fabs(readNumber(text) - *value) <= half + slack);
    }
    return 0;
}
