// The transition screen over any box texts: line 1 is Option1 (1 intersection
// given, 0 start given), then Text1, Text2, Text3, txtCHORD, Text4, Text5 and
// the curve's name for the report.
#include "calculators/transition/transition.h"
#include "calculators/transition/transition_report.h"
#include "calculators/vertical_curve/chain_stations.h"
#include "common/errors.h"
#include "common/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    fuzz::BoxTexts lines(fuzz::asText(data, size));
    TransitionBoxes boxes;
    boxes.intersectionGiven = fuzz::flag(lines.flags(), 0);
    for (std::string* box :
         {&boxes.length, &boxes.radius, &boxes.deviation, &boxes.chain, &boxes.intersectionChainage,
          &boxes.startChainage})
        *box = lines.next();
    const std::string name = lines.next();
    try {
        const TransitionInput input = readTransitionBoxes(boxes);
        transitionReference(input);
        const TransitionLayout layout = transitionLayout(input);
        FUZZ_CHECK(layout.stations.size() <= static_cast<std::size_t>(kMaxStations));
        transitionShiftText(layout);
        transitionCircularLengthText(layout);
        transitionEndChainageText(layout);
        FUZZ_CHECK(transitionListLines(layout).size() == layout.stations.size());
        transitionReport(input, layout,
                         name.empty() ? std::nullopt : std::optional<std::string_view>(name));
    } catch (const CalculationError&) {
    }
    return 0;
}
