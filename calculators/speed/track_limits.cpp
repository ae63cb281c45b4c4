#include "calculators/speed/track_limits.h"

#include "common/number_text.h"

namespace curve {

TrackLimits readTrackLimits(const TrackLimitTexts& texts) {
    TrackLimits limits;
    limits.dynamicGauge = readNumber(texts.dynamicGauge);
    limits.maxCant = readNumber(texts.maxCant);
    limits.maxCantDeficiency = readNumber(texts.maxCantDeficiency);
    limits.maxCantExcess = readNumber(texts.maxCantExcess);
    limits.cantRateDesirable = readNumber(texts.cantRateDesirable);
    limits.deficiencyRateDesirable = readNumber(texts.deficiencyRateDesirable);
    limits.gradientDesirable = readNumber(texts.gradientDesirable);
    limits.cantRateLimiting = readNumber(texts.cantRateLimiting);
    limits.deficiencyRateLimiting = readNumber(texts.deficiencyRateLimiting);
    limits.gradientLimiting = readNumber(texts.gradientLimiting);
    return limits;
}

} // namespace curve
