// Shortest number text of any double, from its eight bytes.
#include <cmath>
#include <cstring>

#include "common/fuzz/fuzz_support.h"
#include "common/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    double value = 0.0;
    // Only the first eight bytes are used, and a shorter input fills only part of the zero value's
    // bytes.
    std::memcpy(&value, data, std::min(size, sizeof value));
    // A value that is not finite must throw rather than come back as text.
    if (!std::isfinite(value)) {
        try {
            shortestText(value);
            FUZZ_CHECK(!"a value that is not finite was written");
        } catch (const CalculationError&) {
        }
        return 0;
    }
    const std::string text = shortestText(value);
    // The widest case, "-1.2345678901234567e-308", is exactly 24 characters.
    FUZZ_CHECK(!text.empty() && text.size() <= 24);
    FUZZ_CHECK(text.front() != ' ' && text.back() != '.');
    const std::size_t exponent = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, exponent);
    if (mantissa.find('.') != std::string::npos)
        FUZZ_CHECK(mantissa.back() != '0');
    // The text must read back to the very same double.
    FUZZ_CHECK(readNumber(text) == value);
    return 0;
}
