#pragma once
// A route standards table whose every value box holds its own name ("T3/1",
// "T14"), so that a value copied or loaded into the wrong box shows.
#include <string>

#include "standards/route_standards.h"

namespace curve::testing {

inline RouteStandards namedTable() {
    RouteStandards t;
    const auto col = [](const std::string& name) { return GaugeColumn{name + "/0", name + "/1"}; };
    t.dynamicGauge = col("T1");
    t.maxCantDeficiencyMain = col("T2");
    t.maxCantDeficiencyOther = col("T3");
    t.cantGradientNormal = col("T4");
    t.maxCantExcess = col("T5");
    t.maxCant = col("T7");
    t.maxCantSpecial = col("T8");
    t.cantGradientApproved = col("T9");
    t.cantRateDesirable = col("T10");
    t.cantRateMaximum = col("T11");
    t.deficiencyRateDesirable = col("T12");
    t.deficiencyRateMaximum = col("T13");
    t.verticalRadiusA = "T14";
    t.verticalRadiusB = "T15";
    t.verticalRadiusOthers = "T16";
    return t;
}

} // namespace curve::testing
