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

RouteStandards initialStandards() {
    RouteStandards t;
    t.Text1 = {"1750", "1058"};
    t.Text2 = {"100", "50"};
    t.Text3 = {"75", "50"};
    t.Text4 = {"720", "720"};
    t.Text5 = {"75", "65"};
    t.Text7 = {"165", "90"};
    t.Text8 = {"140", "100"};
    t.Text9 = {"360", "360"};
    t.Text10 = {"35", "35"};
    t.Text11 = {"55", "35"};
    t.Text12 = {"35", "35"};
    t.Text13 = {"55", "35"};
    t.Text14 = "4000";
    t.Text15 = "3000";
    t.Text16 = "2500";
    return t;
}

std::array<std::string, 10> ConstantsTexts::inBoxOrder() const {
    return {Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13, Text14};
}

ConstantsTexts constantsForGauge(const RouteStandards& table, GaugeChoice gauge) {
    if (gauge == GaugeChoice::OTHERS) {
        const std::string blank = " ";
        return {blank, blank, blank, blank, blank, blank, blank, blank, blank, blank};
    }
    const std::size_t i = gauge == GaugeChoice::BG ? 0 : 1;
    ConstantsTexts c;
    c.Text5 = table.Text1[i];
    c.Text6 = table.Text7[i];
    c.Text7 = table.Text3[i];
    c.Text8 = table.Text5[i];
    c.Text9 = table.Text10[i];
    c.Text10 = table.Text12[i];
    c.Text11 = table.Text4[i];
    c.Text12 = table.Text11[i];
    c.Text13 = table.Text13[i];
    c.Text14 = table.Text9[i];
    return c;
}

std::optional<RouteLimitsTexts> routeRule(const RouteStandards& table, GaugeChoice gauge,
                                          std::string_view route) {
    if (gauge == GaugeChoice::OTHERS) {
        return std::nullopt;
    }
    const std::size_t i = gauge == GaugeChoice::BG ? 0 : 1;
    RouteLimitsTexts limits;
    limits.caMax = isOneOf(route, {"D", "D_Spl", "E", "E_SpL"}) ? table.Text8[i] : table.Text7[i];
    limits.cdMax = route == "PRESTINA/ALTAVERO" ? table.Text2[i] : table.Text3[i];
    return limits;
}

std::optional<std::string> verticalCurveRadiusRule(const RouteStandards& table, GaugeChoice gauge,
                                                   std::string_view route) {
    if (isOneOf(route, {"A", "PRESTINA/ALTAVERO"})) {
        return table.Text14;
    }
    if (route == "B") {
        return table.Text15;
    }
    if (isOneOf(route, {"C", "D", "D_Spl", "E", "E_SpL"}) || gauge == GaugeChoice::MG) {
        return table.Text16;
    }
    return std::nullopt;
}

std::vector<std::string> routeItems(GaugeChoice gauge, RouteListScreen screen) {
    switch (gauge) {
    case GaugeChoice::BG:
        return {"PRESTINA/ALTAVERO", "A", "B", "C", "D", "D_Spl", "E", "E_SpL"};
    case GaugeChoice::MG:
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
