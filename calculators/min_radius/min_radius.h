#pragma once
// The smallest radius on which a given speed can run, with the cant, cant
// deficiency and transition lengths that go with it (the minimum-radius
// screen).  Any failure is a CalculationError naming the box at fault; the
// screen then shows kNotPossibleMessage with it and marks its results stale.
#include <string>
#include <string_view>

#include "calculators/speed/track_limits.h"

namespace curve {

// The screen's boxes as text; all twelve are read strictly on every run.
struct MinimumRadiusInput {
    std::string maxSpeed;   // V, km/h  ("MAXIMUM PERMISSIBLE SPEED", Text16)
    std::string goodsSpeed; // Vg, km/h ("GOODS TRAIN SPEED (min)", Text2)
    TrackLimitTexts limits; // the constants section (Text5..Text14)
};

struct MinimumRadiusResult {
    double radiusByExcess = 0;       // R1, m: by cant deficiency and cant excess
    double radiusByMaxCant = 0;      // R2, m: by maximum cant and cant deficiency
    double radius = 0;               // R, m: the larger of R1 and R2
    double goodsEquilibriumCant = 0; // eg on R, mm
    double cant = 0;                 // Ca, mm
    double cantDeficiency = 0;       // Cd max, mm
    double speed = 0;                // Vr, km/h: what Ca and Cd max allow on R
    double desirableLength = 0;      // m
    double minimumLength = 0;        // m
};

MinimumRadiusResult calculateMinimumRadius(const MinimumRadiusInput& input);

// The texts the screen writes into its result boxes.
struct MinimumRadiusTexts {
    std::string radius;          // Text3, "####"
    std::string cant;            // Text17, "###"
    std::string desirableLength; // Text18, "#####"
    std::string minimumLength;   // Text19, "#####"
    std::string cantDeficiency;  // Text20, "#####"
};

MinimumRadiusTexts minimumRadiusTexts(const MinimumRadiusResult& result);

} // namespace curve
