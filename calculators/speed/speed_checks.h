#pragma once
// The checks the speed screen runs when the user leaves an input box.  Each
// gives nothing when the box passes, else the message to show and what becomes
// of the refused box (which then gets the focus back).  Numbers are read
// strictly; a text that is no number ends the speed-order check silently.
#include <optional>
#include <string>
#include <string_view>

#include "standards/route_standards.h"

namespace curve {

struct BoxRefusal {
    std::string message;
    std::optional<std::string> newText; // nothing: the box keeps the text as typed
};

// Text1 and Text2 (sectional and goods speed, km/h; an empty box reads as 0).
// A sectional speed below the goods speed refuses the sectional speed box
// Text1, whichever of the two boxes was left.
std::optional<BoxRefusal> checkSpeedOrder(std::string_view sectional, std::string_view goods);

// Text3, the radius (m): a number greater than 0.
std::optional<BoxRefusal> checkRadius(std::string_view radius);

// Text4, the specified transition length (m): at least 14.6 under BG and 13.7
// under MG (shorter means no transition); nothing is checked under OTHERS.
std::optional<BoxRefusal> checkTransitionLength(GaugeChoice gauge, std::string_view length);

} // namespace curve
