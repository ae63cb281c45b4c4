#include "common/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace curve {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal digits of a finite non-negative value as its shortest round-trip
// text gives them, with the position of the decimal point: value equals
// 0.d1d2d3... times ten to the power pointPos.  At most 17 digits.
struct DecimalDigits {
    std::array<char, 24> digits{}; // no leading or trailing zeros
    int count = 0;                 // 0 for zero
    int pointPos = 0;
};

DecimalDigits shortestDigits(double magnitude) {
    DecimalDigits out;
    if (magnitude == 0.0)
        return out;
    std::array<char, 40> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                   std::chars_format::scientific);
    if (ec != std::errc{})
        throw std::logic_error("number text buffer too small");
    const char* p = buf.data();
    for (; p != end && *p != 'e'; ++p)
        if (isDigit(*p))
            out.digits[static_cast<std::size_t>(out.count++)] = *p;
    int exponent = 0;
    const char* first = p + 1;
    if (first != end && *first == '+')
        ++first;
    std::from_chars(first, end, exponent);
    out.pointPos = exponent + 1;
    while (out.count > 0 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0')
        --out.count;
    return out;
}

// The digits of a magnitude rounded to `decimals` places, halves away from zero,
// judged on the shortest decimal digits: all[0, size) holds the integer digits
// (leading zeros possible) followed by exactly `decimals` fraction digits.
struct RoundedText {
    static constexpr std::size_t kCapacity = 720; // 309 integer digits, a carry, the fraction
    std::array<char, kCapacity> all;
    std::size_t size = 0;
    std::size_t fracStart = 0;
};

void roundDigits(const DecimalDigits& d, int decimals, RoundedText& r) {
    const int intLen = std::max(d.pointPos, 0);
    r.size = static_cast<std::size_t>(intLen + decimals) + 1; // slot 0 takes a carry
    std::fill_n(r.all.begin(), r.size, '0');
    bool roundUp = false;
    for (int i = 0; i < d.count; ++i) {
        const int weight = d.pointPos - 1 - i; // power of ten of this digit
        if (weight >= -decimals) {
            r.all[static_cast<std::size_t>(intLen - weight)] =
                d.digits[static_cast<std::size_t>(i)];
        } else {
            // The first digit past the last kept place decides: 5 or more is at
            // least a half, and a half rounds away from zero.
            roundUp = weight == -decimals - 1 && d.digits[static_cast<std::size_t>(i)] >= '5';
            break;
        }
    }
    if (roundUp) {
        std::size_t i = r.size - 1;
        while (r.all[i] == '9')
            r.all[i--] = '0';
        ++r.all[i];
    }
    r.fracStart = r.size - static_cast<std::size_t>(decimals);
}

void checkPlaceholders(std::string_view part, std::string_view pattern) {
    for (char c : part)
        if (c != '#' && c != '0')
            throw std::invalid_argument("bad number pattern: " + std::string(pattern));
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> tryReadNumber(std::string_view text) {
    text = trimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t mantissaStart = i;
    // The power of ten of the first significant digit, before the exponent:
    // it tells an overflow from an underflow when the conversion is out of range.
    std::size_t intDigits = 0, fracDigits = 0, leadingZeros = 0;
    bool significantSeen = false;
    long long firstPower = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (text[i] == '0' && !significantSeen)
            ++leadingZeros;
        else
            significantSeen = true;
        ++intDigits;
        ++i;
    }
    if (significantSeen)
        firstPower = static_cast<long long>(intDigits - leadingZeros) - 1;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++fracDigits;
            if (!significantSeen && text[i] != '0') {
                significantSeen = true;
                firstPower = -static_cast<long long>(fracDigits);
            }
            ++i;
        }
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            expNegative = text[i++] == '-';
        const std::size_t expStart = i;
        while (i < text.size() && isDigit(text[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == expStart)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0.0;
    const char* first = text.data() + mantissaStart;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large fails; too small (an underflow) reads as zero.
        if (significantSeen && firstPower + exponent > 0)
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

double readNumber(std::string_view text) {
    if (auto v = tryReadNumber(text))
        return *v;
    throw NumberFormatError(std::string(text));
}

double readNumber(std::string_view text, const Quantity& quantity) {
    if (auto v = tryReadNumber(text))
        return *v;
    throw NumberFormatError(quantity, std::string(text));
}

double requireFinite(double value) {
    if (!std::isfinite(value))
        throw ArithmeticError("result", "The result is too large for the arithmetic or undefined.");
    return value;
}

std::string formatPattern(double value, std::string_view pattern) {
    requireFinite(value);
    const auto point = pattern.find('.');
    const std::string_view intPattern = pattern.substr(0, point);
    const std::string_view fracPattern =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    checkPlaceholders(intPattern, pattern);
    checkPlaceholders(fracPattern, pattern);
    if (fracPattern.size() > 300)
        throw std::invalid_argument("number pattern too long: " + std::string(pattern));

    RoundedText r;
    roundDigits(shortestDigits(std::fabs(value)), static_cast<int>(fracPattern.size()), r);
    const char* all = r.all.data();

    std::size_t firstInt = 0;
    while (firstInt < r.fracStart && all[firstInt] == '0')
        ++firstInt;
    // A "0" placeholder forces a digit in its position and every one to its right.
    const auto leftmostZero = intPattern.find('0');
    const std::size_t minIntDigits =
        leftmostZero == std::string_view::npos ? 0 : intPattern.size() - leftmostZero;
    const std::size_t intDigits = std::max(r.fracStart - firstInt, minIntDigits);

    const auto lastZero = fracPattern.rfind('0');
    std::size_t shown = lastZero == std::string_view::npos ? 0 : lastZero + 1;
    std::size_t lastNonZero = r.size;
    while (lastNonZero > r.fracStart && all[lastNonZero - 1] == '0')
        --lastNonZero;
    shown = std::max(shown, lastNonZero - r.fracStart);

    const bool isZero = firstInt == r.fracStart && lastNonZero == r.fracStart;
    std::string out;
    out.reserve(intDigits + shown + 2);
    if (value < 0 && !isZero)
        out.push_back('-');
    if (intDigits > r.fracStart - firstInt)
        out.append(intDigits - (r.fracStart - firstInt), '0');
    out.append(all + firstInt, r.fracStart - firstInt);
    if (point != std::string_view::npos) {
        out.push_back('.');
        out.append(all + r.fracStart, shown);
    }
    return out;
}

std::string shortestText(double value) {
    requireFinite(value);
    if (value == 0.0)
        return "0";
    std::array<char, 400> buf{};
    const double magnitude = std::fabs(value);
    // Plain decimals for everyday magnitudes; an exponent only where a plain text
    // would run to many zeros.
    const auto format = (magnitude >= 1e-5 && magnitude < 1e16) ? std::chars_format::fixed
                                                                : std::chars_format::scientific;
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, format);
    if (ec != std::errc{})
        throw std::logic_error("number text buffer too small");
    return std::string(buf.data(), end);
}

} // namespace curve
