/*
 * Checks the saved transition report byte for byte against golden files and counts the records in
 * it. The three cases are a named start-of-curve input, an unnamed input measured from the point
 * of intersection, and a long table whose name holds quotes and a comma. It also compares the
 * report's row layout with the screen list. transitionReport returns the whole report as one
 * string, so an input that fails throws and leaves no partial text behind.
 */
#include "calculators/transition/transition_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/tests/test_data.h"

namespace curve {
namespace {

TEST(TransitionReport, GoldenFiles) {
    TransitionInput fromIntersection;
    fromIntersection.intersectionGiven = true;
    fromIntersection.intersectionChainage = 1000.0;

    // More than nine rows, offsets and chainages in other magnitude bands, and an
    // end that floating-point noise would list twice.
    TransitionInput longOne;
    longOne.transitionLength = 142.3;
    longOne.radius = 500.0;
    longOne.deviationDegrees = 35.5;
    longOne.startChainage = 1407.7;

    const struct {
        const char* golden;
        TransitionInput input;
        std::optional<std::string_view> name;
        // The number of records testing::countRecords must find in the report bytes, checked
        // alongside the golden comparison.
        std::size_t records;
    } cases[] = {
        {"tl_initial_start.txt", TransitionInput{}, "T-7 DOWN", 50},
        {"tl_initial_intersection_cancelled.txt", fromIntersection, std::nullopt, 52},
        {"tl_long_noisy_end.txt", longOne, "\"B\" loop, km 14", 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string bytes = transitionReport(c.input, c.name);
        EXPECT_EQ(bytes, testing::readTestData(c.golden));
        EXPECT_EQ(testing::countRecords(bytes), c.records);
    }
}

// Report rows use wider gaps than the screen list: 23 blanks after the index and 22 after the
// chainage, where transitionListLines uses 14 and 14.
TEST(TransitionReport, ReportLinesAreTheListAfterSave) {
    const std::vector<std::string> lines =
        transitionReportLines(transitionLayout(TransitionInput{}));
    ASSERT_EQ(lines.size(), 10u);
    const std::string b4(4, ' ');
    EXPECT_EQ(lines[0], b4 + "1" + std::string(23, ' ') + "100.0" + std::string(22, ' ') + "0.000" +
                            std::string(15, ' ') + "0.0" + std::string(17, ' ') +
                            "0 deg   00 min   00.00 sec");
    EXPECT_EQ(lines[1], b4 + "2" + std::string(23, ' ') + "110.0" + std::string(22, ' ') +
                            "10.000" + std::string(13, ' ') + "2.2" + std::string(17, ' ') +
                            "0 deg   00 min   46.30 sec");
}

TEST(TransitionReport, FailsBeforeAnythingIsWritten) {
    TransitionInput input;
    input.chain = 0.0;
    // A zero chain passes reading but fails in the layout, which the report needs before it
    // produces any text.
    EXPECT_THROW(transitionReport(input, "X"), CalculationError);
}

} // namespace
} // namespace curve
