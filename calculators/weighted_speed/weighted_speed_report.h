#pragma once
// The bytes of the weighted-speed report "OUTPUT".
#include <string>
#include <vector>

namespace curve {

// The texts the report copies from the screen, named after its controls.
struct WeightedReportCaptions {
    std::string Label10;  // weighted speed
    std::string Label11;  // equilibrium cant
    std::string Text5;    // adopted cant, as typed
    std::string Label4_0; // radius
    std::string Label4_1; // maximum speed
    std::string Label4_2; // minimum speed
};

// The whole report: quoted report lines ended by CR LF, empty lines as CR LF.
std::string weightedSpeedReport(const std::vector<std::string>& listLines,
                                const WeightedReportCaptions& captions);

} // namespace curve
