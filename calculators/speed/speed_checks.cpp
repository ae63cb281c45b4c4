/*
 * Checks raw box texts as the speed screen leaves them: each check reads its box with
 * tryReadNumber and returns nothing when the box passes, else a BoxRefusal with the message and,
 * where set, the text to put back.
 */
#include "calculators/speed/speed_checks.h"

#include "common/number_text.h"

namespace curve {

namespace {

std::optional<double> speedOf(std::string_view text) {
    if (text.empty())
        return 0.0;
    return tryReadNumber(text);
}

} // namespace

std::optional<BoxRefusal> checkSpeedOrder(std::string_view sectional, std::string_view goods) {
    const auto a = speedOf(sectional);
    const auto b = speedOf(goods);
    // A sectional speed of 65 against a goods speed of 120 is refused, and the box is reset to
    // "0"; a non-number on either side passes.
    if (!a || !b || !(*a < *b))
        return std::nullopt;
    return BoxRefusal{"PLEASE INPUT SECTIONAL SPEED MORE THAN GOODS SPEED ", "0"};
}

std::optional<BoxRefusal> checkRadius(std::string_view radius) {
    const auto r = tryReadNumber(radius);
    if (!r)
        return BoxRefusal{"Please input proper radius", std::nullopt};
    if (!(*r > 0))
        return BoxRefusal{"Please input proper radius ", std::nullopt};
    return std::nullopt;
}

std::optional<BoxRefusal> checkTransitionLength(GaugeChoice gauge, std::string_view length) {
    double least = 0;
    std::string leastText;
    switch (gauge) {
    case GaugeChoice::BG:
        least = 14.6;
        leastText = "14.6";
        break;
    case GaugeChoice::MG:
        least = 13.7;
        leastText = "13.7";
        break;
    case GaugeChoice::OTHERS:
        return std::nullopt;
    }
    const auto l = tryReadNumber(length);
    // Under BG, 10 gets the short-length message and 14.6 passes; either refusal puts "14.6 " back
    // into the box.
    if (l && *l >= least)
        return std::nullopt;
    std::string message = l ? "FEEDING A VALUE LESS THAN " + leastText +
                                  " M WILL ASSUME NO TRANSITION AND " + leastText +
                                  " WILL BE USED IN CALCULATION"
                            : " PLEASE ENTER A VALUE FOR TRANSITION LENGTH ";
    return BoxRefusal{std::move(message), leastText + " "};
}

} // namespace curve
