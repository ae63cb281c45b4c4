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

// The route standards table, one entry per box of the standards editor Form1
// (the box in the comment; there is no Text6).  Each member holds the box's
// text unchanged.
struct RouteStandards {
    GaugeColumn dynamicGauge;            // Text1, mm
    GaugeColumn maxCantDeficiencyMain;   // Text2: PRESTINA (BG) / MAIN LINE (MG), mm
    GaugeColumn maxCantDeficiencyOther;  // Text3: A,B,C (BG) / OTHERS (MG), mm
    GaugeColumn cantGradientNormal;      // Text4: max cant gradient, normal, 1 in N
    GaugeColumn maxCantExcess;           // Text5: all lines, mm
    GaugeColumn maxCant;                 // Text7: A,B,C (BG) / ALL LINE (MG), mm
    GaugeColumn maxCantSpecial;          // Text8: D and E (BG) / WITH CE APPROVAL (MG), mm
    GaugeColumn cantGradientApproved;    // Text9: max cant gradient with CE approval, 1 in N
    GaugeColumn cantRateDesirable;       // Text10: rate of change of cant, mm/s
    GaugeColumn cantRateMaximum;         // Text11: rate of change of cant, mm/s
    GaugeColumn deficiencyRateDesirable; // Text12: rate of change of cant deficiency, mm/s
    GaugeColumn deficiencyRateMaximum;   // Text13: rate of change of cant deficiency, mm/s
    std::string verticalRadiusA;         // Text14: min vertical-curve radius, route group A, m
    std::string verticalRadiusB;         // Text15: min vertical-curve radius, route group B, m
    std::string verticalRadiusOthers;    // Text16: the same for C, D, E and all MG routes, m

    bool operator==(const RouteStandards&) const = default;
};

// The ten track limits of a calculator's constants section, as the boxes
// Text5..Text14 of the speed and minimum-radius screens hold them (the source
// entry of the standards table in brackets).  Each text is read strictly on
// every calculation; an empty, blank or non-numeric text fails it.
struct TrackLimitTexts {
    std::string dynamicGauge;      // G, mm                        (Text5; dynamicGauge)
    std::string maxCant;           // Ca max, mm                   (Text6; maxCant)
    std::string maxCantDeficiency; // Cd max, mm                   (Text7; maxCantDeficiencyOther)
    std::string maxCantExcess;     // Cex max, mm                  (Text8; maxCantExcess)
    std::string cantRateDesirable; // Rca des, mm/s                (Text9; cantRateDesirable)
    std::string
        deficiencyRateDesirable;   // Rcd des, mm/s                (Text10; deficiencyRateDesirable)
    std::string gradientDesirable; // N des, cant gradient 1 in N  (Text11; cantGradientNormal)
    std::string cantRateLimiting;  // Rca lim, mm/s                (Text12; cantRateMaximum)
    std::string
        deficiencyRateLimiting;   // Rcd lim, mm/s                (Text13; deficiencyRateMaximum)
    std::string gradientLimiting; // N lim, cant gradient 1 in N  (Text14; cantGradientApproved)

    // The ten texts in box order Text5, Text6, ..., Text14.
    std::array<std::string, 10> inBoxOrder() const {
        return {dynamicGauge,      maxCant,           maxCantDeficiency,
                maxCantExcess,     cantRateDesirable, deficiencyRateDesirable,
                gradientDesirable, cantRateLimiting,  deficiencyRateLimiting,
                gradientLimiting};
    }
    // The record from the ten texts in that order.
    static TrackLimitTexts fromBoxOrder(const std::array<std::string, 10>& texts) {
        return {texts[0], texts[1], texts[2], texts[3], texts[4],
                texts[5], texts[6], texts[7], texts[8], texts[9]};
    }

    bool operator==(const TrackLimitTexts&) const = default;
};

// The values every run starts from.
RouteStandards initialStandards();

// What CONSTANT writes: the column of the gauge, or a single blank in every box
// under OTHERS so that the user can type their own limits.
TrackLimitTexts constantsForGauge(const RouteStandards& table, GaugeChoice gauge);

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
