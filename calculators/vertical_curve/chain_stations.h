#pragma once
// The rows of a setting-out table along a curve, and the blank padding that keeps
// the table's columns roughly aligned.  Shared by the vertical curve and the
// transition layout.
#include <cstdint>
#include <string>
#include <vector>

namespace curve {

// A row number is a 16-bit signed integer, so a table has at most this many rows.
inline constexpr int kMaxStations = 32767;

// Distances (m) closer than this are floating-point noise: a start this close
// before a full chain station lies on it, an end this close past the last full
// chain station falls on it, a curve this short is a single point.
inline constexpr double kStationTolerance = 1e-6;

// The distances from the start of a curve (m) at which the rows of its table lie:
// the start (0), every full chain station on the curve, and the end of the curve
// unless it falls on the last full chain station.
//   start  - chainage of the start of the curve, m
//   length - length of the curve, m (negative fails)
//   chain  - chain interval, m (zero or negative fails)
// Throws CalculationError when the inputs are not finite or the table would hold
// more than kMaxStations rows.
std::vector<double> chainStationDistances(double start, double length, double chain);

// Blanks that follow a value in a table line: 14 for 0 <= value < threshold, 12
// up to 100, 10 up to 1000, 8 up to 10000, 6 otherwise (negatives included).
int magnitudePad(double value, double threshold);

// Appends count blanks (none when count is not positive).
inline void appendBlanks(std::string& line, int count) {
    if (count > 0) {
        line.append(static_cast<std::size_t>(count), ' ');
    }
}

} // namespace curve
