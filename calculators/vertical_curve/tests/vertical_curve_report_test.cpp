/*
 * Checks verticalCurveReport byte for byte against golden text files for three inputs, one of them
 * with no name given, and checks that each report splits into 38 records. It also pins the
 * fixed-width layout of a single station record and shows that a failing calculation throws
 * CalculationError instead of returning text.
 */
#include "calculators/vertical_curve/vertical_curve_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "common/errors.h"
#include "common/tests/test_data.h"

namespace curve {
namespace {

TEST(VerticalCurveReport, GoldenFiles) {
    VerticalCurveInput summit;
    summit.radiusText = "4000";

    // Box texts go to the report as typed, blanks included.
    VerticalCurveInput sag = summit;
    sag.summit = false;
    // The padded radius must still compute, since the case expects a full report whose golden file
    // keeps the blanks.
    sag.radiusText = " 4000 ";

    VerticalCurveInput onStation;
    onStation.n1Text = "200";
    onStation.n2Text = "200";
    onStation.chPIText = "2000";
    onStation.rlPIText = "156";
    onStation.radiusText = "4000";
    onStation.chainText = "10";
    onStation.routeText = "B";
    onStation.summit = false;

    const struct {
        const char* golden;
        VerticalCurveInput input;
        std::optional<std::string_view> name;
    } cases[] = {
        {"vc_initial_summit.txt", summit, "DOWN MAIN KM 12"},
        {"vc_initial_sag_cancelled.txt", sag, std::nullopt},
        // A double quote typed in the name goes into the file unchanged.
        {"vc_sag_on_station.txt", onStation, "\"Y\" curve, up loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string bytes = verticalCurveReport(c.input, c.name);
        EXPECT_EQ(bytes, testing::readTestData(c.golden));
        // Every case gives the same 38 records, whatever the input or the name.
        EXPECT_EQ(testing::countRecords(bytes), 38u);
    }
}

TEST(VerticalCurveReport, FirstStationRecord) {
    VerticalCurveInput input;
    input.radiusText = "4000";
    const VerticalCurveTable table = verticalCurveTable(input);
    // Each field is right-aligned to a fixed width: 29 blanks plus "1" makes 30 characters, then
    // 24 plus "970.0" makes 29, then 20 plus "0.000" makes 25, and 29 plus "99.700" makes 35.
    EXPECT_EQ(verticalCurveReportRecord(table.stations.front()),
              std::string(29, ' ') + "1" + std::string(24, ' ') + "970.0" + std::string(20, ' ') +
                  "0.000" + std::string(29, ' ') + "99.700");
}

TEST(VerticalCurveReport, FailsBeforeAnythingIsWritten) {
    VerticalCurveInput input;
    input.radiusText = "4000";
    // The table calculation rejects a zero chain, so the whole call throws and no part of the
    // report is returned.
    input.chainText = "0";
    EXPECT_THROW(verticalCurveReport(input, "X"), CalculationError);
}

} // namespace
} // namespace curve
