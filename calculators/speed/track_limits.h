#pragma once
// The ten track limits of a calculator's constants section (dynamic gauge,
// maximum cant, deficiency and excess, rates of change and cant gradients),
// shared by the speed and the minimum-radius calculations.
#include <string>

namespace curve {

// The limits as the boxes hold them.  Each text is read strictly on every run;
// an empty, blank or non-numeric text fails the calculation that reads it.
struct TrackLimitTexts {
    std::string dynamicGauge;            // G, mm                     ("DYN. GAUGE", Text5)
    std::string maxCant;                 // Ca max, mm                ("Ca max", Text6)
    std::string maxCantDeficiency;       // Cd max, mm                ("Cd max", Text7)
    std::string maxCantExcess;           // Cex max, mm               ("Cex max", Text8)
    std::string cantRateDesirable;       // Rca des, mm/s             (Rca DESIRABLE, Text9)
    std::string deficiencyRateDesirable; // Rcd des, mm/s            (Rcd DESIRABLE, Text10)
    std::string gradientDesirable;       // N des, cant gradient 1 in N (DESIRABLE, Text11)
    std::string cantRateLimiting;        // Rca lim, mm/s             (Rca LIMITING, Text12)
    std::string deficiencyRateLimiting;  // Rcd lim, mm/s             (Rcd LIMITING, Text13)
    std::string gradientLimiting;        // N lim, cant gradient 1 in N (LIMITING, Text14)
};

// The same limits as numbers, in the units named above.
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
