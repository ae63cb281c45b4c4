#pragma once
// Maximum permissible speed on a horizontal curve, with its cant, cant
// deficiency, cant excess and transition lengths, or, for a given sectional
// speed, the minimum radius.  The speed screen fills a CurveSpeedInput from its
// boxes and options, calls calculateCurveSpeed, and writes the texts of
// curveSpeedTexts into its output boxes.  Any failure is a CalculationError;
// the screen then shows kSpeedNotPossible and leaves its outputs blank.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calculators/speed/track_limits.h"
#include "common/errors.h"

namespace curve {

inline constexpr std::string_view kSpeedNotPossible = kNotPossibleMessage;
// Shown (message box, OK only) when CurveSpeedResult::notConverging is set; the
// result is still written afterwards.
inline constexpr std::string_view kSpeedNotConverging = "SOLUTION NOT CONVERGING";

inline constexpr Quantity kSectionalSpeed{"SECTIONAL SPEED", "km/h"};
// Why RADIUS IS UNKNOWN refuses an unrestricted sectional speed.
inline constexpr std::string_view kUnknownRadiusNeedsSpeed =
    "RADIUS IS UNKNOWN finds the least radius for a given sectional speed: untick the "
    "sectional speed's \"No restrition\" box and type the speed in km/h.";

// Stands for the sectional speed when it is marked unrestricted, km/h.
inline constexpr double kUnrestrictedSpeed = 1000000.0;
// The radius search gives up (notConverging) after this many steps.
inline constexpr int kRadiusSearchStepLimit = 400000;
// Passes of the cant balancing loop allowed over one whole calculation (every
// step of a radius search included); the pass beyond fails the calculation.
inline constexpr std::int64_t kBalancingPassLimit = 10000000;

// The speed screen as the calculation sees it: the texts of its boxes and the
// state of its options.  Every text except the two speeds is read on every run,
// whatever the options, so a non-numeric text in a box the mode does not use
// still fails; a speed text is read only when its speed is not unrestricted.
struct CurveSpeedInput {
    std::string sectionalSpeed;   // V, km/h                          (Text1)
    std::string goodsSpeed;       // Vg, km/h, the slowest train      (Text2)
    std::string radius;           // R, m; ignored when !radiusKnown  (Text3)
    std::string transitionLength; // Ls, m; used when !transitionUnrestricted (Text4)
    std::string specifiedCant;    // Cs, mm; used when !cantCalculated; 0 counts as 0.001 (Text15)
    TrackLimitTexts limits;       // the constants section            (Text5..Text14)

    bool sectionalSpeedUnrestricted = true; // Check1: V is kUnrestrictedSpeed
    bool goodsSpeedUnrestricted = true;     // Check2: Vg is V, cant excess shown as a word
    bool radiusKnown = true;                // Option5 (false: Option6, search the radius)
    bool transitionUnrestricted = true;     // Option1 (false: Option2, length is Ls)
    bool cantCalculated = true;             // Option3 (false: Option4, cant at most Cs)
};

// The same problem in numbers, after the strict reading.
struct CurveSpeedValues {
    double sectionalSpeed = 0;   // V, km/h (kUnrestrictedSpeed when unrestricted)
    double goodsSpeed = 0;       // Vg, km/h (V when unrestricted)
    double radius = 0;           // R, m
    double transitionLength = 0; // Ls, m
    double specifiedCant = 0;    // Cs, mm (as typed; 0 is replaced in the calculation)
    TrackLimits limits;
    bool goodsSpeedUnrestricted = true;
    bool radiusKnown = true;
    bool transitionUnrestricted = true;
    bool cantCalculated = true;
};

struct CurveSpeedResult {
    double maxSpeed = 0;                 // Vmax, km/h
    double cant = 0;                     // C, mm
    double cantDeficiency = 0;           // Cd, mm (negative when the cant exceeds eV in mode B)
    double cantExcess = 0;               // Cex = C - eg, mm, unbounded (may be negative)
    std::string cantExcessWord;          // "NONE" or " NONE " when the goods speed is
                                         // unrestricted (shown instead of cantExcess), else empty
    double desirableLength = 0;          // Ldes, m
    double minimumLength = 0;            // Lmin, m
    double radiusUsed = 0;               // m: the radius the figures above belong to
    std::optional<double> minimumRadius; // Rmin, m; only when the radius was unknown
    bool notConverging = false;          // the search hit kRadiusSearchStepLimit: show
                                         // kSpeedNotConverging, then the result
    int searchSteps = 0;                 // steps of the radius search (0 when the radius is known)
    std::int64_t balancingPasses = 0;    // passes of the balancing loop, whole calculation
};

// The strict reading of every box (see CurveSpeedInput); throws
// NumberFormatError naming the box of the first text that is not a number, and
// ValueRangeError when the radius is to be found for an unrestricted speed.
CurveSpeedValues readCurveSpeedInput(const CurveSpeedInput& input);

// The calculation itself.  Throws ArithmeticError on a division by zero, an
// overflow, an invalid operation or the square root of a negative number (told
// with the radius, or the speed whose radius was searched), and
// IterationLimitError for a balancing loop beyond kBalancingPassLimit passes.
CurveSpeedResult computeCurveSpeed(const CurveSpeedValues& values);

// readCurveSpeedInput followed by computeCurveSpeed: what "CALCULATE" runs.
CurveSpeedResult calculateCurveSpeed(const CurveSpeedInput& input);

// The texts the speed screen writes into its output boxes.
struct CurveSpeedTexts {
    std::string maxSpeed;        // Text16, "####"
    std::string cant;            // Text17, "####"
    std::string desirableLength; // Text18, "#####"
    std::string minimumLength;   // Text19, "#####"
    std::string cantDeficiency;  // Text20, "#####"
    std::string cantExcess;      // Text21, "#####", or the word unchanged
    std::string minimumRadius;   // txtMinrad, "#####.#"; empty when the radius was known
};

CurveSpeedTexts curveSpeedTexts(const CurveSpeedResult& result);

} // namespace curve
