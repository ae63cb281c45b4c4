/*
 * Checks the messages shown when no calculator or paint program is found: the exact list of
 * program names in each message, one name each on Windows and longer lists elsewhere.
 */
#include "common/accessory_programs.h"

#include <gtest/gtest.h>

namespace curve {
namespace {

TEST(AccessoryPrograms, MessagesNameEveryProgramTriedInOrder) {
#ifdef _WIN32
    EXPECT_EQ(noCalculatorText(), "No calculator program was found. Install one of: calc.");
    EXPECT_EQ(noPaintText(), "No paint program was found. Install one of: mspaint.");
    // The return keeps the lists for other systems from being checked on Windows.
    return;
#endif
    EXPECT_EQ(noCalculatorText(), "No calculator program was found. Install one of: "
                                  "gnome-calculator, kcalc, galculator, mate-calc, xcalc, "
                                  "speedcrunch.");
    EXPECT_EQ(noPaintText(), "No paint program was found. Install one of: kolourpaint, pinta, "
                             "mtpaint, gimp, drawing.");
}

} // namespace
} // namespace curve
