#pragma once
// What curve's fuzz targets share: a check that stops the run with a message
// (so the fuzzer keeps the input), and the split of an input into the texts of
// a screen's boxes, one line each, so that seeds stay readable.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace curve::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as lines (LF ends a line); past the last line every box is empty.
class BoxTexts {
public:
    explicit BoxTexts(std::string_view input) : rest_(input) {}

    std::string next() {
        const std::size_t end = rest_.find('\n');
        std::string text(rest_.substr(0, end));
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return text;
    }
    // A line of '0' and '1' characters giving option states in turn; a missing
    // character means true.
    std::string flags() { return next(); }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

inline bool flag(const std::string& flags, std::size_t i) {
    return i >= flags.size() || flags[i] != '0';
}

} // namespace curve::fuzz
