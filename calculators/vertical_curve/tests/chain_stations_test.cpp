/*
 * Tests chainStationDistances, which turns a start chainage, a curve length and a chain interval
 * into distances from the curve start. The result is 0, then the first full chain station, then
 * one distance per interval after it, then the end of the curve unless the end is already a
 * station. The tables cover stations at either end, negative starts, very short curves and
 * rounding noise. The failure cases cover bad intervals, bad lengths, non-finite inputs and the
 * kMaxStations limit with the wording of its message; magnitudePad is checked band by band.
 */
#include "calculators/vertical_curve/chain_stations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/errors.h"

namespace curve {
namespace {

// One expected sequence, compared entry by entry within 1e-9 so that rounding in the distances
// does not fail a case.
struct SequenceCase {
    const char* name;
    double start;
    double length;
    double chain;
    std::vector<double> expected;
};

// Worked case "start between stations": start 1403 and interval 10 put the first station at 1410,
// distance 7; the next is at 17; the end, 1423, falls between stations, so it is listed as 20.
TEST(ChainStations, Distances) {
    const SequenceCase cases[] = {
        // The start on a full chain station is not counted twice; the end on one
        // (rem exactly 0) is not listed twice.
        {"start and end on stations", 1980.0, 40.0, 10.0, {0, 10, 20, 30, 40}},
        {"end between stations", 1980.0, 45.0, 10.0, {0, 10, 20, 30, 40, 45}},
        {"start between stations", 1403.0, 20.0, 10.0, {0, 7, 17, 20}},
        {"negative start chainage", -3.0, 10.0, 10.0, {0, 3, 10}},
        {"end on the first station", 1403.0, 7.0, 10.0, {0, 7}},
        // A curve that ends before its first station lists its end, not the station.
        {"ends before first station", 1403.0, 5.0, 10.0, {0, 5}},
        {"shorter than the tolerance", 1403.0, 5e-7, 10.0, {0}},
        {"shorter than the tolerance, tiny chain", 1403.0, 5e-7, 1e-11, {0}},
        {"zero length", 1400.0, 0.0, 10.0, {0}},
        // Floating-point noise must not list a station twice.
        {"noise at the end",
         1407.7,
         142.3,
         10.0,
         {0, 2.3, 12.3, 22.3, 32.3, 42.3, 52.3, 62.3, 72.3, 82.3, 92.3, 102.3, 112.3, 122.3, 132.3,
          142.3}},
        {"noise at the start", 0.3, 0.25, 0.1, {0, 0.1, 0.2, 0.25}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> got = chainStationDistances(c.start, c.length, c.chain);
        // The counts must match first, since a station listed twice or dropped shows up only as a
        // size difference.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.expected[i], 1e-9) << "row " << i + 1;
        }
    }
}

// The case sits exactly at the limit; Failures' "one row too many" adds one metre, which gives
// 32768 rows.
TEST(ChainStations, LargestTable) {
    // d1 = 0.5, n = 32764, count = 32767 with an end row.
    const std::vector<double> got = chainStationDistances(0.5, 32764.8, 1.0);
    ASSERT_EQ(got.size(), 32767u);
    EXPECT_NEAR(got.back(), 32764.8, 1e-9);
    EXPECT_NEAR(got[got.size() - 2], 32764.5, 1e-9);
}

// Every case must throw CalculationError, whether the interval is not positive, the length is
// negative or NaN, the start is infinite, the row count is too large, or start over chain
// overflows.
TEST(ChainStations, Failures) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double start, length, chain;
    } cases[] = {
        {"one row too many", 0.5, 32765.8, 1.0},
        {"far too many", 0.0, 1e12, 1.0},
        {"zero chain", 0.0, 10.0, 0.0},
        {"negative chain", 0.0, 10.0, -10.0},
        {"negative length", 0.0, -1.0, 10.0},
        {"infinite start", inf, 10.0, 10.0},
        {"nan length", 0.0, nan, 10.0},
        {"start over chain overflows", 1e300, 10.0, 1e-300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(chainStationDistances(c.start, c.length, c.chain), CalculationError);
    }
}

// Below the threshold the pad is 14, and it drops by 2 at each tenfold step: 10 gives 12, 100
// gives 10, 1000 gives 8 and 10000 gives 6. A negative value gets the narrowest pad, 6. With
// threshold 9.99, 9.98 is still below it and gets 14, while 9.995 gets 12.
TEST(MagnitudePad, Bands) {
    const struct {
        double value, threshold;
        int pad;
    } cases[] = {
        {0.0, 10, 14},    {9.999, 10, 14}, {10.0, 10, 12},   {99.99, 10, 12},
        {100.0, 10, 10},  {999.9, 10, 10}, {1000.0, 10, 8},  {9999.9, 10, 8},
        {10000.0, 10, 6}, {-0.001, 10, 6}, {9.98, 9.99, 14}, {9.995, 9.99, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(magnitudePad(c.value, c.threshold), c.pad) << c.value << " / " << c.threshold;
    }
}

// An oversize table throws TableSizeError, which carries the quantity and the limit. At 0.001 m on
// 60 m, 0 plus 60000 stations gives 60,001 rows, printed with thousands separators. A zero
// interval is a ValueRangeError, not a size error.
TEST(ChainStations, FailuresNameTheIntervalAndTheRule) {
    try {
        chainStationDistances(0.0, 60.0, 0.001);
        ADD_FAILURE() << "no failure";
    } catch (const TableSizeError& e) {
        EXPECT_EQ(e.quantity(), "CHAIN INTERVAL");
        EXPECT_STREQ(e.what(), "CHAIN INTERVAL 0.001 m on a curve of 60 m gives 60,001 stations; "
                               "the table holds at most 32,767.");
        EXPECT_EQ(e.limit(), kMaxStations);
    }
    try {
        chainStationDistances(0.0, 60.0, 0.0);
        ADD_FAILURE() << "no failure";
    } catch (const ValueRangeError& e) {
        EXPECT_STREQ(e.what(), "CHAIN INTERVAL 0 m: it must be more than 0 m.");
    }
}

} // namespace
} // namespace curve
