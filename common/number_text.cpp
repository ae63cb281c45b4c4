#include "common/number_text.h"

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

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The decimal digits of a finite non-negative value as its shortest round-trip
// text gives them, with the position of the decimal point: value equals
// 0.d1d2d3... times ten to the power pointPos.
struct DecimalDigits {
    std::string digits; // no leading zeros; empty for zero
    int pointPos = 0;
};

DecimalDigits shortestDigits(double magnitude) {
    DecimalDigits out;
    if (magnitude == 0.0)
        return out;
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                   std::chars_format::scientific);
    if (ec != std::errc{})
        throw CalculationError("number cannot be written");
    std::string_view sci(buf.data(), static_cast<std::size_t>(end - buf.data()));
    const auto ePos = sci.find('e');
    for (char c : sci.substr(0, ePos))
        if (isDigit(c))
            out.digits.push_back(c);
    int exponent = 0;
    const auto expText = sci.substr(ePos + 1);
    const char* first = expText.data();
    if (*first == '+')
        ++first;
    std::from_chars(first, expText.data() + expText.size(), exponent);
    out.pointPos = exponent + 1;
    while (!out.digits.empty() && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

// Integer and fraction digits of a magnitude rounded to `decimals` places,
// halves away from zero, judged on the shortest decimal digits.
struct RoundedText {
    std::string integer;  // without leading zeros; empty when the integer part is 0
    std::string fraction; // exactly `decimals` digits
};

RoundedText roundDigits(const DecimalDigits& d, int decimals) {
    // Lay the digits out over positions pointPos-1 ... -decimals (10^k weights).
    const int intLen = std::max(d.pointPos, 0);
    std::string all(static_cast<std::size_t>(intLen + decimals), '0');
    bool roundUp = false;
    for (std::size_t i = 0; i < d.digits.size(); ++i) {
        const int weight = d.pointPos - 1 - static_cast<int>(i); // power of ten of this digit
        const int slot = intLen - 1 - weight;                    // index into `all`
        if (weight >= -decimals) {
            all[static_cast<std::size_t>(slot)] = d.digits[i];
        } else {
            // The first digit past the last kept place decides: 5 or more is at
            // least a half, and a half rounds away from zero.
            roundUp = weight == -decimals - 1 && d.digits[i] >= '5';
            break;
        }
    }
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
            all[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0)
            ++all[static_cast<std::size_t>(i)];
        else
            all.insert(all.begin(), '1');
    }
    RoundedText out;
    const std::size_t fracStart = all.size() - static_cast<std::size_t>(decimals);
    out.integer = all.substr(0, fracStart);
    out.fraction = all.substr(fracStart);
    const auto firstNonZero = out.integer.find_first_not_of('0');
    out.integer = firstNonZero == std::string::npos ? "" : out.integer.substr(firstNonZero);
    return out;
}

void checkPlaceholders(std::string_view part, std::string_view pattern) {
    for (char c : part)
        if (c != '#' && c != '0')
            throw std::invalid_argument("bad number pattern: " + std::string(pattern));
}

} // namespace

std::optional<double> tryReadNumber(std::string_view text) {
    text = trimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t mantissaStart = i;
    std::size_t intDigits = 0, fracDigits = 0, leadingZeros = 0;
    bool significantSeen = false;
    while (i < text.size() && isDigit(text[i])) {
        if (text[i] == '0' && !significantSeen)
            ++leadingZeros;
        else
            significantSeen = true;
        ++intDigits;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++fracDigits;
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
        // Decide overflow from the decimal magnitude; an underflow reads as zero.
        const long long magnitude =
            static_cast<long long>(intDigits) - static_cast<long long>(leadingZeros) + exponent;
        if (significantSeen && magnitude > 0)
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

double requireFinite(double value) {
    if (!std::isfinite(value))
        throw CalculationError("result is not a finite number");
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

    const int decimals = static_cast<int>(fracPattern.size());
    const RoundedText r = roundDigits(shortestDigits(std::fabs(value)), decimals);

    // A "0" placeholder forces a digit in its position and every one to its right.
    const auto leftmostZero = intPattern.find('0');
    const std::size_t minIntDigits =
        leftmostZero == std::string_view::npos ? 0 : intPattern.size() - leftmostZero;
    std::string integer = r.integer;
    if (integer.size() < minIntDigits)
        integer.insert(0, minIntDigits - integer.size(), '0');

    const auto lastZero = fracPattern.rfind('0');
    std::size_t shown = lastZero == std::string_view::npos ? 0 : lastZero + 1;
    const auto lastNonZero = r.fraction.find_last_not_of('0');
    if (lastNonZero != std::string::npos)
        shown = std::max(shown, lastNonZero + 1);

    const bool isZero = r.integer.empty() && lastNonZero == std::string::npos;
    std::string out;
    if (value < 0 && !isZero)
        out.push_back('-');
    out += integer;
    if (point != std::string_view::npos) {
        out.push_back('.');
        out += r.fraction.substr(0, shown);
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
        throw CalculationError("number cannot be written");
    return std::string(buf.data(), end);
}

} // namespace curve
