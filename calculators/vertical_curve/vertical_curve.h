#pragma once
// The vertical curve between two gradients: its length, the 4 mm per metre
// gradient check, the station table with its list lines, and (in
// vertical_curve_report.h) the report file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/vertical_curve/chain_stations.h"
#include "common/table_text.h"

namespace curve {

// The boxes of the vertical-curve screen as typed.  The report repeats some of
// them letter for letter, so they stay texts; the calculations read them with
// the strict number reading and fail on any that is not a number.
struct VerticalCurveInput {
    std::string n1Text = "100";    // Text1: first gradient, 1 in N1 (into the intersection)
    std::string n2Text = "200";    // Text2: second gradient, 1 in N2 (out of it)
    std::string chPIText = "1000"; // Text3: chainage of the point of intersection, m
    std::string rlPIText = "100";  // Text4: reduced level of the point of intersection, m
    std::string radiusText;        // Text15: radius of the vertical curve, m
    std::string chainText = "20";  // txtCHORD: chain interval, m
    std::string routeText = "A";   // Combo1: route, only written to the report
    bool summit = true;            // Option1 (rising then falling); false: a sag
};

// Length of the curve (m): (atan(1/N1) + atan(1/N2)) * radius.
double verticalCurveLength(const VerticalCurveInput& input);
// The text of the length label (pattern "#####.##"): 59.9985 gives "60.".
std::string verticalCurveLengthText(double length);

// The verdict of the 4 mm per metre rule on the algebraic difference of grades.
enum class GradientVerdict { EqualTo4, MoreThan4, LessThan4 };

inline constexpr std::string_view kGradientQuestion =
    "IS A VERICAL CURVE REQUIRED TO BE PROVIDED ?";
inline constexpr std::string_view kGradientUncheckedCaption = "???...";

// The boxes as the screen names them: the first gradient rises into a summit
// and falls into a sag, the second the other way round.
std::string_view firstGradientName(bool summit);
std::string_view secondGradientName(bool summit);
inline constexpr std::string_view kVerticalCurveRadiusName = "MINIMUM RADIUS";

// Throws CalculationError when a text is not a number or a figure is 0.
GradientVerdict gradientCheck(std::string_view n1Text, std::string_view n2Text, bool summit = true);
std::string_view gradientVerdictLabel(GradientVerdict verdict);
std::string_view gradientVerdictCaption(GradientVerdict verdict); // "YES" or "NO"

struct VerticalCurveStation {
    std::int16_t index = 0;       // serial number, from 1
    double chainage = 0.0;        // m
    double lengthFromStart = 0.0; // along the curve from its start, m
    double rl = 0.0;              // reduced level of the curve, m
};

struct VerticalCurveTable {
    double length = 0.0;        // curve length, m
    double tangentLength = 0.0; // intersection to either end, m
    double startChainage = 0.0; // chainage of the start of the curve, m
    // The circle the curve lies on, for levels between the rows.
    double radius = 0.0;             // m
    double firstGradientAngle = 0.0; // atan(1/N1), radians
    double direction = 1.0;          // +1 summit, -1 sag
    double centreLevel = 0.0;        // level of the centre of the circle, m
    std::vector<VerticalCurveStation> stations;
};

// Reduced level (m) of the curve at a distance s (m) along it from its start.
double verticalCurveLevelAt(const VerticalCurveTable& table, double s);

// The station table: start of the curve, every full chain station on it, its
// end.  Throws CalculationError for a box that is not a number, a gradient figure,
// radius or chain interval of 0, a negative length, or more than 32767 stations.
VerticalCurveTable verticalCurveTable(const VerticalCurveInput& input);

// The blanks around the columns of a station row.  The screen's list and the
// report show the same columns (index, chainage, length from start, RL) with
// gaps of their own; a column's gap grows by the magnitude pad of the figure
// before it.
struct VerticalCurveRowGaps {
    int lead;          // before the index
    int afterIndex;    // after a one-digit index (two fewer after a longer one)
    int afterChainage; // after the chainage, plus its pad
    int afterLength;   // after the length from start, plus its pad
};
inline constexpr VerticalCurveRowGaps kVerticalCurveListGaps{5, 14, 2, 0};
inline constexpr VerticalCurveRowGaps kVerticalCurveReportGaps{29, 24, 10, 15};

std::string verticalCurveStationRow(const VerticalCurveStation& station,
                                    const VerticalCurveRowGaps& gaps);

// The texts of a station row's columns, as the list and the report show them:
// index, chainage ("######0.0"), length from start ("####0.##0"), RL ("###0.##0").
std::array<std::string, 4> verticalCurveStationCells(const VerticalCurveStation& station);

// The line of a station in the screen's list.
std::string verticalCurveListLine(const VerticalCurveStation& station);
std::vector<std::string> verticalCurveListLines(const VerticalCurveTable& table);

// The station table as the user copies it: the list's columns under headings
// with their units, each figure as the list shows it.
TableText verticalCurveTableText(const VerticalCurveTable& table);

} // namespace curve
