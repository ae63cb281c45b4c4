/*
 * Tests that readNumber and isNumeric agree on which texts are numbers and what they hold. Also
 * tests that formatPattern rounds to a digit pattern and refuses values that are not finite, and
 * that shortestText writes text that reads back to the same double.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace curve {
namespace {

struct ReadCase {
    const char* text;
    double value;
};

TEST(ReadNumber, AcceptsDecimalNumbersWithBlanksAround) {
    // The limits go by the value and not the written exponent: "1e-400" underflows to 0 and is
    // accepted, "0.000e999" is zero, and "0.01e310" is 1e308, which is still a finite double.
    const ReadCase cases[] = {
        {"600", 600},
        {" 600 ", 600},
        {" 120 ", 120},
        {"14.6 ", 14.6},
        {"-2.5", -2.5},
        {"+7", 7},
        {"5.", 5},
        {".5", 0.5},
        {"-.25", -0.25},
        {"1e3", 1000},
        {"1.5E-2", 0.015},
        {"2e+2", 200},
        {"\t42\t", 42},
        {"0", 0},
        {"007", 7},
        {"1e-400", 0},
        {".5e-400", 0},
        {"123e-400", 0},
        {"0.000e999", 0},
        {"0.01e310", 1e308},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readNumber(c.text), c.value);
        // Each text that reads must also pass isNumeric, so the two never disagree.
        EXPECT_TRUE(isNumeric(c.text));
    }
}

TEST(ReadNumber, RejectsEverythingElse) {
    // Rejected texts include a comma as the decimal sign, hex forms, "1d5", nan and inf, two
    // signs, inner blanks, digits outside ASCII, and any value whose size passes the largest
    // double, like "0.0001e400".
    const char* cases[] = {"",        " ",       ".",          "12 m",     "1,5",  "&H10",
                           "1e400",   "-1e400",  "nan",        "inf",      "-inf", ".5e400",
                           "0.5e400", "-.5e400", "0.0001e400", "00.1e999", "1e",   "e5",
                           "1.2.3",   "--1",     "+-1",        "1 2",      "0x10", " Unrestricted ",
                           "1d5",     "1e+",     "- 1",        "١"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isNumeric(text));
        EXPECT_THROW(readNumber(text), NumberFormatError);
    }
}

struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(FormatPattern, RoundsHalvesAwayFromZeroOnTheShortestDigits) {
    // '#' is an optional digit and '0' a required one. A point in the pattern is always written
    // ("40."), and a zero integer part under '#' is written as nothing. Halves round away from
    // zero on the shortest decimal text, so 1.005 gives "1.01" and 2.675 gives "2.68".
    const PatternCase cases[] = {
        // rounding
        {0.5, "####", "1"},
        {1.5, "####", "2"},
        {2.5, "####", "3"},
        {-2.5, "####", "-3"},
        {0.125, "####.##", ".13"},
        {1.005, "####.##", "1.01"},
        {2.675, "####.##", "2.68"},
        {0.0049, "####.##", "."},
        {9.995, "####.##", "10."},
        {99.96, "##.#", "100."},
        {101.65, "#####.#", "101.7"},
        {1e21, "####", "1000000000000000000000"},
        // integer part
        {0, "####", ""},
        {0.4, "####", ""},
        {600, "####", "600"},
        {123456, "##", "123456"},
        {0, "0#", "00"},
        {5, "0#", "05"},
        {46, "0#", "46"},
        {7, "#0#", "07"},
        // fraction part and point
        {0.5, "####.##", ".5"},
        {40, "#####.##", "40."},
        {600, "####.##", "600."},
        {612.5, "####.##", "612.5"},
        {97.456, "####.##", "97.46"},
        {97.456, "####.#", "97.5"},
        {0, "####0.##0", "0.000"},
        {7, "##0.0#", "7.0"},
        {46.3, "0#.#0", "46.30"},
        {0, "0#.#0", "00.00"},
        {12.3456, "####0.##0", "12.346"},
        {12.3, "####0.##0", "12.300"},
        // signs
        {-0.004, "####.##", "."},
        {-0.4, "####", ""},
        {-0.0, "####0.##0", "0.000"},
        {-12.5, "####.#", "-12.5"},
        {-0.05, "####.#", "-.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(formatPattern(c.value, c.pattern), c.text);
    }
}

TEST(FormatPattern, RefusesValuesThatAreNotFinite) {
    EXPECT_THROW(formatPattern(std::numeric_limits<double>::infinity(), "####"), CalculationError);
    EXPECT_THROW(formatPattern(std::nan(""), "####.##"), CalculationError);
}

TEST(ShortestText, WritesTheShortestRoundTripText) {
    // 0.1 + 0.2 needs all 17 digits to read back; -0.0 is written "0", and 1e300 switches to
    // exponent form.
    const std::pair<double, const char*> cases[] = {
        {110, "110"},
        {65, "65"},
        {0.5, "0.5"},
        {-12.25, "-12.25"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e6, "1000000"},
        {0.0001, "0.0001"},
        {0, "0"},
        {-0.0, "0"},
        {1e300, "1e+300"},
        {98.7654321, "98.7654321"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(shortestText(value), text);
        // Reading back "0" for -0.0 still passes, since 0 == -0.0.
        EXPECT_EQ(readNumber(shortestText(value)), value);
    }
    EXPECT_THROW(shortestText(std::nan("")), CalculationError);
}

} // namespace
} // namespace curve
