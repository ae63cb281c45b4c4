// The minimum-radius screen's CALCULATE over any box texts: one line per box,
// Text16, Text2, Text5 .. Text14.
#include "calculators/min_radius/min_radius.h"
#include "common/errors.h"
#include "common/fuzz/fuzz_support.h"

// Feeds one line to each of the twelve boxes in screen order. CalculationError is the expected way
// to fail and is swallowed, so any other exception or a failed FUZZ_CHECK counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    fuzz::BoxTexts lines(fuzz::asText(data, size));
    MinimumRadiusInput input;
    input.maxSpeed = lines.next();
    input.goodsSpeed = lines.next();
    TrackLimitTexts& l = input.limits;
    for (std::string* box :
         {&l.dynamicGauge, &l.maxCant, &l.maxCantDeficiency, &l.maxCantExcess,
          &l.cantRateDesirable, &l.deficiencyRateDesirable, &l.gradientDesirable,
          &l.cantRateLimiting, &l.deficiencyRateLimiting, &l.gradientLimiting})
        *box = lines.next();
    try {
        const MinimumRadiusResult result = calculateMinimumRadius(input);
        // R is chosen as the larger of R1 and R2, so any result that comes back must be at least
        // one of them.
        FUZZ_CHECK(result.radius >= result.radiusByExcess || result.radius >= result.radiusByMaxCant);
        // Formatting also runs, so a crash while making the texts counts as a finding.
        minimumRadiusTexts(result);
    } catch (const CalculationError&) {
    }
    return 0;
}
