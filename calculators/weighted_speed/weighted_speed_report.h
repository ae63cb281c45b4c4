#pragma once
// The bytes of the weighted-speed report "OUTPUT".
#include <string>
#include <vector>

namespace curve {

// The texts the report copies from the screen (the control in the comment).
struct WeightedReportCaptions {
    std::string weightedSpeed;   // Label10, km/h
    std::string equilibriumCant; // Label11, mm
    std::string adoptedCant;     // Text5, mm, as typed
    std::string radius;          // Label4(0), m
    std::string highestSpeed;    // Label4(1), km/h
    std::string lowestSpeed;     // Label4(2), km/h
};

// The whole report: quoted report lines ended by CR LF, empty lines as CR LF.
std::string weightedSpeedReport(const std::vector<std::string>& listLines,
                                const WeightedReportCaptions& captions);

} // namespace curve
