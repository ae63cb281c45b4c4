#pragma once
// The ten track limits of a calculator's constants section (dynamic gauge,
// maximum cant, deficiency and excess, rates of change and cant gradients),
// shared by the speed and the minimum-radius calculations.
#include <string>

#include "standards/route_standards.h" // TrackLimitTexts

namespace curve {

// The same limits as numbers, in the units of TrackLimitTexts.
struct TrackLimits {
    double dynamicGauge = 0;
    double maxCant = 0;
    double maxCantDeficiency = 0;
    double maxCantExcess = 0;
    double cantRateDesirable = 0;
    double deficiencyRateDesirable = 0;
    double gradientDesirable = 0;
    double cantRateLimiting = 0;
    double deficiencyRateLimiting = 0;
    double gradientLimiting = 0;
};

// Reads all ten texts strictly (in the order G, Ca max, Cd max, Cex max,
// Rca des, Rcd des, N des, Rca lim, Rcd lim, N lim); throws NumberFormatError
// (a CalculationError) on the first that is not a number.
TrackLimits readTrackLimits(const TrackLimitTexts& texts);

} // namespace curve
