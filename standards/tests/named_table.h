#pragma once
// A route standards table whose every value box holds its own name ("T3/1",
// "T14"), so that a value copied or loaded into the wrong box shows.
#include <string>

#include "standards/route_standards.h"

namespace curve::testing {

inline RouteStandards namedTable() {
    RouteStandards t;
    const auto col = [](const std::string& name) { return GaugeColumn{name + "/0", name + "/1"}; };
    t.Text1 = col("T1");
    t.Text2 = col("T2");
    t.Text3 = col("T3");
    t.Text4 = col("T4");
    t.Text5 = col("T5");
    t.Text7 = col("T7");
    t.Text8 = col("T8");
    t.Text9 = col("T9");
    t.Text10 = col("T10");
    t.Text11 = col("T11");
    t.Text12 = col("T12");
    t.Text13 = col("T13");
    t.Text14 = "T14";
    t.Text15 = "T15";
    t.Text16 = "T16";
    return t;
}

} // namespace curve::testing
