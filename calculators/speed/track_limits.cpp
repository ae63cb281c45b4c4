/*
 * Turns the ten limit texts of TrackLimitTexts into TrackLimits numbers, each through readNumber
 * with the caption and unit of its box; the two cant gradients carry no unit.
 */
#include "calculators/speed/track_limits.h"

#include "common/number_text.h"

namespace curve {

// Fields are read one after another, so when several texts are bad the order of these calls
// decides which text fails first.
TrackLimits readTrackLimits(const TrackLimitTexts& texts) {
    TrackLimits limits;
    limits.dynamicGauge = readNumber(texts.dynamicGauge, {"DYN. GAUGE", "mm"});
    limits.maxCant = readNumber(texts.maxCant, {"Ca max", "mm"});
    limits.maxCantDeficiency = readNumber(texts.maxCantDeficiency, {"Cd max", "mm"});
    limits.maxCantExcess = readNumber(texts.maxCantExcess, {"Cex max", "mm"});
    limits.cantRateDesirable = readNumber(texts.cantRateDesirable, {"Rca DESIRABLE", "mm/s"});
    limits.deficiencyRateDesirable =
        readNumber(texts.deficiencyRateDesirable, {"Rcd DESIRABLE", "mm/s"});
    limits.gradientDesirable =
        readNumber(texts.gradientDesirable, {"Cant grad 1 IN, DESIRABLE", {}});
    limits.cantRateLimiting = readNumber(texts.cantRateLimiting, {"Rca LIMITING", "mm/s"});
    limits.deficiencyRateLimiting =
        readNumber(texts.deficiencyRateLimiting, {"Rcd LIMITING", "mm/s"});
    limits.gradientLimiting = readNumber(texts.gradientLimiting, {"Cant grad 1 IN, LIMITING", {}});
    return limits;
}

} // namespace curve
