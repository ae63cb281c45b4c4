/*
 * Checks the route lookups against the initial standards and the named table. constantsForGauge
 * copies one row of each two-row entry into the ten calculation boxes: row 0 for BG and row 1 for
 * MG. routeRule picks the CA and CD limits for a route. verticalCurveRadiusRule picks a radius by
 * route group, and routeItems lists the routes each screen offers. The expected results show each
 * lookup handing the stored text on unchanged, so blanks, padding and empty strings arrive as they
 * were typed.
 */
#include "standards/route_standards.h"

#include <gtest/gtest.h>

#include "standards/tests/named_table.h"

namespace curve {
namespace {

using Ten = std::array<std::string, 10>;

// Under OTHERS every box holds a single blank rather than an empty string, whatever the table
// holds.
TEST(ConstantsForGauge, FillsTheTenBoxesFromTheGaugeColumn) {
    const RouteStandards t = initialStandards();
    EXPECT_EQ(constantsForGauge(t, GaugeChoice::BG).inBoxOrder(),
              (Ten{"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"}));
    EXPECT_EQ(constantsForGauge(t, GaugeChoice::MG).inBoxOrder(),
              (Ten{"1058", "90", "50", "65", "35", "35", "720", "35", "35", "360"}));
    EXPECT_EQ(constantsForGauge(t, GaugeChoice::OTHERS).inBoxOrder(),
              (Ten{" ", " ", " ", " ", " ", " ", " ", " ", " ", " "}));
}

// The screens read their boxes back in the order CONSTANT filled them.
TEST(ConstantsForGauge, BoxOrderReadsBackIntoTheSameFields) {
    // The named table is used because every one of its boxes is distinct. With the initial values,
    // 35 and 35 or 55 and 55 could trade places in inBoxOrder or fromBoxOrder and still compare
    // equal.
    const TrackLimitTexts mg = constantsForGauge(testing::namedTable(), GaugeChoice::MG);
    EXPECT_EQ(TrackLimitTexts::fromBoxOrder(mg.inBoxOrder()), mg);
}

// Box names and table names differ. maxCantDeficiency comes from the "other" entry (T3),
// gradientDesirable from cantGradientNormal (T4), and gradientLimiting from cantGradientApproved
// (T9).
TEST(ConstantsForGauge, CopiesEachBoxFromItsOwnEntryAsText) {
    RouteStandards t = testing::namedTable();
    const TrackLimitTexts mg = constantsForGauge(t, GaugeChoice::MG);
    EXPECT_EQ(mg.dynamicGauge, "T1/1");
    EXPECT_EQ(mg.maxCant, "T7/1");
    EXPECT_EQ(mg.maxCantDeficiency, "T3/1");
    EXPECT_EQ(mg.maxCantExcess, "T5/1");
    EXPECT_EQ(mg.cantRateDesirable, "T10/1");
    EXPECT_EQ(mg.deficiencyRateDesirable, "T12/1");
    EXPECT_EQ(mg.gradientDesirable, "T4/1");
    EXPECT_EQ(mg.cantRateLimiting, "T11/1");
    EXPECT_EQ(mg.deficiencyRateLimiting, "T13/1");
    EXPECT_EQ(mg.gradientLimiting, "T9/1");
    EXPECT_EQ(constantsForGauge(t, GaugeChoice::BG).maxCant, "T7/0");

    // Blank, odd or empty texts go through unchanged: the calculation judges them.
    t.dynamicGauge[0] = "";
    t.maxCant[0] = " 12 m";
    EXPECT_EQ(constantsForGauge(t, GaugeChoice::BG).dynamicGauge, "");
    EXPECT_EQ(constantsForGauge(t, GaugeChoice::BG).maxCant, " 12 m");
}

struct RouteCase {
    GaugeChoice gauge;
    const char* route;
    const char* caMax;
    const char* cdMax;
};

// By default caMax is maxCant (165) and cdMax is maxCantDeficiencyOther (75). Routes D, D_Spl, E
// and E_SpL lower caMax to 140, and PRESTINA/ALTAVERO alone raises cdMax to 100. An unknown or
// miscased name still yields limits, the defaults, never nullopt.
TEST(RouteRule, SetsCaMaxAndCdMaxFromTheRoute) {
    const RouteCase cases[] = {
        {GaugeChoice::BG, "A", "165", "75"},
        {GaugeChoice::BG, "B", "165", "75"},
        {GaugeChoice::BG, "C", "165", "75"},
        {GaugeChoice::BG, "D", "140", "75"},
        {GaugeChoice::BG, "D_Spl", "140", "75"},
        {GaugeChoice::BG, "E", "140", "75"},
        {GaugeChoice::BG, "E_SpL", "140", "75"},
        {GaugeChoice::BG, "PRESTINA/ALTAVERO", "165", "100"},
        // Names match exactly, case included.
        {GaugeChoice::BG, "D_SpL", "165", "75"},
        {GaugeChoice::BG, "E_Spl", "165", "75"},
        {GaugeChoice::BG, "d", "165", "75"},
        {GaugeChoice::BG, "prestina/altavero", "165", "75"},
        {GaugeChoice::BG, "", "165", "75"},
        {GaugeChoice::MG, "Q", "90", "50"},
        {GaugeChoice::MG, "R", "90", "50"},
        {GaugeChoice::MG, "S", "90", "50"},
        {GaugeChoice::MG, "P", "90", "50"},
    };
    const RouteStandards t = initialStandards();
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.route);
        const auto limits = routeRule(t, c.gauge, c.route);
        // ASSERT_TRUE returns from the whole test body, so a missing result ends the loop and
        // hides any later case.
        ASSERT_TRUE(limits.has_value());
        EXPECT_EQ(limits->caMax, c.caMax);
        EXPECT_EQ(limits->cdMax, c.cdMax);
    }
}

// Here E takes caMax 130 from maxCantSpecial[0] and keeps cdMax 75. PRESTINA/ALTAVERO keeps caMax
// 165 and takes cdMax 110 from maxCantDeficiencyMain[0]. Under MG, the BG name D draws
// maxCantSpecial[1] = 95.
TEST(RouteRule, ReadsTheSecondRowsOfTheChosenColumn) {
    RouteStandards t = initialStandards();
    t.maxCantSpecial = {"130", "95"};
    t.maxCantDeficiencyMain = {"110", "60"};
    EXPECT_EQ(routeRule(t, GaugeChoice::BG, "E"), (RouteLimitsTexts{"130", "75"}));
    EXPECT_EQ(routeRule(t, GaugeChoice::BG, "PRESTINA/ALTAVERO"), (RouteLimitsTexts{"165", "110"}));
    // The metre-gauge column selects its second rows only for names no MG list holds.
    EXPECT_EQ(routeRule(t, GaugeChoice::MG, "D"), (RouteLimitsTexts{"95", "50"}));
}

// OTHERS yields nullopt, unlike an unknown BG name, which still yields the default limits.
TEST(RouteRule, DoesNothingUnderOthers) {
    EXPECT_FALSE(routeRule(initialStandards(), GaugeChoice::OTHERS, "A").has_value());
}

struct RadiusCase {
    GaugeChoice gauge;
    const char* route;
    std::optional<std::string> radius;
};

// A and PRESTINA/ALTAVERO give verticalRadiusA (4000), B gives 3000, and C to E_SpL give
// verticalRadiusOthers (2500), under any gauge. Past these groups, MG gives 2500 for any name,
// empty included, while BG and OTHERS give nullopt.
TEST(VerticalCurveRadiusRule, PicksTheRadiusOfTheRouteGroup) {
    const RadiusCase cases[] = {
        {GaugeChoice::BG, "A", "4000"},
        {GaugeChoice::BG, "PRESTINA/ALTAVERO", "4000"},
        {GaugeChoice::BG, "B", "3000"},
        {GaugeChoice::BG, "C", "2500"},
        {GaugeChoice::BG, "D", "2500"},
        {GaugeChoice::BG, "D_Spl", "2500"},
        {GaugeChoice::BG, "E", "2500"},
        {GaugeChoice::BG, "E_SpL", "2500"},
        {GaugeChoice::BG, "a", std::nullopt},
        {GaugeChoice::BG, "D_SpL", std::nullopt},
        {GaugeChoice::BG, "", std::nullopt},
        {GaugeChoice::BG, "Q", std::nullopt},
        {GaugeChoice::MG, "Q", "2500"},
        {GaugeChoice::MG, "R", "2500"},
        {GaugeChoice::MG, "", "2500"},
        {GaugeChoice::MG, "anything", "2500"},
        // The named groups are tested before the gauge.
        {GaugeChoice::MG, "A", "4000"},
        {GaugeChoice::MG, "B", "3000"},
        {GaugeChoice::OTHERS, "A", "4000"},
        {GaugeChoice::OTHERS, "B", "3000"},
        {GaugeChoice::OTHERS, "E", "2500"},
        {GaugeChoice::OTHERS, "X", std::nullopt},
        {GaugeChoice::OTHERS, "", std::nullopt},
    };
    const RouteStandards t = initialStandards();
    for (const RadiusCase& c : cases) {
        // Casting to int lets std::to_string print the gauge in the trace.
        SCOPED_TRACE(std::string(c.route) + " gauge " + std::to_string(static_cast<int>(c.gauge)));
        EXPECT_EQ(verticalCurveRadiusRule(t, c.gauge, c.route), c.radius);
    }
}

// The stored radius text is returned as is, so an empty verticalRadiusOthers comes back as an
// empty string rather than nullopt.
TEST(VerticalCurveRadiusRule, CopiesTheEditedText) {
    RouteStandards t = initialStandards();
    t.verticalRadiusA = "4500";
    t.verticalRadiusOthers = "";
    EXPECT_EQ(verticalCurveRadiusRule(t, GaugeChoice::BG, "A"), "4500");
    EXPECT_EQ(verticalCurveRadiusRule(t, GaugeChoice::MG, "Q"), "");
}

// BG offers the same eight routes on both screens, PRESTINA/ALTAVERO first. MG differs by screen:
// the minimum-radius list has P where the default list has S. Calling without a screen gives the
// default list.
TEST(RouteItems, ListsTheRoutesOfEachGauge) {
    using V = std::vector<std::string>;
    const V bg{"PRESTINA/ALTAVERO", "A", "B", "C", "D", "D_Spl", "E", "E_SpL"};
    EXPECT_EQ(routeItems(GaugeChoice::BG), bg);
    EXPECT_EQ(routeItems(GaugeChoice::BG, RouteListScreen::MinimumRadius), bg);
    EXPECT_EQ(routeItems(GaugeChoice::MG), (V{"Q", "R", "S"}));
    EXPECT_EQ(routeItems(GaugeChoice::MG, RouteListScreen::MinimumRadius), (V{"P", "Q", "R"}));
    EXPECT_TRUE(routeItems(GaugeChoice::OTHERS).empty());
    EXPECT_TRUE(routeItems(GaugeChoice::OTHERS, RouteListScreen::MinimumRadius).empty());
}

} // namespace
} // namespace curve
