/*
 * Computes the setting-out of a transition curve and the text that shows it. readTransitionBoxes
 * turns the box texts into a TransitionInput. transitionReference derives the shift, the tangent
 * length, whichever of the start or intersection chainage was not given, and the text to write
 * back. transitionLayout calls transitionReference first, then lists the chain stations with their
 * offsets and deflection angles, the circular arc and the end chainage. The remaining functions
 * format a layout: angles in degrees, minutes and seconds, and station rows whose column gaps come
 * from a TransitionRowGaps.
 */
#include "calculators/transition/transition.h"

#include <cmath>

#include "calculators/vertical_curve/chain_stations.h"
#include "common/checked_math.h"
#include "common/errors.h"
#include "common/number_text.h"

namespace curve {

namespace {

const double kPi = 4.0 * std::atan(1.0);

// The seconds are rounded twice: to at most two decimals ("##0.0#"), and that
// text, read back, shown with at least two integer digits and exactly two
// decimals ("0#.#0").  A text of at most four significant digits reads back to a
// number whose shortest text is the same digits, so the second step only pads:
// zeros before a single integer digit and after a single decimal.  Doing so
// directly keeps a 32767-row table within its time budget.
std::string secondsText(double seconds) {
    // Worked traces: 46.3 gives "46.3" then "46.30", 4.004 gives "4.0" then "04.00", and 59.997
    // gives "60.0" then "60.00".
    const std::string once = formatPattern(seconds, "##0.0#");
    const std::size_t point = once.find('.');
    const std::size_t decimals = once.size() - point - 1;
    // A sign, no digit or more than two digits before the point, no point at all, or a decimal
    // count other than one or two goes through the general two-step formatting instead.
    if (once.front() == '-' || point < 1 || point > 2 || decimals < 1 || decimals > 2) {
        return formatPattern(readNumber(once), "0#.#0");
    }
    std::string text;
    text.reserve(5);
    text.append(2 - point, '0');
    text += once;
    text.append(2 - decimals, '0');
    return text;
}

constexpr Quantity kLength{"TRANSITION LENGTH", "m"};
constexpr Quantity kRadius{"RADIUS OF THE CURVE", "m"};

} // namespace

// Boxes are read in a fixed order, so the first unreadable one decides the error. Only the
// chainage box chosen by intersectionGiven is read, and the other field keeps its default.
TransitionInput readTransitionBoxes(const TransitionBoxes& boxes) {
    TransitionInput input;
    input.transitionLength = readNumber(boxes.length, kLength);
    input.radius = readNumber(boxes.radius, kRadius);
    input.deviationDegrees = readNumber(boxes.deviation, {"DEVIATION ANGLE", "degrees"});
    input.chain = readNumber(boxes.chain, {"CHAIN INTERVAL", "m"});
    input.intersectionGiven = boxes.intersectionGiven;
    if (boxes.intersectionGiven) {
        input.intersectionChainage =
            readNumber(boxes.intersectionChainage, {"CHAINAGE OF POINT OF INTERSECTION", "m"});
    } else {
        input.startChainage =
            readNumber(boxes.startChainage, {"CHAINAGE OF POINT OF CURVE (start)", "m"});
    }
    return input;
}

TransitionReference transitionReference(const TransitionInput& input) {
    const double l = requireFinite(input.transitionLength);
    const double r = requireFinite(input.radius);
    const double delta = requireFinite(input.deviationDegrees) * kPi / 180.0;
    // Only the radius is range-checked here, because the shift divides by it. A zero or negative
    // length passes and is rejected later in transitionLayout, after the write-back text exists.
    if (r == 0.0)
        throw ValueRangeError(std::string(kRadius.name),
                              describe(kRadius) + " is 0; the shift needs a radius other than 0.");

    TransitionReference ref;
    ref.shift = checked::divide(l * l, r * 24.0);
    // T = (R + shift)·tan(Δ/2) + L/2. With the defaults this is 825.409·0.57735 + 45 = 521.550.
    ref.tangentLength = requireFinite((r + ref.shift) * std::tan(delta / 2.0) + l / 2.0);
    // The chainage that was typed in fixes the other one through T. writeBackText holds the
    // derived value for the box that was not given; for example, an intersection at 1000 gives a
    // start of 1000 − 521.550 = 478.450.
    if (input.intersectionGiven) {
        ref.intersectionChainage = requireFinite(input.intersectionChainage);
        ref.startChainage = requireFinite(ref.intersectionChainage - ref.tangentLength);
        ref.writesStartBox = true;
        ref.writeBackText = formatPattern(ref.startChainage, "######.##0");
    } else {
        ref.startChainage = requireFinite(input.startChainage);
        ref.intersectionChainage = requireFinite(ref.startChainage + ref.tangentLength);
        ref.writesStartBox = false;
        ref.writeBackText = formatPattern(ref.intersectionChainage, "#####.##0");
    }
    return ref;
}

TransitionLayout transitionLayout(const TransitionInput& input) {
    TransitionLayout layout;
    layout.reference = transitionReference(input);
    const double l = input.transitionLength;
    const double r = input.radius;
    // The chainage written back above stays; the table needs a transition.
    if (!(l > 0.0))
        throw ValueRangeError(std::string(kLength.name),
                              describe(kLength) + " is " + shortestText(l) +
                                  "; the offsets need a transition longer than 0 m.");
    const double chStart = layout.reference.startChainage;
    layout.deviationRadians = input.deviationDegrees * kPi / 180.0;

    // The distances are measured from the start: the start itself, each full chain multiple of
    // chainage inside the transition, and the end. From 478.450 with a 10 m chain they begin 0,
    // 1.550, 11.550.
    const std::vector<double> distances = chainStationDistances(chStart, l, input.chain);
    layout.stations.reserve(distances.size());
    // 6RL divides both the cubic offset x³/(6RL) and the deflection tangent x²/(6RL). For the
    // defaults it is 445500.
    const double curvature = r * 6.0 * l;
    std::int16_t index = 0;
    for (const double x : distances) {
        TransitionStation station;
        station.index = ++index;
        station.x = x;
        // The offset is in millimetres: at x 10 it is 10³·1000/445500 = 2.2447 mm.
        station.offset = checked::divide(std::pow(x, 3.0) * 1000.0, curvature);
        // The deflection angle at x 90 is atan(8100/445500) = 1.0416°.
        station.angleDegrees = (180.0 / kPi) * std::atan(checked::divide(x * x, curvature));
        station.chainage = requireFinite(chStart + x);
        station.angleText = angleText(station.angleDegrees);
        layout.stations.push_back(std::move(station));
    }

    layout.spiralAngleDegrees = (180.0 / kPi) * std::atan(checked::divide(l, r * 2.0));
    // The arc spans the deviation less both spirals: 60° − 2·3.1221° = 53.7557°, or 0.93821 rad.
    // Its length is therefore 825·0.93821 = 774.03 m.
    const double circularAngle =
        layout.deviationRadians - layout.spiralAngleDegrees * 2.0 * kPi / 180.0;
    layout.circularLength = requireFinite(r * circularAngle);
    // For the defaults this sum is 90 + (100 + 90 + 774.03) = 1054.03.
    layout.endChainage = requireFinite(l + (chStart + l + layout.circularLength));
    return layout;
}

std::string transitionShiftText(const TransitionLayout& layout) {
    return formatPattern(layout.reference.shift * 1000.0, "###0.0#") + " mm";
}

std::string transitionCircularLengthText(const TransitionLayout& layout) {
    return formatPattern(layout.circularLength, "####.##");
}

std::string transitionEndChainageText(const TransitionLayout& layout) {
    return formatPattern(layout.endChainage, "#######.##");
}

std::string angleText(double degrees) {
    requireFinite(degrees);
    // Adding 0 turns a negative zero (a zero offset on a negative radius) into
    // the plain "0" the table shows for the start of every transition.
    const double wholeDegrees = std::floor(degrees) + 0.0;
    const double minutes = (degrees - wholeDegrees) * 60.0;
    const double wholeMinutes = std::floor(minutes);
    const double seconds = (minutes - wholeMinutes) * 60.0;

    // Whole degrees and minutes: the shortest text of a whole number and "0#" of
    // one below 100 are its plain decimal digits, written here without the
    // general formatter, which dominates the time of a long table.
    std::string text;
    text.reserve(32);
    // Below 1e15 a whole double converts exactly to long long. Larger magnitudes take the general
    // shortest text.
    if (std::fabs(wholeDegrees) < 1e15) {
        text += std::to_string(static_cast<long long>(wholeDegrees));
    } else {
        text += shortestText(wholeDegrees);
    }
    text += " deg   ";
    // Minutes from 0 to 99 are written as two digits by hand, so 2 becomes "02".
    if (wholeMinutes >= 0.0 && wholeMinutes < 100.0) {
        const int m = static_cast<int>(wholeMinutes);
        text.push_back(static_cast<char>('0' + m / 10));
        text.push_back(static_cast<char>('0' + m % 10));
    } else {
        text += formatPattern(wholeMinutes, "0#");
    }
    text += " min   ";
    // Seconds are not carried into the minutes, so 59.997 seconds shows as "60.00".
    text += secondsText(seconds);
    text += " sec";
    return text;
}

// The row is the five cells separated by runs of blanks. The gap after the index is two shorter
// once the index reaches 10. The gaps after the chainage, x and offset each add magnitudePad of
// the value they follow.
std::string transitionStationRow(const TransitionStation& station, const TransitionRowGaps& gaps) {
    const std::array<std::string, 5> cells = transitionStationCells(station);
    std::string line;
    line.reserve(110);
    appendBlanks(line, gaps.lead);
    line += cells[0];
    appendBlanks(line, station.index < 10 ? gaps.afterIndex : gaps.afterIndex - 2);
    line += cells[1];
    appendBlanks(line, magnitudePad(station.chainage, 10.0) + gaps.afterChainage);
    line += cells[2];
    appendBlanks(line, magnitudePad(station.x, 10.0) - 2 + gaps.afterX);
    line += cells[3];
    appendBlanks(line, magnitudePad(station.offset, 10.0) - 2 + gaps.afterOffset);
    line += cells[4];
    return line;
}

// Cell texts follow these patterns, for example "110.0" for the chainage, "10.000" for x and "2.2"
// for the offset, followed by the stored angle text.
std::array<std::string, 5> transitionStationCells(const TransitionStation& station) {
    return {std::to_string(station.index), formatPattern(station.chainage, "######0.0"),
            formatPattern(station.x, "###0.##0"), formatPattern(station.offset, "#####0.0"),
            station.angleText};
}

std::vector<std::string> transitionStationRows(const TransitionLayout& layout,
                                               const TransitionRowGaps& gaps) {
    std::vector<std::string> lines;
    lines.reserve(layout.stations.size());
    for (const TransitionStation& station : layout.stations) {
        lines.push_back(transitionStationRow(station, gaps));
    }
    return lines;
}

std::string transitionListLine(const TransitionStation& station) {
    return transitionStationRow(station, kTransitionListGaps);
}

std::vector<std::string> transitionListLines(const TransitionLayout& layout) {
    return transitionStationRows(layout, kTransitionListGaps);
}

// Uses the same cell patterns as transitionStationCells, one row per station, without the blank
// padding of the list rows.
TableText transitionTableText(const TransitionLayout& layout) {
    TableText text;
    text.headings = {"SL. NO", "CHAINAGE (m)", "X (m)", "OFFSET Y (mm)", "ANGLE"};
    text.rows.reserve(layout.stations.size());
    for (const TransitionStation& station : layout.stations) {
        text.rows.push_back({std::to_string(station.index),
                             formatPattern(station.chainage, "######0.0"),
                             formatPattern(station.x, "###0.##0"),
                             formatPattern(station.offset, "#####0.0"), station.angleText});
    }
    return text;
}

} // namespace curve
