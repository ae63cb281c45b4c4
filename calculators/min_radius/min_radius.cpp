/*
 * Computes the smallest radius for a maximum speed and a goods speed. calculate parses the twelve
 * texts strictly and then does every operation through checked arithmetic. calculateMinimumRadius
 * turns an arithmetic failure into an error against the speed box. minimumRadiusTexts rounds the
 * figures into the screen's display patterns. The cant, the speed and the transition lengths come
 * from the shared speed formulas, using the chosen radius.
 */
#include "calculators/min_radius/min_radius.h"

#include "calculators/speed/speed_formulas.h"
#include "common/checked_math.h"
#include "common/number_text.h"

namespace curve {

namespace {

MinimumRadiusResult calculate(const MinimumRadiusInput& input) {
    using namespace checked;
    // The label and unit go into the error text, e.g. MAXIMUM PERMISSIBLE SPEED (km/h) "130 km/h"
    // is not a number.
    const double v = readNumber(input.maxSpeed, {"MAXIMUM PERMISSIBLE SPEED", "km/h"});
    const double vg = readNumber(input.goodsSpeed, {"GOODS TRAIN SPEED", "km/h"});
    const TrackLimits lim = readTrackLimits(input.limits);
    const double g = lim.dynamicGauge;

    MinimumRadiusResult r;
    // R1: the goods train's excess and the fast train's deficiency together
    // span the difference of their equilibrium cants.  R2: the fast train runs
    // on the maximum cant plus the maximum deficiency.
    const double vSquared = fin(v * v);
    // Broad gauge, V 130 and Vg 65: 1750*(16900-4225)/(kCantSpeedFactor*150) gives R1 = 1163.09 in
    // the tests. If Vg is above V, R1 is negative.
    r.radiusByExcess =
        divide(fin(g * fin(vSquared - fin(vg * vg))),
               fin(kCantSpeedFactor * fin(lim.maxCantDeficiency + lim.maxCantExcess)));
    // Same example: 1750*16900/(kCantSpeedFactor*240) gives R2 = 969.24.
    r.radiusByMaxCant =
        divide(fin(g * vSquared), fin(kCantSpeedFactor * fin(lim.maxCant + lim.maxCantDeficiency)));
    // On a tie, R1 is taken. A negative R1 always loses to a positive R2.
    r.radius = r.radiusByExcess >= r.radiusByMaxCant ? r.radiusByExcess : r.radiusByMaxCant;

    // On R = R1 in the broad-gauge example, eg = 50. The cant then comes out at 125 (eg + Cex
    // max), and Ca + Cd max = 200 gives back a speed of 130.
    r.goodsEquilibriumCant = equilibriumCant(g, vg, r.radius);
    r.cant = startingCant(r.goodsEquilibriumCant, lim);
    r.cantDeficiency = lim.maxCantDeficiency;
    r.speed = speedOnCurve(r.cant, r.cantDeficiency, r.radius, g);
    const TransitionLengths lengths = transitionLengths(r.cant, r.cantDeficiency, r.speed, lim);
    r.desirableLength = lengths.desirable;
    r.minimumLength = lengths.minimum;
    return r;
}

} // namespace

MinimumRadiusResult calculateMinimumRadius(const MinimumRadiusInput& input) {
    try {
        return calculate(input);
    } catch (const ArithmeticError& error) {
        // The message uses the speed with its blanks trimmed, so " 130" reads "With a speed of 130
        // km/h ...". The arithmetic reason, such as division by zero, follows the colon.
        throw checked::withContext(error, "MAXIMUM PERMISSIBLE SPEED",
                                   "With a speed of " + std::string(trimBlanks(input.maxSpeed)) +
                                       " km/h and the constants shown there is no answer:");
    }
}

MinimumRadiusTexts minimumRadiusTexts(const MinimumRadiusResult& r) {
    MinimumRadiusTexts t;
    // A value that rounds to 0 comes out as an empty text; a cant of 0 shows as an empty Text17.
    t.radius = formatPattern(r.radius, "####");
    t.cant = formatPattern(r.cant, "###");
    t.desirableLength = formatPattern(r.desirableLength, "#####");
    t.minimumLength = formatPattern(r.minimumLength, "#####");
    t.cantDeficiency = formatPattern(r.cantDeficiency, "#####");
    return t;
}

} // namespace curve
