/*
 * Tests the calculation without the screen: the display texts for worked examples, the unrounded
 * figures, inputs that cannot give an answer, and strict reading of every box. The inputs are
 * built from the two gauge default sets, with one box changed through a pointer to member. Every
 * failure is expected as CalculationError, whatever stage raises it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/min_radius/min_radius.h"
#include "common/errors.h"

namespace {

using namespace curve;

// The same defaults the screen fills for BG and MG with no route picked.
const TrackLimitTexts kBroadGauge{"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"};
const TrackLimitTexts kMetreGauge{"1058", "90", "50", "65", "35", "35", "720", "35", "35", "360"};

// Takes the limits by value and returns a copy with one box replaced, so the shared defaults stay
// unchanged.
TrackLimitTexts with(TrackLimitTexts limits, std::string TrackLimitTexts::*field,
                     std::string text) {
    limits.*field = std::move(text);
    return limits;
}

std::vector<std::string> asList(const MinimumRadiusTexts& t) {
    return {t.radius, t.cant, t.desirableLength, t.minimumLength, t.cantDeficiency};
}

TEST(MinimumRadius, DisplayTexts) {
    struct Case {
        const char* name;
        MinimumRadiusInput input;
        std::vector<std::string> texts; // Text3, Text17, Text18, Text19, Text20
    };
    const std::vector<Case> cases = {
        {"broad_gauge_V130_Vg65", {" 130", "65", kBroadGauge}, {"1163", "125", "129", "82", "75"}},
        {"metre_gauge_V100_Vg50", {"100", "50", kMetreGauge}, {"594", "90", "71", "71", "50"}},
        // Vg 0: Ca equals Cd max, so the two rate candidates are equal and largest.
        {"equal_rate_candidates", {"130", "0", kBroadGauge}, {"1551", "75", "77", "49", "75"}},
        {"goods_faster_than_maximum",
         {"100", "120", kBroadGauge},
         {"574", "165", "131", "83", "75"}},
        {"cant_rounds_to_zero",
         {"130", "0", with(kBroadGauge, &TrackLimitTexts::maxCantExcess, "0")},
         {"3102", "", "77", "49", "75"}},
        {"V30_Vg0", {"30", "0", kBroadGauge}, {"83", "75", "54", "27", "75"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asList(minimumRadiusTexts(calculateMinimumRadius(c.input))), c.texts);
    }
}

TEST(MinimumRadius, Figures) {
    const auto r = calculateMinimumRadius({"130", "65", kBroadGauge});
    EXPECT_NEAR(r.radiusByExcess, 1163.09, 0.005);
    EXPECT_NEAR(r.radiusByMaxCant, 969.24, 0.005);
    // R1 is larger here, so it is chosen exactly rather than recomputed.
    EXPECT_EQ(r.radius, r.radiusByExcess);
    // On R1, V's equilibrium cant is eg + Cd max + Cex max. With Ca = eg + Cex max = 125, eg is 50
    // and the speed works back to exactly 130.
    EXPECT_NEAR(r.goodsEquilibriumCant, 50, 1e-9);
    EXPECT_NEAR(r.speed, 130, 1e-9);
    EXPECT_NEAR(r.desirableLength, 128.97, 0.005);
    EXPECT_NEAR(r.minimumLength, 82.07, 0.005);
    // Goods speed above the maximum speed: R1 is negative and R2 decides.
    const auto g = calculateMinimumRadius({"100", "120", kBroadGauge});
    EXPECT_LT(g.radiusByExcess, 0);
    EXPECT_EQ(g.radius, g.radiusByMaxCant);
}

TEST(MinimumRadius, Failures) {
    const TrackLimitTexts blanks{" ", " ", " ", " ", " ", " ", " ", " ", " ", " "};
    // Each case fails at a different stage: reading, the R1 or R2 division, the transition-length
    // rates, a square root of a negative, a zero radius, or overflow.
    const std::vector<std::pair<const char*, MinimumRadiusInput>> cases = {
        {"others_blank_constants", {"130", "65", blanks}},
        {"deficiency_plus_excess_0",
         {"130", "65", with(kBroadGauge, &TrackLimitTexts::maxCantExcess, "-75")}},
        {"cant_plus_deficiency_0",
         {"130", "65", with(kBroadGauge, &TrackLimitTexts::maxCant, "-75")}},
        {"gauge_0", {"130", "65", with(kBroadGauge, &TrackLimitTexts::dynamicGauge, "0")}},
        {"rate_0", {"130", "65", with(kBroadGauge, &TrackLimitTexts::cantRateLimiting, "0")}},
        {"root_of_negative", {"130", "65", with(kBroadGauge, &TrackLimitTexts::maxCant, "-100")}},
        {"speed_0_radius_0", {"0", "0", kBroadGauge}},
        {"speed_overflows", {"1e200", "65", kBroadGauge}},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(calculateMinimumRadius(input), CalculationError);
    }
}

// Each of the nine texts is tried in all twelve boxes, one box at a time, with the other boxes
// kept at valid defaults.
TEST(MinimumRadius, EveryBoxIsReadStrictly) {
    const std::vector<std::string> badTexts = {"",      " ",   "12 m", "1,5", "&H10",
                                               "1e400", "nan", "inf",  "."};
    const std::vector<std::string TrackLimitTexts::*> limitBoxes = {
        &TrackLimitTexts::dynamicGauge,           &TrackLimitTexts::maxCant,
        &TrackLimitTexts::maxCantDeficiency,      &TrackLimitTexts::maxCantExcess,
        &TrackLimitTexts::cantRateDesirable,      &TrackLimitTexts::deficiencyRateDesirable,
        &TrackLimitTexts::gradientDesirable,      &TrackLimitTexts::cantRateLimiting,
        &TrackLimitTexts::deficiencyRateLimiting, &TrackLimitTexts::gradientLimiting};
    for (const auto& bad : badTexts) {
        SCOPED_TRACE("\"" + bad + "\"");
        EXPECT_THROW(calculateMinimumRadius({bad, "65", kBroadGauge}), CalculationError);
        EXPECT_THROW(calculateMinimumRadius({"130", bad, kBroadGauge}), CalculationError);
        for (std::size_t i = 0; i < limitBoxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_THROW(
                calculateMinimumRadius({"130", "65", with(kBroadGauge, limitBoxes[i], bad)}),
                CalculationError);
        }
    }
}

} // namespace
