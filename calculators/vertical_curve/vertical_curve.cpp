/*
 * Turns the vertical-curve boxes into figures. Each calculation reads its texts with readNumber
 * against a named Quantity, and converts each 1 in N gradient to the angle atan(1/N), refusing N
 * of 0. The length, the 4 mm per metre verdict and the station table all start from these angles.
 * The table also keeps its circle (radius, first angle, direction, centre level), so
 * verticalCurveLevelAt can give the level anywhere along the curve. Rows, list lines and copied
 * text then format the same four station figures.
 */
#include "calculators/vertical_curve/vertical_curve.h"

#include <cmath>

#include "common/checked_math.h"
#include "common/errors.h"
#include "common/number_text.h"

namespace curve {

namespace {

constexpr Quantity kRadius{kVerticalCurveRadiusName, "m"};

// Gradients are pure ratios, so they carry no unit; the name follows the summit flag, so the box
// is named as the screen labels it.
Quantity firstGradient(bool summit) {
    return {firstGradientName(summit), {}};
}
Quantity secondGradient(bool summit) {
    return {secondGradientName(summit), {}};
}

// Gives a 1 in n gradient as an angle in radians, atan(1/n); 1 in 100 gives about 0.0099997. A
// zero n is refused first with a range error that names the quantity.
double gradientAngle(double n, const Quantity& quantity) {
    if (n == 0.0)
        throw ValueRangeError(std::string(quantity.name),
                              describe(quantity) + " is 0; a gradient of 1 in 0 does not exist.");
    return std::atan(checked::divide(1.0, n, "gradient"));
}

} // namespace

std::string_view firstGradientName(bool summit) {
    return summit ? "RISING GRADIENT OF 1 IN" : "FALLING GRADIENT OF 1 IN";
}

// The second gradient always has the opposite sense to the first.
std::string_view secondGradientName(bool summit) {
    return firstGradientName(!summit);
}

// The sum of both angles is the total change of direction, and times the radius it is the arc
// length. Gradients of 1 in 100 and 1 in 100 with radius 1000 give 2 * 0.0099997 * 1000 ≈ 20.0 m.
// All three boxes are read before any angle is taken.
double verticalCurveLength(const VerticalCurveInput& input) {
    const Quantity first = firstGradient(input.summit);
    const Quantity second = secondGradient(input.summit);
    const double radius = readNumber(input.radiusText, kRadius);
    const double n1 = readNumber(input.n1Text, first);
    const double n2 = readNumber(input.n2Text, second);
    return checked::fin((gradientAngle(n2, second) + gradientAngle(n1, first)) * radius,
                        "curve length");
}

std::string verticalCurveLengthText(double length) {
    return formatPattern(length, "#####.##");
}

// Each grade counts 1000/N mm per metre. Gradients of 1 in 100 and 1 in 200 give 10 + 5 = 15, so
// MoreThan4; 1 in 1000 twice gives 2, so LessThan4.
GradientVerdict gradientCheck(std::string_view n1Text, std::string_view n2Text, bool summit) {
    const Quantity first = firstGradient(summit);
    const Quantity second = secondGradient(summit);
    const double n1 = readNumber(n1Text, first);
    const double n2 = readNumber(n2Text, second);
    // These calls are made only for their zero check, so a gradient of 0 raises the range error
    // before the division below.
    gradientAngle(n1, first);
    gradientAngle(n2, second);
    const double g = checked::fin((1.0 / n1 + 1.0 / n2) * 1000.0, "difference of the grades");
    // Exact comparison on purpose: 1 in 500 twice makes exactly 4.0 in doubles.
    if (g == 4.0) {
        return GradientVerdict::EqualTo4;
    }
    if (g > 4.0) {
        return GradientVerdict::MoreThan4;
    }
    return GradientVerdict::LessThan4;
}

std::string_view gradientVerdictLabel(GradientVerdict verdict) {
    switch (verdict) {
    case GradientVerdict::EqualTo4:
        return "VERTICAL CURVE HAS TO BE PROVIDED BECAUSE ALGEBRAIC DIFFERENCE BETWEEN THE GRADES "
               "IS EQUEL TO 4mm/Meter";
    case GradientVerdict::MoreThan4:
        return "VERTICAL CURVE HAS TO BE PROVIDED BECAUSE ALGEBRAIC DIFFERENCE BETWEEN THE GRADES "
               "IS MORE THAN 4mm/Meter";
    case GradientVerdict::LessThan4:
        break;
    }
    return "THERE IS NO NEED TO PROVIDE VERTICAL CURVE BECAUSE ALGEBRAIC DIFFERENCE BETWEEN THE "
           "GRADES IS LESS THAN 4mm/Meter";
}

std::string_view gradientVerdictCaption(GradientVerdict verdict) {
    return verdict == GradientVerdict::LessThan4 ? "NO" : "YES";
}

// phi is the angle turned after s along the arc, and beta is the angle of that point seen from the
// centre, measured from the horizontal. beta reaches pi/2 (a summit's top, a sag's bottom) at s =
// radius * firstGradientAngle; radius 1000 and 1 in 100 put it about 10.0 m from the start.
double verticalCurveLevelAt(const VerticalCurveTable& table, double s) {
    const double pi = 4.0 * std::atan(1.0);
    const double phi = checked::divide(s, table.radius);
    const double beta = pi / 2.0 - table.firstGradientAngle + phi;
    return table.direction * table.radius * std::sin(beta) + table.centreLevel;
}

// theta, the sum of both gradient angles, is the whole deflection. The arc is theta * radius long,
// and each tangent is radius * tan(theta / 2), so the curve starts that far before the
// intersection.
VerticalCurveTable verticalCurveTable(const VerticalCurveInput& input) {
    const double d = input.summit ? 1.0 : -1.0;
    const double chain = readNumber(input.chainText, {"CHAIN INTERVAL", "m"});
    const double rlPI = readNumber(input.rlPIText, {"RL OF POINT OF INTERSECTION", "m"});
    const double chPI = readNumber(input.chPIText, {"CHAINAGE AT A POINT OF INTERSECTION", "m"});
    const Quantity first = firstGradient(input.summit);
    const Quantity second = secondGradient(input.summit);
    const double radius = readNumber(input.radiusText, kRadius);
    const double n1 = readNumber(input.n1Text, first);
    const double n2 = readNumber(input.n2Text, second);

    const double alpha1 = gradientAngle(n1, first);
    const double alpha2 = gradientAngle(n2, second);
    if (radius == 0.0)
        throw ValueRangeError(std::string(kRadius.name),
                              describe(kRadius) + " is 0; the levels need a radius other than 0.");
    const double theta = alpha2 + alpha1;

    VerticalCurveTable table;
    table.length = checked::fin(theta * radius, "curve length");
    table.tangentLength = checked::fin(radius * std::tan(theta / 2.0), "tangent length");
    table.startChainage = checked::fin(chPI - table.tangentLength, "chainage of the curve's start");
    const std::vector<double> distances =
        chainStationDistances(table.startChainage, table.length, chain);

    // These fields must be set before the loop below, because verticalCurveLevelAt reads them from
    // the table being built.
    table.radius = radius;
    table.firstGradientAngle = alpha1;
    table.direction = d;
    // radius / tan(alpha1) * sin(alpha1) equals radius * cos(alpha1), the start's height above the
    // centre. The tangent term is the drop from the intersection to the start. For a sag, d turns
    // both into rises, so the centre lies above.
    table.centreLevel = checked::fin(
        rlPI - (checked::divide(radius, std::tan(alpha1)) + radius * std::tan(theta / 2.0)) * d *
                   std::sin(alpha1),
        "level of the curve");

    table.stations.reserve(distances.size());
    std::int16_t index = 0;
    // Each distance becomes a station numbered from 1, with its chainage offset from the start by
    // that distance along the arc.
    for (const double s : distances) {
        VerticalCurveStation station;
        station.index = ++index;
        station.chainage = checked::fin(table.startChainage + s, "chainage");
        station.lengthFromStart = s;
        station.rl = checked::fin(verticalCurveLevelAt(table, s), "level of the curve");
        table.stations.push_back(station);
    }
    return table;
}

// With the list gaps, index 7 is followed by 14 blanks and index 12 by 12. The blanks before the
// length and RL columns also grow by magnitudePad of the figure before them.
std::string verticalCurveStationRow(const VerticalCurveStation& station,
                                    const VerticalCurveRowGaps& gaps) {
    const std::array<std::string, 4> cells = verticalCurveStationCells(station);
    std::string line;
    line.reserve(120);
    appendBlanks(line, gaps.lead);
    line += cells[0];
    appendBlanks(line, station.index < 10 ? gaps.afterIndex : gaps.afterIndex - 2);
    line += cells[1];
    appendBlanks(line, magnitudePad(station.chainage, 10.0) + gaps.afterChainage);
    line += cells[2];
    appendBlanks(line, magnitudePad(station.lengthFromStart, 9.99) + gaps.afterLength);
    line += cells[3];
    return line;
}

std::array<std::string, 4> verticalCurveStationCells(const VerticalCurveStation& station) {
    return {std::to_string(station.index), formatPattern(station.chainage, "######0.0"),
            formatPattern(station.lengthFromStart, "####0.##0"),
            formatPattern(station.rl, "###0.##0")};
}

std::string verticalCurveListLine(const VerticalCurveStation& station) {
    return verticalCurveStationRow(station, kVerticalCurveListGaps);
}

std::vector<std::string> verticalCurveListLines(const VerticalCurveTable& table) {
    std::vector<std::string> lines;
    lines.reserve(table.stations.size());
    for (const VerticalCurveStation& station : table.stations) {
        lines.push_back(verticalCurveListLine(station));
    }
    return lines;
}

TableText verticalCurveTableText(const VerticalCurveTable& table) {
    TableText text;
    text.headings = {"S.NO", "CHAINAGE (m)", "LENGTH FROM START (m)", "R.L (m)"};
    text.rows.reserve(table.stations.size());
    // These patterns repeat those of verticalCurveStationCells; change both together, or the
    // copied table stops matching the list.
    for (const VerticalCurveStation& station : table.stations) {
        text.rows.push_back({std::to_string(station.index),
                             formatPattern(station.chainage, "######0.0"),
                             formatPattern(station.lengthFromStart, "####0.##0"),
                             formatPattern(station.rl, "###0.##0")});
    }
    return text;
}

} // namespace curve
