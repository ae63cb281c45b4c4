// The speed screen's CALCULATE over any box texts and options.  Line 1 holds
// the five options (Check1, Check2, Option5, Option1, Option3) as 0/1, then one
// line per box: Text1, Text2, Text3, Text4, Text15, Text5 .. Text14.
#include "calculators/speed/curve_speed.h"
#include "common/errors.h"
#include "common/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    fuzz::BoxTexts lines(fuzz::asText(data, size));
    const std::string flags = lines.flags();
    CurveSpeedInput input;
    input.sectionalSpeedUnrestricted = fuzz::flag(flags, 0);
    input.goodsSpeedUnrestricted = fuzz::flag(flags, 1);
    input.radiusKnown = fuzz::flag(flags, 2);
    input.transitionUnrestricted = fuzz::flag(flags, 3);
    input.cantCalculated = fuzz::flag(flags, 4);
    input.sectionalSpeed = lines.next();
    input.goodsSpeed = lines.next();
    input.radius = lines.next();
    input.transitionLength = lines.next();
    input.specifiedCant = lines.next();
    TrackLimitTexts& l = input.limits;
    for (std::string* box :
         {&l.dynamicGauge, &l.maxCant, &l.maxCantDeficiency, &l.maxCantExcess,
          &l.cantRateDesirable, &l.deficiencyRateDesirable, &l.gradientDesirable,
          &l.cantRateLimiting, &l.deficiencyRateLimiting, &l.gradientLimiting})
        *box = lines.next();
    try {
        const CurveSpeedResult result = calculateCurveSpeed(input);
        // The step that passes the limit is counted before the search gives up.
        FUZZ_CHECK(result.searchSteps <= kRadiusSearchStepLimit + (result.notConverging ? 1 : 0));
        FUZZ_CHECK(result.balancingPasses <= kBalancingPassLimit);
        FUZZ_CHECK(result.minimumRadius.has_value() == !input.radiusKnown);
        curveSpeedTexts(result);
    } catch (const CalculationError&) {
        // "SOLUTION NOT POSSIBLE"
    }
    return 0;
}
