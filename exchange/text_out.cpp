/*
 * Turns doubles into text for the exchange files, and builds a UTC time stamp. fullNumber wraps
 * writeFullNumber in a stack buffer, and fixedNumber formats at a given count of decimals. Both
 * throw CalculationError for a value that is not finite. Both use std::to_chars, which never reads
 * the locale, so the decimal separator is always a point.
 */
#include "exchange/text_out.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/errors.h"

namespace curve::exchange {

// std::to_chars with a format but no precision writes the shortest text that reads back to the
// same double. For example, 2000000 in fixed form gives "2000000", not "2e+06", while 1e-7 falls
// to the scientific form.
char* writeFullNumber(double value, char* out) {
    if (!std::isfinite(value)) {
        throw CalculationError("a figure to export is not a finite number");
    }
    // -0.0 compares equal to 0.0, so this assignment keeps the value but drops the sign bit that
    // would print "-0".
    if (value == 0.0) {
        value = 0.0; // no "-0"
    }
    // Plain decimals for the figures of a design (no "2e+06"), the exponent
    // form only far outside them.
    const double magnitude = std::fabs(value);
    const auto format = magnitude < 1e16 && (magnitude >= 1e-6 || magnitude == 0.0)
                            ? std::chars_format::fixed
                            : std::chars_format::scientific;
    // Only the end pointer is returned; the caller's buffer must hold kFullNumberRoom characters.
    return std::to_chars(out, out + kFullNumberRoom, value, format).ptr;
}

std::string fullNumber(double value) {
    char buffer[kFullNumberRoom];
    return std::string(buffer, writeFullNumber(value, buffer));
}

std::string fixedNumber(double value, int decimals) {
    if (!std::isfinite(value)) {
        throw CalculationError("a figure to export is not a finite number");
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // For example, -0.0004 at 3 decimals gives "-0.000". Every character is '-', '0' or '.', so
    // the sign is erased. to_chars always writes at least one digit, so front() has a character to
    // read.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') {
        text.erase(0, 1); // "-0.000" is zero
    }
    return text;
}

std::string utcTimeStampNow() {
    // Calendar arithmetic of <chrono>: no gmtime_r, which Windows lacks.
    using namespace std::chrono;
    // Flooring to seconds leaves no fraction. Flooring again to days gives midnight, so now - day
    // is the time of day, under 24 hours.
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{now - day};
    char buffer[32];
    // The 19 characters of a four-digit year stamp fit the 32-byte buffer.
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

} // namespace curve::exchange
