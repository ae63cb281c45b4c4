// Strict number reading of any text a user can type into a box.
#include <cmath>

#include "common/fuzz/fuzz_support.h"
#include "common/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    const std::string_view text = fuzz::asText(data, size);
    const std::optional<double> value = tryReadNumber(text);
    bool thrown = false;
    double read = 0.0;
    try {
        read = readNumber(text);
    } catch (const NumberFormatError&) {
        thrown = true;
    }
    FUZZ_CHECK(thrown != value.has_value());
    if (!value)
        return 0;
    FUZZ_CHECK(std::isfinite(*value));
    FUZZ_CHECK(read == *value);
    // Blanks around a number never change it, and the text a box shows for a
    // number reads back as that number.
    FUZZ_CHECK(tryReadNumber(" \t" + std::string(text) + "\t ") == value);
    FUZZ_CHECK(readNumber(shortestText(*value)) == *value);
    return 0;
}
