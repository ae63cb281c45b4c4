/*
 * Holds the curve-speed calculation to worked figures. Inputs are built from box texts with
 * makeInput, run through calculateCurveSpeed and compared as the seven display texts from
 * curveSpeedTexts. plainBalance writes out the balancing of modes C and D pass by pass, and a
 * seeded random sweep requires computeCurveSpeed to match it exactly, or to throw wherever it
 * gives nothing. Further tests pin down the minimum-radius search, the pass guard counted across a
 * whole search, strict reading of every box, and the kind, quantity and message of each
 * CalculationError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include <optional>
#include <string>
#include <vector>

#include "calculators/speed/curve_speed.h"
#include "common/errors.h"
#include "common/number_text.h"

namespace {

using namespace curve;

// Ten constants in TrackLimitTexts order: dynamic gauge, Ca max, Cd max, Cex max, then the
// desirable cant rate, deficiency rate and gradient, then the limiting three.
const TrackLimitTexts kBroadGaugeA{"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"};
const TrackLimitTexts kMetreGauge{"1058", "90", "50", "65", "35", "35", "720", "35", "35", "360"};

// Set by makeInput: A leaves the transition unrestricted and calculates the cant, B fixes the
// cant, C fixes the transition length, and D fixes both.
enum class Mode { A, B, C, D };

// True when the error's dynamic type is Kind or derives from it.
template <class Kind> bool isA(const CalculationError& error) {
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

// An empty speed text stands for the speed marked unrestricted.
CurveSpeedInput makeInput(std::string v, std::string vg, std::string radius, Mode mode,
                          std::string ls = "15", std::string cs = "165",
                          const TrackLimitTexts& limits = kBroadGaugeA) {
    CurveSpeedInput in;
    in.sectionalSpeedUnrestricted = v.empty();
    in.sectionalSpeed = v.empty() ? " Unrestricted " : v;
    in.goodsSpeedUnrestricted = vg.empty();
    in.goodsSpeed = vg.empty() ? " Unrestricted " : vg;
    // With no radius the box still holds "600", because the radius box is read even while the
    // radius is unknown; Ls 15 and Cs 165 matter only in the modes that use them.
    in.radiusKnown = !radius.empty();
    in.radius = radius.empty() ? "600" : radius;
    in.transitionUnrestricted = mode == Mode::A || mode == Mode::B;
    in.cantCalculated = mode == Mode::A || mode == Mode::C;
    in.transitionLength = ls;
    in.specifiedCant = cs;
    in.limits = limits;
    return in;
}

// One worked example with its seven expected texts, in the order asList gives them.
struct TextCase {
    const char* name;
    CurveSpeedInput input;
    // Vmax, C, Ldes, Lmin, Cd, Cex, Rmin
    std::vector<std::string> texts;
};

std::vector<std::string> asList(const CurveSpeedTexts& t) {
    return {t.maxSpeed,       t.cant,       t.desirableLength, t.minimumLength,
            t.cantDeficiency, t.cantExcess, t.minimumRadius};
}

TEST(CurveSpeed, WorkedExamplesAsDisplayTexts) {
    // Traced for the first case: sqrt(127.14 / 1750 × (165 + 75) × 600) ≈ 102.3 shows "102". With
    // Vg 65 the goods equilibrium cant is 1750 × 65² / (600 × 127.14) ≈ 96.9, so the excess is 165
    // − 96.9 ≈ 68. With V 100, eV ≈ 229.4, and eV − 75 ≈ 154.4 lowers the cant below 165. With V
    // 30, eV ≈ 20.6 is below 75, so the cant is 0 (shown empty) and the deficiency is 20.6, shown
    // as "21".
    const std::vector<TextCase> cases = {
        {"known600_unrestricted_A",
         makeInput("", "", "600", Mode::A),
         {"102", "165", "134", "85", "75", "NONE", ""}},
        {"known600_V120_Vg65_A",
         makeInput("120", "65", "600", Mode::A),
         {"102", "165", "134", "85", "75", "68", ""}},
        {"known600_V100_sectional_speed_limits",
         makeInput("100", "65", "600", Mode::A),
         {"100", "154", "123", "78", "75", "57", ""}},
        {"known600_B_Cs100",
         makeInput("120", "65", "600", Mode::B, "15", "100"),
         {"87", "100", "72", "44", "75", "3", ""}},
        {"known600_C_Ls70",
         makeInput("120", "65", "600", Mode::C, "70"),
         {"97", "142", "70", "70", "75", "45", ""}},
        {"known600_C_Ls50_gradient_first",
         makeInput("120", "65", "600", Mode::C, "50"),
         {"90", "110", "50", "50", "75", "13", ""}},
        {"known600_D_Ls70_Cs100",
         makeInput("120", "65", "600", Mode::D, "70", "100"),
         {"87", "100", "70", "70", "75", "3", ""}},
        {"unknown_A",
         makeInput("120", "65", "", Mode::A),
         {"120", "137", "131", "83", "75", "75", "933.7"}},
        {"unknown_B_Cs100",
         makeInput("120", "65", "", Mode::B, "15", "100"),
         {"120", "100", "95", "61", "75", "49", "1132.6"}},
        {"known800_Vg0_equal_rate_candidates",
         makeInput("120", "0", "800", Mode::A),
         {"93", "75", "56", "35", "75", "75", ""}},
        {"zero_fixed_cant_is_0.001",
         makeInput("120", "65", "600", Mode::B, "15", "0"),
         {"57", "", "34", "22", "75", "-97", ""}},
        {"V30_cant_zero_deficiency_eV",
         makeInput("30", "20", "600", Mode::A),
         {"30", "", "5", "3", "21", "-9", ""}},
        {"metre_gauge_unrestricted",
         makeInput("", "", "600", Mode::A, "15", "165", kMetreGauge),
         {"100", "90", "72", "72", "50", "NONE", ""}},
        {"goods_unrestricted_other_modes_word",
         makeInput("120", "", "600", Mode::B, "15", "100"),
         {"87", "100", "72", "44", "75", " NONE ", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asList(curveSpeedTexts(calculateCurveSpeed(c.input))), c.texts);
    }
}

TEST(CurveSpeed, BalancingLoopFigures) {
    // Ls 70: C comes down from 165 to 142.25 in 91 steps of 0.25 mm, so the
    // pass that ends the loop is the 92nd.
    const auto r70 = calculateCurveSpeed(makeInput("120", "65", "600", Mode::C, "70"));
    // At C 142.25 the cant-rate speed 3.6 × 55 × 70 / 142.25 ≈ 97.43 first exceeds the curve speed
    // sqrt(127.14 / 1750 × 217.25 × 600) ≈ 97.31. The deficiency-rate speed of 184.8 never binds,
    // so the loop stops there.
    EXPECT_EQ(r70.cant, 142.25);
    EXPECT_EQ(r70.cantDeficiency, 75);
    EXPECT_EQ(r70.balancingPasses, 92);
    // Ls 50: the limiting gradient caps the cant at 50 / 0.36 before the loop.
    const auto r50 = calculateCurveSpeed(makeInput("120", "65", "600", Mode::C, "50"));
    // 50 / 0.36 ≈ 138.9, less 115 steps of 0.25 mm, gives ≈ 110.1: the "110" of the Ls 50 text
    // case.
    EXPECT_DOUBLE_EQ(r50.cant, 50 / 0.36 - 115 * 0.25);
}

// The balancing of modes C and D written out pass by pass, without any
// shortcut, to hold the calculation's faster loop to exactly the same figures.
struct PlainBalance {
    double cant, deficiency, maxSpeed;
    // Counts every pass, including the one that ends the loop.
    std::int64_t passes;
};

// Returns nothing exactly where computeCurveSpeed is expected to throw: a pass beyond
// kBalancingPassLimit, a negative total of cant and deficiency, or the cant or the deficiency
// reaching exactly 0.
std::optional<PlainBalance> plainBalance(const CurveSpeedValues& in) {
    const TrackLimits& l = in.limits;
    const double g = l.dynamicGauge;
    const double r = in.radius;
    // Equilibrium cants (mm) for the sectional and goods speeds.
    const double eV = g * in.sectionalSpeed * in.sectionalSpeed / (r * 127.14);
    const double eg = g * in.goodsSpeed * in.goodsSpeed / (r * 127.14);
    // Starting cant: eg + Cex max, but not above Ca max.
    double c = eg + l.maxCantExcess > l.maxCant ? l.maxCant : eg + l.maxCantExcess;
    // A fixed cant of 0 is taken as 0.001, which keeps the c == 0 guard from ending the loop on
    // its first pass.
    const double cs = in.specifiedCant == 0 ? 0.001 : in.specifiedCant;
    // A fixed cant can only lower the start; it never raises it.
    if (!in.cantCalculated && cs < c)
        c = cs;
    // Gradient cap of Ls / (N × 0.001); Ls 50 with N 360 gives 138.9 mm.
    if (in.transitionLength / (l.gradientLimiting * 0.001) < c)
        c = in.transitionLength / (l.gradientLimiting * 0.001);
    double cd = l.maxCantDeficiency;
    std::int64_t passes = 0;
    double vc = 0;
    for (;;) {
        // The pass is counted before the guard, so a run of exactly kBalancingPassLimit passes
        // still succeeds.
        if (++passes > kBalancingPassLimit || c + cd < 0 || c == 0 || cd == 0)
            return std::nullopt;
        vc = std::sqrt(127.14 / g) * std::sqrt((c + cd) * r);
        // Speeds allowed by the limiting rates over the transition: 3.6 × rate × Ls divided by the
        // cant, or by the deficiency for vcd; each rises as its quantity falls.
        const double vca = 3.6 * l.cantRateLimiting * in.transitionLength / c;
        const double vcd = 3.6 * l.deficiencyRateLimiting * in.transitionLength / cd;
        if (vc < vca && vc < vcd)
            break;
        // Lowers whichever quantity gives the smaller rate speed: vca > vcd lowers the deficiency,
        // and otherwise (ties included) the cant is lowered.
        if (vca > vcd) {
            cd = cd - 0.25;
            // When the two rate speeds are within 0.01 km/h and the curve speed still binds, the
            // other quantity is set in proportion to the rates, which makes the two rate speeds
            // equal.
            if (vc >= vca && vca - vcd <= 0.01)
                c = cd * l.cantRateLimiting / l.deficiencyRateLimiting;
        } else {
            c = c - 0.25;
            if (vc >= vcd && vcd - vca <= 0.01)
                cd = c * l.deficiencyRateLimiting / l.cantRateLimiting;
        }
    }
    // Past the balance point for the sectional speed, the cant is cut to eV − cd so that the curve
    // speed comes out at V; if eV is below the deficiency alone, the cant goes to 0 and the
    // deficiency to eV.
    if (eV - cd < c) {
        if (eV >= cd) {
            c = eV - cd;
        } else {
            c = 0;
            cd = eV;
        }
        vc = std::sqrt(127.14 / g) * std::sqrt((cd + c) * r);
    }
    return PlainBalance{c, cd, vc, passes};
}

TEST(CurveSpeed, BalancingAgreesWithThePlainLoop) {
    // A fixed seed keeps the 20000 draws the same on every run.
    std::mt19937_64 random(20261212);
    const auto pick = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    // Quarter-millimetre values let the 0.25 mm steps land exactly on 0, which reaches the c == 0
    // and cd == 0 guards.
    const auto quarter = [&](double low, double high) {
        return std::round(pick(low, high) * 4) / 4;
    };
    int solved = 0;
    for (int i = 0; i < 20000; ++i) {
        CurveSpeedValues v;
        v.radiusKnown = true;
        v.transitionUnrestricted = false;
        // Every third draw fixes the cant (mode D) and the others calculate it (mode C); every
        // fourth transition length is below 5 m, and every fifth fixed cant is 0.
        v.cantCalculated = i % 3 != 0;
        v.goodsSpeedUnrestricted = false;
        v.sectionalSpeed = pick(20, 250);
        v.goodsSpeed = pick(0, v.sectionalSpeed);
        v.radius = pick(30, 6000);
        v.transitionLength = i % 4 == 0 ? pick(0.01, 5) : pick(5, 250);
        v.specifiedCant = i % 5 == 0 ? 0 : quarter(0, 200);
        const double rate = pick(10, 80);
        // Equal limiting rates make the near-equal speeds, and the proportional
        // step that follows them, common.
        v.limits = {pick(900, 1800),
                    i % 2 ? quarter(20, 250) : pick(20, 250),
                    i % 2 ? quarter(0, 150) : pick(0, 150),
                    pick(-20, 120),
                    35,
                    35,
                    720,
                    rate,
                    i % 3 == 1 ? rate : pick(10, 80),
                    pick(100, 1000)};
        SCOPED_TRACE(i);
        const auto expected = plainBalance(v);
        if (!expected) {
            EXPECT_THROW(computeCurveSpeed(v), CalculationError);
            continue;
        }
        ++solved;
        const auto r = computeCurveSpeed(v);
        // Compared with EXPECT_EQ and no tolerance: the faster loop must give the very same
        // doubles and the same pass count.
        EXPECT_EQ(r.cant, expected->cant);
        EXPECT_EQ(r.cantDeficiency, expected->deficiency);
        EXPECT_EQ(r.maxSpeed, expected->maxSpeed);
        EXPECT_EQ(r.balancingPasses, expected->passes);
    }
    // More than half the draws must solve, so the comparison does not rest on the throwing branch.
    EXPECT_GT(solved, 10000);
}

TEST(CurveSpeed, RadiusSearch) {
    struct Case {
        const char* name;
        CurveSpeedInput input;
        const char* minimumRadius;
        const char* maxSpeed;
    };
    const std::vector<Case> cases = {
        // The speed already runs at 300 m: the minimum lies below it (the
        // minimum-radius figure for V 30, Vg 0 is 82.6 m), not above.
        {"V30_below_start", makeInput("30", "0", "", Mode::A), "82.6", "30"},
        // A seed speed of 0 (V 10) or below no longer matters.
        {"V10_seed_zero", makeInput("10", "0", "", Mode::A), "9.2", "10"},
        {"V5_seed_negative", makeInput("5", "0", "", Mode::A), "2.3", "5"},
        {"V10_mode_C", makeInput("10", "0", "", Mode::C, "70"), "9.2", "10"},
        {"V60_just_above_start", makeInput("60", "0", "", Mode::A), "330.3", "60"},
        {"mode_C", makeInput("120", "65", "", Mode::C, "70"), "1041.3", "120"},
        {"mode_D", makeInput("120", "65", "", Mode::D, "70", "100"), "1132.6", "120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = calculateCurveSpeed(c.input);
        const auto t = curveSpeedTexts(r);
        EXPECT_EQ(t.minimumRadius, c.minimumRadius);
        EXPECT_EQ(t.maxSpeed, c.maxSpeed);
        EXPECT_FALSE(r.notConverging);
        // readNumber turns the expected text back into a number; the speed found must be within
        // 0.001 km/h of it.
        EXPECT_LT(std::abs(r.maxSpeed - readNumber(c.maxSpeed)), 0.001);
    }
}

TEST(CurveSpeed, BisectionFindsTheSmallestRadiusThatReachesTheSpeed) {
    const auto r = calculateCurveSpeed(makeInput("30", "0", "", Mode::A));
    ASSERT_TRUE(r.minimumRadius);
    // The radius the result was computed on is the minimum radius itself, found in a single search
    // step for V 30.
    EXPECT_EQ(r.radiusUsed, *r.minimumRadius);
    EXPECT_EQ(r.searchSteps, 1);
    auto below = makeInput("30", "0", "", Mode::A);
    below.radiusKnown = true;
    // A radius 1e-8 m below the minimum must fall at least 0.001 km/h short of V 30.
    below.radius = shortestText(*r.minimumRadius - 1e-8);
    EXPECT_LE(calculateCurveSpeed(below).maxSpeed, 30 - 0.001);
}

TEST(CurveSpeed, SearchThatDoesNotConvergeStillGivesItsLastValues) {
    // A cant excess limit of minus the deficiency limit holds the speed at
    // the goods speed on every radius, so the search never reaches V.
    TrackLimitTexts limits = kBroadGaugeA;
    limits.maxCantExcess = "-75";
    const auto r =
        calculateCurveSpeed(makeInput("120", "119.99", "", Mode::A, "15", "165", limits));
    EXPECT_TRUE(r.notConverging);
    // The step that passes kRadiusSearchStepLimit is counted, hence the + 1; the texts still show
    // the last values, radius 4366.9 included.
    EXPECT_EQ(r.searchSteps, kRadiusSearchStepLimit + 1);
    EXPECT_EQ(asList(curveSpeedTexts(r)),
              (std::vector<std::string>{"120", "-30", "71", "45", "75", "-75", "4366.9"}));
}

// Limits under which the balancing loop lowers the cant from Ca max to 0.25 mm
// one 0.25 mm step per pass and ends there: 4 * Ca max passes.  With equal
// limits for cant and deficiency both come down together, the deficiency
// following the cant in proportion on every pass.
CurveSpeedInput longBalancing(const char* maxCant, const char* radius, bool together = false) {
    // Cex max 1e7 makes the start Ca max. Ls 1 with a limiting gradient of 1e-4 caps the cant only
    // at 1 / (1e-4 × 0.001) = 1e7 mm. A limiting deficiency rate of 1e9 keeps the deficiency speed
    // from binding, so each pass lowers the cant, until at 0.25 mm the cant-rate speed 14.4
    // exceeds the curve speed of about 9.
    const TrackLimitTexts limits{"1750", maxCant, together ? maxCant : "1", "1e7", "35", "35",
                                 "720",  "1",     together ? "1" : "1e9",   "1e-4"};
    return makeInput("", "", radius, Mode::C, "1", "0", limits);
}

TEST(CurveSpeed, BalancingGuard) {
    for (bool together : {false, true}) {
        SCOPED_TRACE(together ? "cant and deficiency together" : "cant alone");
        // 4 × 2500000 passes reach exactly kBalancingPassLimit, which the count allows; 0.25 mm
        // more needs one pass beyond it and throws.
        const auto atLimit = calculateCurveSpeed(longBalancing("2500000", "900", together));
        EXPECT_EQ(atLimit.balancingPasses, kBalancingPassLimit);
        EXPECT_EQ(atLimit.cant, 0.25);
        EXPECT_EQ(atLimit.cantDeficiency, together ? 0.25 : 1);
        EXPECT_THROW(calculateCurveSpeed(longBalancing("2500000.25", "900", together)),
                     CalculationError);
    }
    // Counted over the whole search: each radius of the bisection alone stays
    // far below the limit, all of them together do not.
    auto bisection = longBalancing("300000", "");
    bisection.sectionalSpeedUnrestricted = false;
    bisection.sectionalSpeed = "5";
    bisection.goodsSpeedUnrestricted = false;
    bisection.goodsSpeed = "0";
    EXPECT_THROW(calculateCurveSpeed(bisection), CalculationError);
    // Cutting Ca max tenfold shortens each radius's balancing enough for the whole search to stay
    // within the limit, though it still takes more than 30 × 120000 passes.
    bisection.limits.maxCant = "30000";
    const auto shorter = calculateCurveSpeed(bisection);
    EXPECT_GT(shorter.balancingPasses, 30 * 120000);
    EXPECT_EQ(curveSpeedTexts(shorter).maxSpeed, "5");
}

TEST(CurveSpeed, FailuresOfTheArithmetic) {
    TrackLimitTexts zeroGauge = kBroadGaugeA;
    zeroGauge.dynamicGauge = "0";
    TrackLimitTexts zeroRateLimiting = kBroadGaugeA;
    zeroRateLimiting.cantRateLimiting = "0";
    TrackLimitTexts zeroRateDesirable = kBroadGaugeA;
    zeroRateDesirable.deficiencyRateDesirable = "0";
    TrackLimitTexts zeroGradient = kBroadGaugeA;
    zeroGradient.gradientLimiting = "0";
    // Each case forces a zero divisor, an overflow or the pass guard. For example, Ls 0.001 caps
    // the cant near 0.0028 mm; the cant-rate speed then never binds, and the deficiency is stepped
    // down from 75 to 0.
    const std::vector<std::pair<const char*, CurveSpeedInput>> cases = {
        {"radius_0", makeInput("120", "65", "0", Mode::A)},
        {"radius_0_mode_C", makeInput("120", "65", "0", Mode::C, "70")},
        {"gauge_0", makeInput("120", "65", "600", Mode::A, "15", "165", zeroGauge)},
        {"rate_0_mode_C", makeInput("120", "65", "600", Mode::C, "70", "165", zeroRateLimiting)},
        {"rate_0_mode_A", makeInput("120", "65", "600", Mode::A, "15", "165", zeroRateDesirable)},
        {"gradient_0_mode_D", makeInput("120", "65", "600", Mode::D, "70", "100", zeroGradient)},
        {"length_0_mode_C", makeInput("120", "65", "600", Mode::C, "0")},
        {"loop_cannot_balance", makeInput("120", "65", "600", Mode::C, "0.001")},
        {"speed_overflows", makeInput("1e200", "65", "600", Mode::A)},
        {"radius_unknown_overflows", makeInput("1e160", "0", "", Mode::A)},
        {"guard_in_search", longBalancing("2500000", "")},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(calculateCurveSpeed(input), CalculationError);
    }
}

TEST(CurveSpeed, EveryBoxIsReadStrictlyOnEveryRun) {
    const std::vector<std::string> badTexts = {"",      " ",   "12 m", "1,5",  "&H10",
                                               "1e400", "nan", "inf",  "-inf", "."};
    using Field = std::string CurveSpeedInput::*;
    using LimitField = std::string TrackLimitTexts::*;
    const std::vector<std::pair<const char*, Field>> boxes = {
        {"sectionalSpeed", &CurveSpeedInput::sectionalSpeed},
        {"goodsSpeed", &CurveSpeedInput::goodsSpeed},
        {"radius", &CurveSpeedInput::radius},
        {"transitionLength", &CurveSpeedInput::transitionLength},
        {"specifiedCant", &CurveSpeedInput::specifiedCant},
    };
    const std::vector<std::pair<const char*, LimitField>> limitBoxes = {
        {"dynamicGauge", &TrackLimitTexts::dynamicGauge},
        {"maxCant", &TrackLimitTexts::maxCant},
        {"maxCantDeficiency", &TrackLimitTexts::maxCantDeficiency},
        {"maxCantExcess", &TrackLimitTexts::maxCantExcess},
        {"cantRateDesirable", &TrackLimitTexts::cantRateDesirable},
        {"deficiencyRateDesirable", &TrackLimitTexts::deficiencyRateDesirable},
        {"gradientDesirable", &TrackLimitTexts::gradientDesirable},
        {"cantRateLimiting", &TrackLimitTexts::cantRateLimiting},
        {"deficiencyRateLimiting", &TrackLimitTexts::deficiencyRateLimiting},
        {"gradientLimiting", &TrackLimitTexts::gradientLimiting},
    };
    // Mode A with the radius known uses neither Ls nor Cs: they fail all the same.
    const CurveSpeedInput good = makeInput("120", "65", "600", Mode::A);
    for (const auto& bad : badTexts) {
        for (const auto& [name, field] : boxes) {
            SCOPED_TRACE(std::string(name) + " = \"" + bad + "\"");
            CurveSpeedInput in = good;
            // A member pointer swaps one box at a time into an otherwise good input, so each
            // failure belongs to that box alone.
            in.*field = bad;
            EXPECT_THROW(calculateCurveSpeed(in), CalculationError);
        }
        for (const auto& [name, field] : limitBoxes) {
            SCOPED_TRACE(std::string(name) + " = \"" + bad + "\"");
            CurveSpeedInput in = good;
            in.limits.*field = bad;
            EXPECT_THROW(calculateCurveSpeed(in), CalculationError);
        }
    }
    // The radius box is read even while the radius is unknown.
    CurveSpeedInput hiddenRadius = makeInput("120", "65", "", Mode::A);
    hiddenRadius.radius = "abc";
    EXPECT_THROW(calculateCurveSpeed(hiddenRadius), CalculationError);
    // A speed marked unrestricted is not read: its box shows " Unrestricted ".
    EXPECT_EQ(curveSpeedTexts(calculateCurveSpeed(makeInput("", "", "600", Mode::A))).maxSpeed,
              "102");
    // Blanks around a number are accepted.
    EXPECT_EQ(curveSpeedTexts(calculateCurveSpeed(makeInput(" 120 ", " 65 ", " 600", Mode::A)))
                  .cantExcess,
              "68");
}

TEST(CurveSpeed, BlankConstantsUnderOthersFail) {
    // Single blanks in all ten constants boxes fail in every mode, whichever boxes that mode uses.
    const TrackLimitTexts blanks{" ", " ", " ", " ", " ", " ", " ", " ", " ", " "};
    for (Mode mode : {Mode::A, Mode::B, Mode::C, Mode::D}) {
        EXPECT_THROW(calculateCurveSpeed(makeInput("120", "65", "600", mode, "70", "100", blanks)),
                     CalculationError);
    }
}

// A failure names the box (or the quantity) and the rule in the user's words;
// its type tells the kind of failure.
TEST(CurveSpeed, FailuresNameTheBoxAndTheRule) {
    TrackLimitTexts blankExcess = kBroadGaugeA;
    blankExcess.maxCantExcess = " ";
    struct Case {
        const char* name;
        CurveSpeedInput input;
        bool (*kind)(const CalculationError&);
        const char* quantity;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"goods_speed_empty", makeInput("120", " ", "600", Mode::A), isA<NumberFormatError>,
         "GOODS TRAIN SPEED", "GOODS TRAIN SPEED (km/h) is empty; it needs a number."},
        {"goods_speed_with_unit", makeInput("120", "65 km", "600", Mode::A), isA<NumberFormatError>,
         "GOODS TRAIN SPEED", "GOODS TRAIN SPEED (km/h) \"65 km\" is not a number."},
        {"blank_constant", makeInput("120", "65", "600", Mode::A, "15", "165", blankExcess),
         isA<NumberFormatError>, "Cex max", "Cex max (mm) is empty; it needs a number."},
        {"tiny_radius", makeInput("", "", "1e-300", Mode::A), isA<ArithmeticError>, "RADIUS",
         "With a radius of 1e-300 m and the constants shown there is no answer: the result is "
         "too large for the arithmetic or undefined."},
        {"unknown_radius_unrestricted_speed", makeInput("", "", "", Mode::A), isA<ValueRangeError>,
         "SECTIONAL SPEED", kUnknownRadiusNeedsSpeed.data()},
        {"balancing_guard", longBalancing("2500000.25", "900"), isA<IterationLimitError>, "cant",
         "Lowering the cant and the cant deficiency to suit the transition length does "
         "not come to an end."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            calculateCurveSpeed(c.input);
            ADD_FAILURE() << "no failure";
        } catch (const CalculationError& e) {
            EXPECT_TRUE(c.kind(e));
            EXPECT_EQ(e.quantity(), c.quantity);
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
}

TEST(CurveSpeed, ConvertedValues) {
    const auto v = readCurveSpeedInput(makeInput("", "", "600", Mode::D, "70", "0"));
    EXPECT_EQ(v.sectionalSpeed, kUnrestrictedSpeed);
    // Unrestricted speeds are read as kUnrestrictedSpeed, and a fixed cant of 0 is still 0 after
    // reading.
    EXPECT_EQ(v.goodsSpeed, kUnrestrictedSpeed);
    EXPECT_EQ(v.specifiedCant, 0);
    EXPECT_FALSE(v.transitionUnrestricted);
    EXPECT_FALSE(v.cantCalculated);
    const auto w = readCurveSpeedInput(makeInput("90", "", "600", Mode::A));
    // With the goods speed unrestricted and V 90, the goods speed read is 90 while the
    // unrestricted flag stays set.
    EXPECT_EQ(w.goodsSpeed, 90);
    EXPECT_TRUE(w.goodsSpeedUnrestricted);
}

} // namespace
