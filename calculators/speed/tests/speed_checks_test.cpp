/*
 * Table-driven tests of three input checks. Each check returns either nothing, meaning the box
 * passes, or a BoxRefusal carrying a message and an optional replacement text for the box. Every
 * case calls its check while the table is built, and expectCases then compares each result with
 * the expected message and replacement.
 */
#include "calculators/speed/speed_checks.h"

#include <gtest/gtest.h>

namespace curve {
namespace {

// One expectation: a null message means the check must pass, and a null newText means a refusal
// must leave the box text alone.
struct Case {
    const char* name;
    std::optional<BoxRefusal> got;
    const char* message; // nullptr: passes
    const char* newText; // nullptr: the box keeps its text
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.message) {
            EXPECT_FALSE(c.got.has_value());
            continue;
        }
        // ASSERT returns from expectCases, so a missing refusal ends the loop and the remaining
        // cases are not checked.
        ASSERT_TRUE(c.got.has_value());
        // Messages are compared exactly, so leading and trailing blanks matter.
        EXPECT_EQ(c.got->message, c.message);
        if (c.newText)
            EXPECT_EQ(c.got->newText, std::optional<std::string>(c.newText));
        else
            EXPECT_FALSE(c.got->newText.has_value());
    }
}

const char* const kOrder = "PLEASE INPUT SECTIONAL SPEED MORE THAN GOODS SPEED ";

// Blanks around a number are ignored (" 65 " reads 65), an empty box reads 0, and an exponent
// counts (1e1 is 10, below 65). A lone blank, a word or a trailing unit makes the box pass
// unchecked. Each refusal replaces the sectional box with "0".
TEST(SpeedChecks, SpeedOrder) {
    expectCases({
        {"sectional below goods", checkSpeedOrder("50", " 65 "), kOrder, "0"},
        {"equal speeds pass", checkSpeedOrder("65", "65"), nullptr, nullptr},
        {"sectional above goods", checkSpeedOrder("120", "65"), nullptr, nullptr},
        {"empty sectional reads 0", checkSpeedOrder("", "1"), kOrder, "0"},
        {"both empty", checkSpeedOrder("", ""), nullptr, nullptr},
        {"unrestricted ends silently", checkSpeedOrder(" Unrestricted ", "65"), nullptr, nullptr},
        {"blank is no number", checkSpeedOrder(" ", "65"), nullptr, nullptr},
        {"unit after the number", checkSpeedOrder("50 km/h", "65"), nullptr, nullptr},
        {"exponent", checkSpeedOrder("1e1", "65"), kOrder, "0"},
    });
}

// Zero and negative radii get the message with a trailing blank, and texts that are not numbers
// get it without one. No refusal replaces the radius text.
TEST(SpeedChecks, Radius) {
    expectCases({
        {"positive", checkRadius("600"), nullptr, nullptr},
        {"tiny positive", checkRadius("1e-300"), nullptr, nullptr},
        {"zero", checkRadius("0"), "Please input proper radius ", nullptr},
        {"negative", checkRadius("-600"), "Please input proper radius ", nullptr},
        {"text", checkRadius("600 m"), "Please input proper radius", nullptr},
        {"empty", checkRadius(""), "Please input proper radius", nullptr},
        {"lone point", checkRadius("."), "Please input proper radius", nullptr},
    });
}

// BG refuses below 14.6 and MG below 13.7, replacing the box with that least value plus a blank. A
// non-number gets its own message and the same replacement. OTHERS is never refused, and 14 passes
// MG although it is below the BG least.
TEST(SpeedChecks, TransitionLength) {
    const char* const bg = "FEEDING A VALUE LESS THAN 14.6 M WILL ASSUME NO TRANSITION AND 14.6 "
                           "WILL BE USED IN CALCULATION";
    const char* const mg = "FEEDING A VALUE LESS THAN 13.7 M WILL ASSUME NO TRANSITION AND 13.7 "
                           "WILL BE USED IN CALCULATION";
    const char* const none = " PLEASE ENTER A VALUE FOR TRANSITION LENGTH ";
    expectCases({
        {"BG short", checkTransitionLength(GaugeChoice::BG, "10"), bg, "14.6 "},
        {"BG at the least", checkTransitionLength(GaugeChoice::BG, "14.6"), nullptr, nullptr},
        {"BG just below", checkTransitionLength(GaugeChoice::BG, "14.59"), bg, "14.6 "},
        {"BG no number", checkTransitionLength(GaugeChoice::BG, "abc"), none, "14.6 "},
        {"MG between the two", checkTransitionLength(GaugeChoice::MG, "14"), nullptr, nullptr},
        {"MG short", checkTransitionLength(GaugeChoice::MG, "13"), mg, "13.7 "},
        {"MG empty", checkTransitionLength(GaugeChoice::MG, ""), none, "13.7 "},
        {"OTHERS anything", checkTransitionLength(GaugeChoice::OTHERS, "abc"), nullptr, nullptr},
        {"OTHERS short", checkTransitionLength(GaugeChoice::OTHERS, "10"), nullptr, nullptr},
    });
}

} // namespace
} // namespace curve
