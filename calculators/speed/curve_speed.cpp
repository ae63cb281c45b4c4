#include "calculators/speed/curve_speed.h"

#include <cmath>

#include "calculators/speed/speed_formulas.h"
#include "common/checked_math.h"
#include "common/number_text.h"

namespace curve {
namespace {

using checked::divide;
using checked::fin;
using checked::root;

constexpr double kGradientToMetres = 0.001; // 1 in N times a cant in mm, in metres
constexpr double kZeroCantSubstitute = 0.001;
constexpr double kCantStep = 0.25;
constexpr double kBalanceTolerance = 0.01;
constexpr double kSeedBelowSpeed = 10;
constexpr double kSearchStartRadius = 300;
constexpr double kSearchDamping = 40;
constexpr double kSearchTolerance = 0.001;
constexpr double kBisectionWidth = 1e-9;

// Thrown by the balancing loop's guard.  Unlike other failures it must end the
// whole calculation, even inside the bisection, where a failing radius merely
// counts as one that does not reach the speed.
class PassLimitExceeded : public IterationLimitError {
public:
    PassLimitExceeded()
        : IterationLimitError("cant", "Lowering the cant and the cant deficiency to suit the "
                                      "transition length does not come to an end.") {}
};

// The figures of one radius.
struct Step {
    double cant = 0;
    double deficiency = 0;
    double maxSpeed = 0;
    double desirableLength = 0;
    double minimumLength = 0;
    double goodsEquilibriumCant = 0;
};

class Calculation {
public:
    explicit Calculation(const CurveSpeedValues& in) : in_(in), lim_(in.limits) {}

    CurveSpeedResult run();

private:
    Step at(double radius);
    void balance(double& cant, double& deficiency, double radius, double& circularSpeed);
    template <class Stops>
    void skipPlainPasses(double from, double& value, Stops stops, double reach);
    void finish(CurveSpeedResult& out, const Step& step) const;
    bool reaches(const Step& step) const {
        return std::fabs(step.maxSpeed - in_.sectionalSpeed) < kSearchTolerance;
    }

    const CurveSpeedValues& in_;
    const TrackLimits& lim_;
    std::int64_t passes_ = 0;
};

// Never give the curve more cant plus deficiency than the sectional speed needs.
// eV is the fastest train's equilibrium cant.
void limitToSectionalSpeed(double eV, double& cant, double& deficiency) {
    if (fin(eV - deficiency) < cant) {
        if (eV >= deficiency) {
            cant = eV - deficiency;
        } else {
            cant = 0;
            deficiency = eV;
        }
    }
}

Step Calculation::at(double radius) {
    const double v = in_.sectionalSpeed;
    const double vg = in_.goodsSpeed;
    const double g = lim_.dynamicGauge;
    const double eV = equilibriumCant(g, v, radius);
    const double eg = equilibriumCant(g, vg, radius);

    Step s;
    s.goodsEquilibriumCant = eg;
    double c = startingCant(eg, lim_);
    if (!in_.cantCalculated) {
        const double specified = in_.specifiedCant == 0 ? kZeroCantSubstitute : in_.specifiedCant;
        if (specified < c)
            c = specified;
    }
    if (!in_.transitionUnrestricted) {
        const double byGradient =
            divide(in_.transitionLength, fin(lim_.gradientLimiting * kGradientToMetres));
        if (byGradient < c)
            c = byGradient;
    }
    double cd = lim_.maxCantDeficiency;

    if (in_.transitionUnrestricted) {
        if (in_.cantCalculated || c <= 0) {
            limitToSectionalSpeed(eV, c, cd);
        } else {
            cd = fin(eV - c);
            if (cd > lim_.maxCantDeficiency)
                cd = lim_.maxCantDeficiency;
        }
        const double vmax = speedOnCurve(c, cd, radius, g);
        const TransitionLengths lengths = transitionLengths(c, cd, vmax, lim_);
        s.desirableLength = lengths.desirable;
        s.minimumLength = lengths.minimum;
        s.maxSpeed = vmax;
    } else {
        double vc = 0;
        balance(c, cd, radius, vc);
        s.maxSpeed = vc;
        s.desirableLength = in_.transitionLength;
        s.minimumLength = in_.transitionLength;
        if (fin(eV - cd) < c) {
            limitToSectionalSpeed(eV, c, cd);
            s.maxSpeed = fin(root(divide(kCantSpeedFactor, g)) * root(fin(fin(cd + c) * radius)));
        }
    }
    s.cant = c;
    s.deficiency = cd;
    return s;
}

// Lowers cant and deficiency in 0.25 mm steps until the transition, run at the
// circular-curve speed, keeps to the limiting rates of change of both.
void Calculation::balance(double& c, double& cd, double radius, double& vc) {
    const double rca = lim_.cantRateLimiting;
    const double rcd = lim_.deficiencyRateLimiting;
    const double ls = in_.transitionLength;
    const double gaugeRoot = root(divide(kCantSpeedFactor, lim_.dynamicGauge));
    const double cantReach = fin(fin(kKmhToMs * rca) * ls);
    const double deficiencyReach = fin(fin(kKmhToMs * rcd) * ls);
    const auto circularSpeed = [&](double cant, double deficiency) {
        return fin(gaugeRoot * root(fin(fin(cant + deficiency) * radius)));
    };
    // With positive reaches and radius, lowering one quantity only ever lowers
    // the circular speed and raises that quantity's transition speed, so the
    // conditions that end a run of plain lowering passes, once met, stay met.
    const bool monotone = cantReach > 0 && deficiencyReach > 0 && radius > 0;

    // A pass lowers either the cant or the deficiency as a rule, so the
    // other's transition speed is kept rather than divided out again.
    double vca = 0;
    double vcd = 0;
    bool cantChanged = true;
    bool deficiencyChanged = true;
    for (;;) {
        if (++passes_ > kBalancingPassLimit)
            throw PassLimitExceeded();
        vc = circularSpeed(c, cd);
        if (cantChanged)
            vca = divide(cantReach, c);
        if (deficiencyChanged)
            vcd = divide(deficiencyReach, cd);
        if (vc < vca && vc < vcd)
            return;
        if (vca > vcd) {
            const double lowered = cd;
            cd = fin(cd - kCantStep);
            deficiencyChanged = true;
            cantChanged = vc >= vca && vca - vcd <= kBalanceTolerance;
            if (cantChanged) {
                c = divide(fin(cd * rca), rcd);
            } else if (monotone && c > 0) {
                skipPlainPasses(
                    lowered, cd,
                    [&](double d, double vcdAtD) {
                        const double speed = circularSpeed(c, d);
                        return (speed < vca && speed < vcdAtD) || !(vca > vcdAtD) ||
                               vca - vcdAtD <= kBalanceTolerance;
                    },
                    deficiencyReach);
            }
        } else {
            const double lowered = c;
            c = fin(c - kCantStep);
            cantChanged = true;
            deficiencyChanged = vc >= vcd && vcd - vca <= kBalanceTolerance;
            if (deficiencyChanged) {
                cd = divide(fin(c * rcd), rca);
            } else if (monotone && cd > 0) {
                skipPlainPasses(
                    lowered, c,
                    [&](double cant, double vcaAtCant) {
                        const double speed = circularSpeed(cant, cd);
                        return (speed < vcaAtCant && speed < vcd) || vcaAtCant > vcd ||
                               vcd - vcaAtCant <= kBalanceTolerance;
                    },
                    cantReach);
            }
        }
    }
}

// After a pass that lowered one quantity by a plain 0.25 mm step (`from` before
// the pass, `value` after it), the passes that follow keep doing the same until
// `stops` holds; these passes are counted and their steps applied at once.
// `stops(x, reach / x)` must be a condition that stays true once true as x
// falls, so a galloping search finds the first pass k where it holds.  Only
// the stretch where x - 0.25 k is exact and positive is searched: there the
// direct step equals k single steps and no pass can fail.
template <class Stops>
void Calculation::skipPlainPasses(double from, double& value, Stops stops, double reach) {
    constexpr double kExactBelow = 0x1p51; // where a 0.25 step is exact
    if (!(from > 0 && from < kExactBelow))
        return;
    const auto stopsAt = [&](std::int64_t k) {
        const double x = from - kCantStep * static_cast<double>(k);
        if (x <= 0)
            return true;
        const double speed = reach / x;
        return !std::isfinite(speed) || stops(x, speed);
    };
    if (stopsAt(1))
        return;
    std::int64_t notYet = 1;
    std::int64_t stopped = 2;
    while (!stopsAt(stopped)) {
        notYet = stopped;
        stopped *= 2;
    }
    while (stopped - notYet > 1) {
        const std::int64_t mid = notYet + (stopped - notYet) / 2;
        if (stopsAt(mid))
            stopped = mid;
        else
            notYet = mid;
    }
    // Passes 1 .. stopped-1 after the one just made are plain lowering passes.
    const std::int64_t skipped = stopped - 1;
    if (passes_ + skipped > kBalancingPassLimit)
        throw PassLimitExceeded();
    passes_ += skipped;
    value = from - kCantStep * static_cast<double>(stopped);
}

void Calculation::finish(CurveSpeedResult& out, const Step& s) const {
    out.maxSpeed = s.maxSpeed;
    out.cant = s.cant;
    out.cantDeficiency = s.deficiency;
    out.desirableLength = s.desirableLength;
    out.minimumLength = s.minimumLength;
    out.cantExcess = fin(s.cant - s.goodsEquilibriumCant);
    if (in_.goodsSpeedUnrestricted) {
        const bool plainModeA = in_.radiusKnown && in_.transitionUnrestricted && in_.cantCalculated;
        out.cantExcessWord = plainModeA ? "NONE" : " NONE ";
    }
    out.balancingPasses = passes_;
}

CurveSpeedResult Calculation::run() {
    CurveSpeedResult out;
    if (in_.radiusKnown) {
        out.radiusUsed = in_.radius;
        finish(out, at(in_.radius));
        return out;
    }

    const double v = in_.sectionalSpeed;
    double radius = kSearchStartRadius;
    Step s = at(radius);
    out.searchSteps = 1;

    if (reaches(s)) {
        // The speed runs at the starting radius already: the growing search
        // would overshoot the minimum, so close in on it from below instead.
        double low = 0;
        double high = radius;
        while (high - low >= kBisectionWidth) {
            const double mid = low + (high - low) / 2;
            bool midReaches = false;
            Step t;
            try {
                t = at(mid);
                midReaches = reaches(t);
            } catch (const PassLimitExceeded&) {
                throw;
            } catch (const CalculationError&) {
                midReaches = false;
            }
            if (midReaches) {
                high = mid;
                s = t;
            } else {
                low = mid;
            }
        }
        out.radiusUsed = high;
        out.minimumRadius = high;
        finish(out, s);
        return out;
    }

    double previous = v - kSeedBelowSpeed;
    int steps = 0;
    for (;;) {
        const double ratio = fin(divide(fin(v - previous), previous) + 1);
        const double increment = fin(fin(fin(ratio * ratio) - 1) * (radius / kSearchDamping));
        if (steps > 0)
            s = at(radius);
        out.radiusUsed = radius;
        radius = fin(radius + increment);
        ++steps;
        previous = s.maxSpeed;
        if (steps > kRadiusSearchStepLimit) {
            out.notConverging = true;
            break;
        }
        if (reaches(s))
            break;
    }
    out.searchSteps = steps;
    out.minimumRadius = radius;
    finish(out, s);
    return out;
}

} // namespace

CurveSpeedValues readCurveSpeedInput(const CurveSpeedInput& input) {
    // The search for the minimum radius runs until the curve allows the
    // sectional speed; an unrestricted one would give a figure that means nothing.
    if (!input.radiusKnown && input.sectionalSpeedUnrestricted)
        throw ValueRangeError(std::string(kSectionalSpeed.name),
                              std::string(kUnknownRadiusNeedsSpeed));
    CurveSpeedValues values;
    values.sectionalSpeed = input.sectionalSpeedUnrestricted
                                ? kUnrestrictedSpeed
                                : readNumber(input.sectionalSpeed, kSectionalSpeed);
    values.goodsSpeed = input.goodsSpeedUnrestricted
                            ? values.sectionalSpeed
                            : readNumber(input.goodsSpeed, {"GOODS TRAIN SPEED", "km/h"});
    values.radius = readNumber(input.radius, {"RADIUS", "m"});
    values.transitionLength = readNumber(input.transitionLength, {"TRANSITION LENGTH", "m"});
    values.specifiedCant = readNumber(input.specifiedCant, {"CANT", "mm"});
    values.limits = readTrackLimits(input.limits);
    values.goodsSpeedUnrestricted = input.goodsSpeedUnrestricted;
    values.radiusKnown = input.radiusKnown;
    values.transitionUnrestricted = input.transitionUnrestricted;
    values.cantCalculated = input.cantCalculated;
    return values;
}

CurveSpeedResult computeCurveSpeed(const CurveSpeedValues& values) {
    try {
        return Calculation(values).run();
    } catch (const ArithmeticError& error) {
        if (values.radiusKnown)
            throw checked::withContext(error, "RADIUS",
                                       "With a radius of " + shortestText(values.radius) +
                                           " m and the constants shown there is no answer:");
        throw checked::withContext(error, "SECTIONAL SPEED",
                                   "Searching the radius for a sectional speed of " +
                                       shortestText(values.sectionalSpeed) +
                                       " km/h with the constants shown finds no answer:");
    }
}

CurveSpeedResult calculateCurveSpeed(const CurveSpeedInput& input) {
    return computeCurveSpeed(readCurveSpeedInput(input));
}

CurveSpeedTexts curveSpeedTexts(const CurveSpeedResult& r) {
    CurveSpeedTexts t;
    t.maxSpeed = formatPattern(r.maxSpeed, "####");
    t.cant = formatPattern(r.cant, "####");
    t.desirableLength = formatPattern(r.desirableLength, "#####");
    t.minimumLength = formatPattern(r.minimumLength, "#####");
    t.cantDeficiency = formatPattern(r.cantDeficiency, "#####");
    t.cantExcess =
        r.cantExcessWord.empty() ? formatPattern(r.cantExcess, "#####") : r.cantExcessWord;
    if (r.minimumRadius)
        t.minimumRadius = formatPattern(*r.minimumRadius, "#####.#");
    return t;
}

} // namespace curve
