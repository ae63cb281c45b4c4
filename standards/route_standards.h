#pragma once
// The route standards table: the limits per gauge and the vertical-curve radii
// that the calculator screens copy into their own boxes.  Every value is free
// text exactly as the editor screen holds it; nothing here reads a number, so a
// blank or odd entry is copied unchanged and the calculation that reads it fails.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curve {

// The gauge option of a calculator screen ("BG", "MG", "OTHERS").
enum class GaugeChoice { BG, MG, OTHERS };

// One entry of both gauge columns: [0] broad gauge, [1] metre gauge.
using GaugeColumn = std::array<std::string, 2>;

// The boxes of the standards editor Form1, named as the boxes are (there is no
// Text6).  Each member holds the box's text.
struct RouteStandards {
    GaugeColumn Text1;  // dynamic gauge, mm
    GaugeColumn Text2;  // max cant deficiency, PRESTINA (BG) / MAIN LINE (MG), mm
    GaugeColumn Text3;  // max cant deficiency, A,B,C (BG) / OTHERS (MG), mm
    GaugeColumn Text4;  // max cant gradient, normal, 1 in N (dimensionless N)
    GaugeColumn Text5;  // max cant excess, all lines, mm
    GaugeColumn Text7;  // max cant, A,B,C (BG) / ALL LINE (MG), mm
    GaugeColumn Text8;  // max cant, D and E (BG) / WITH CE APPROVAL (MG), mm
    GaugeColumn Text9;  // max cant gradient with CE approval, 1 in N
    GaugeColumn Text10; // rate of change of cant, desirable, mm/s
    GaugeColumn Text11; // rate of change of cant, maximum, mm/s
    GaugeColumn Text12; // rate of change of cant deficiency, desirable, mm/s
    GaugeColumn Text13; // rate of change of cant deficiency, maximum, mm/s
    std::string Text14; // min vertical-curve radius, route group A, m
    std::string Text15; // min vertical-curve radius, route group B, m
    std::string Text16; // min vertical-curve radius, C, D, E and all MG routes, m

    bool operator==(const RouteStandards&) const = default;
};

// The values every run starts from.
RouteStandards initialStandards();

// The texts for the ten constants boxes Text5..Text14 of the speed and
// minimum-radius screens, named after those screen boxes.
struct ConstantsTexts {
    std::string Text5;  // G, from Form1 Text1
    std::string Text6;  // Ca max, from Text7
    std::string Text7;  // Cd max, from Text3
    std::string Text8;  // Cex max, from Text5
    std::string Text9;  // Rca desirable, from Text10
    std::string Text10; // Rcd desirable, from Text12
    std::string Text11; // cant gradient desirable (1 in N), from Text4
    std::string Text12; // Rca limiting, from Text11
    std::string Text13; // Rcd limiting, from Text13
    std::string Text14; // cant gradient limiting (1 in N), from Text9

    // The ten texts in box order Text5, Text6, ..., Text14.
    std::array<std::string, 10> inBoxOrder() const;

    bool operator==(const ConstantsTexts&) const = default;
};

// What CONSTANT writes: the column of the gauge, or a single blank in every box
// under OTHERS so that the user can type their own limits.
ConstantsTexts constantsForGauge(const RouteStandards& table, GaugeChoice gauge);

// The new texts of the screen's "Ca max" (Text6) and "Cd max" (Text7) boxes.
struct RouteLimitsTexts {
    std::string caMax; // mm
    std::string cdMax; // mm

    bool operator==(const RouteLimitsTexts&) const = default;
};

// The route rule, run when a route is picked from the list.  Route names are
// compared exactly, case included.  Nothing under OTHERS (there is no column).
std::optional<RouteLimitsTexts> routeRule(const RouteStandards& table, GaugeChoice gauge,
                                          std::string_view route);

// The vertical-curve radius rule: the new text of the vertical-curve screen's
// radius box, or nothing when the box keeps its value.
std::optional<std::string> verticalCurveRadiusRule(const RouteStandards& table, GaugeChoice gauge,
                                                   std::string_view route);

// The items of the route list Combo1 for a gauge.  The minimum-radius screen
// has its own metre-gauge list.
enum class RouteListScreen { SpeedOrVerticalCurve, MinimumRadius };
std::vector<std::string> routeItems(GaugeChoice gauge,
                                    RouteListScreen screen = RouteListScreen::SpeedOrVerticalCurve);

} // namespace curve
