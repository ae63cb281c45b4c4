#include <gtest/gtest.h>

#include "calculators/speed/curve_speed.h"

using namespace curve;

TEST(CurveSpeed, Smoke) {
    CurveSpeedInput in;
    in.radius = "600";
    in.transitionLength = "15";
    in.specifiedCant = "165";
    in.limits = {"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"};
    const auto t = curveSpeedTexts(calculateCurveSpeed(in));
    EXPECT_EQ(t.maxSpeed, "102");
}
