#include "calculators/vertical_curve/chain_stations.h"

#include <cmath>
#include <limits>

#include "common/checked_math.h"
#include "common/errors.h"
#include "common/number_text.h"

namespace curve {

namespace {

[[noreturn]] void tooManyStations(double length, double chain, double rows) {
    const std::string count = rows < 1e15 ? groupedCount(static_cast<long long>(rows))
                                          : std::string("more than a million billion");
    throw TableSizeError("CHAIN INTERVAL",
                         "CHAIN INTERVAL " + shortestText(chain) + " m on a curve of " +
                             shortestText(length) + " m gives " + count +
                             " stations; the table holds at most " + groupedCount(kMaxStations) +
                             ".",
                         rows < 1e15 ? static_cast<long long>(rows) : -1, kMaxStations);
}

} // namespace

std::vector<double> chainStationDistances(double start, double length, double chain) {
    checked::fin(start, "chainage of the start of the curve");
    checked::fin(length, "curve length");
    checked::fin(chain, "chain interval");
    // A zero or negative interval, or a negative length, would give an empty or
    // endless table that looks like an answer.
    if (!(chain > 0.0)) {
        throw ValueRangeError("CHAIN INTERVAL", "CHAIN INTERVAL " + shortestText(chain) +
                                                    " m: it must be more than 0 m.");
    }
    if (length < 0.0) {
        throw ValueRangeError("curve length", "The curve length comes out as " +
                                                  shortestText(length) +
                                                  " m; it cannot be negative.");
    }
    // A curve too short to hold a station is its start alone, whatever the chain.
    if (length < kStationTolerance) {
        return {0.0};
    }

    const double f = checked::divide(start, chain);
    double d1 = (1.0 - (f - std::floor(f))) * chain;
    if (d1 < kStationTolerance) {
        d1 = chain;
    }
    const double q = checked::divide(length - d1, chain);
    double rem = (q - std::floor(q)) * chain;
    if (rem < kStationTolerance) {
        rem = 0.0;
    }
    const double wholeChains = std::floor(q);
    // The rows the table would have: the start, the first full station, the
    // whole chains after it and the end unless it falls on a station.
    const double wouldHold = wholeChains + (rem == 0.0 ? 2.0 : 3.0);
    if (wholeChains < std::numeric_limits<std::int16_t>::min() ||
        wholeChains > std::numeric_limits<std::int16_t>::max()) {
        tooManyStations(length, chain, wouldHold);
    }
    const int n = static_cast<int>(wholeChains);
    const int count = n + 3;
    if (count > kMaxStations) {
        tooManyStations(length, chain, wouldHold);
    }

    if (count <= 2) {
        // The curve ends before its first full chain station: its end is the
        // second row, not a station beyond it where the curve does not exist.
        return {0.0, length};
    }

    const int rows = rem == 0.0 ? count - 1 : count;
    std::vector<double> distances;
    distances.reserve(static_cast<std::size_t>(rows));
    distances.push_back(0.0);
    distances.push_back(d1);
    for (int i = 3; i <= rows; ++i) {
        if (i < count) {
            distances.push_back((i - 2) * chain + d1);
        } else {
            distances.push_back(chain * n + (d1 + rem));
        }
    }
    return distances;
}

int magnitudePad(double value, double threshold) {
    if (value >= 0.0 && value < threshold) {
        return 14;
    }
    if (value >= threshold && value < 100.0) {
        return 12;
    }
    if (value >= 100.0 && value < 1000.0) {
        return 10;
    }
    if (value >= 1000.0 && value < 10000.0) {
        return 8;
    }
    return 6;
}

} // namespace curve
