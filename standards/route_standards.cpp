/*
 * Holds the standard values as text, in the same form as the file and the editor's boxes. Column 0
 * of each entry belongs to gauge BG and column 1 to MG. The functions below pick the column for a
 * gauge and the route-dependent limits and lists.
 */
#include "standards/route_standards.h"

namespace curve {

namespace {

bool isOneOf(std::string_view route, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (route == name) {
            return true;
        }
    }
    return false;
}

} // namespace

// These are the built-in values. For example, maxCant is "165" in column 0 and "90" in column 1.
RouteStandards initialStandards() {
    RouteStandards t;
    t.dynamicGauge = {"1750", "1058"};
    t.maxCantDeficiencyMain = {"100", "50"};
    t.maxCantDeficiencyOther = {"75", "50"};
    t.cantGradientNormal = {"720", "720"};
    t.maxCantExcess = {"75", "65"};
    t.maxCant = {"165", "90"};
    t.maxCantSpecial = {"140", "100"};
    t.cantGradientApproved = {"360", "360"};
    t.cantRateDesirable = {"35", "35"};
    t.cantRateMaximum = {"55", "35"};
    t.deficiencyRateDesirable = {"35", "35"};
    t.deficiencyRateMaximum = {"55", "35"};
    t.verticalRadiusA = "4000";
    t.verticalRadiusB = "3000";
    t.verticalRadiusOthers = "2500";
    return t;
}

TrackLimitTexts constantsForGauge(const RouteStandards& table, GaugeChoice gauge) {
    // Gauge OTHERS gets a single blank in all ten fields, not an empty string.
    if (gauge == GaugeChoice::OTHERS) {
        const std::string blank = " ";
        return {blank, blank, blank, blank, blank, blank, blank, blank, blank, blank};
    }
    const std::size_t i = gauge == GaugeChoice::BG ? 0 : 1;
    TrackLimitTexts c;
    c.dynamicGauge = table.dynamicGauge[i];
    c.maxCant = table.maxCant[i];
    // The deficiency limit always comes from the Other column here; the Main column is used only
    // through routeRule.
    c.maxCantDeficiency = table.maxCantDeficiencyOther[i];
    c.maxCantExcess = table.maxCantExcess[i];
    c.cantRateDesirable = table.cantRateDesirable[i];
    c.deficiencyRateDesirable = table.deficiencyRateDesirable[i];
    c.gradientDesirable = table.cantGradientNormal[i];
    c.cantRateLimiting = table.cantRateMaximum[i];
    c.deficiencyRateLimiting = table.deficiencyRateMaximum[i];
    c.gradientLimiting = table.cantGradientApproved[i];
    return c;
}

std::optional<RouteLimitsTexts> routeRule(const RouteStandards& table, GaugeChoice gauge,
                                          std::string_view route) {
    if (gauge == GaugeChoice::OTHERS) {
        return std::nullopt;
    }
    const std::size_t i = gauge == GaugeChoice::BG ? 0 : 1;
    RouteLimitsTexts limits;
    // Only routes D, D_Spl, E and E_SpL take the special cant. With the built-in values, BG on
    // route D gives "140" and BG on route A gives "165".
    limits.caMax = isOneOf(route, {"D", "D_Spl", "E", "E_SpL"}) ? table.maxCantSpecial[i] : table.maxCant[i];
    // Only the exact route "PRESTINA/ALTAVERO" takes the Main deficiency column: "100" for BG with
    // the built-in values, against "75" for other routes.
    limits.cdMax = route == "PRESTINA/ALTAVERO" ? table.maxCantDeficiencyMain[i] : table.maxCantDeficiencyOther[i];
    return limits;
}

std::optional<std::string> verticalCurveRadiusRule(const RouteStandards& table, GaugeChoice gauge,
                                                   std::string_view route) {
    // The route checks come before the gauge check, so routes A and PRESTINA/ALTAVERO give radius
    // A under any gauge, OTHERS included.
    if (isOneOf(route, {"A", "PRESTINA/ALTAVERO"})) {
        return table.verticalRadiusA;
    }
    if (route == "B") {
        return table.verticalRadiusB;
    }
    // MG on any route not named above, for example Q, gives the Others radius ("2500" built in).
    // OTHERS on an unlisted route gives no radius.
    if (isOneOf(route, {"C", "D", "D_Spl", "E", "E_SpL"}) || gauge == GaugeChoice::MG) {
        return table.verticalRadiusOthers;
    }
    return std::nullopt;
}

std::vector<std::string> routeItems(GaugeChoice gauge, RouteListScreen screen) {
    switch (gauge) {
    case GaugeChoice::BG:
        return {"PRESTINA/ALTAVERO", "A", "B", "C", "D", "D_Spl", "E", "E_SpL"};
    case GaugeChoice::MG:
        // Only MG's list depends on the screen: the minimum radius screen offers P, Q, R and every
        // other screen offers Q, R, S.
        if (screen == RouteListScreen::MinimumRadius) {
            return {"P", "Q", "R"};
        }
        return {"Q", "R", "S"};
    case GaugeChoice::OTHERS:
        break;
    }
    return {};
}

} // namespace curve
