#pragma once
// The layout of a circular curve with a cubic-parabola transition at each end:
// shift, the chainage not given, circular length, end chainage, and the
// setting-out table of the transition with its screen lines.  The report file is
// in transition_report.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/table_text.h"

namespace curve {

struct TransitionInput {
    double transitionLength = 90.0;  // L (Text1), m
    double radius = 825.0;           // R (Text2), m
    double deviationDegrees = 60.0;  // deviation of the straights (Text3), degrees
    double chain = 10.0;             // chain interval (txtCHORD), m
    bool intersectionGiven = false;  // Option1 "INTERSECTION"; false: Option2 "CURVE (start)"
    double intersectionChainage = 0; // chPI (Text4), m: read only when intersectionGiven
    double startChainage = 100.0;    // chStart (Text5), m: read only otherwise
};

// The boxes of the transition screen as typed.
struct TransitionBoxes {
    std::string length = "90";         // Text1: L, m
    std::string radius = "825";        // Text2: R, m
    std::string deviation = "60";      // Text3: degrees
    std::string chain = "10";          // txtCHORD: m
    std::string intersectionChainage;  // Text4: chPI, m
    std::string startChainage = "100"; // Text5: chStart, m
    bool intersectionGiven = false;
};

// Strict reading of the boxes in the screen's order; the box of the chainage that
// is not given is not read.  Throws NumberFormatError.
TransitionInput readTransitionBoxes(const TransitionBoxes& boxes);

// The part of the calculation that comes before the chainage is written back
// into the screen.  The screen writes it first, so that it stays when the rest
// of the calculation fails.
struct TransitionReference {
    double shift = 0.0;                // S, m
    double tangentLength = 0.0;        // Ts, m
    double startChainage = 0.0;        // m
    double intersectionChainage = 0.0; // m
    bool writesStartBox = false;       // true: writeBackText goes to Text5, else to Text4
    std::string writeBackText;         // "######.##0" into Text5, "#####.##0" into Text4
};

// Throws CalculationError (a radius of 0, an overflow).
TransitionReference transitionReference(const TransitionInput& input);

struct TransitionStation {
    std::int16_t index = 0;    // serial number, from 1
    double chainage = 0.0;     // chStart + x, m
    double x = 0.0;            // from the start of the transition, m
    double offset = 0.0;       // from the tangent, mm
    double angleDegrees = 0.0; // deflection angle from the tangent, degrees
    std::string angleText;     // "0 deg   00 min   46.30 sec"
};

struct TransitionLayout {
    TransitionReference reference;
    double deviationRadians = 0.0;   // as computed from the degrees
    double spiralAngleDegrees = 0.0; // phi
    double circularLength = 0.0;     // Lc, m
    double endChainage = 0.0;        // end of the whole curve, m
    std::vector<TransitionStation> stations;
};

// The whole calculation.  Throws CalculationError for a radius, transition
// length or chain interval of 0, a negative transition length or chain
// interval, an overflow, or more than 32767 stations.
TransitionLayout transitionLayout(const TransitionInput& input);

// Result labels: shift ("409.09 mm"), circular length, end chainage.
std::string transitionShiftText(const TransitionLayout& layout);
std::string transitionCircularLengthText(const TransitionLayout& layout);
std::string transitionEndChainageText(const TransitionLayout& layout);

// Degrees, minutes and seconds of an angle given in degrees.  The seconds are
// not carried: 59.996 seconds show as "60.00".
std::string angleText(double degrees);

// The blanks around the columns of a station row.  The screen's list and the
// report show the same columns (index, chainage, x, offset, angle) with gaps of
// their own; a column's gap grows by the magnitude pad of the figure before it.
struct TransitionRowGaps {
    int lead;          // before the index
    int afterIndex;    // after a one-digit index (two fewer after a longer one)
    int afterChainage; // after the chainage, plus its pad
    int afterX;        // after x, plus its pad less 2
    int afterOffset;   // after the offset, plus its pad less 2
};
inline constexpr TransitionRowGaps kTransitionListGaps{4, 14, 4, 6, 12};
inline constexpr TransitionRowGaps kTransitionReportGaps{4, 23, 12, 3, 5};

std::string transitionStationRow(const TransitionStation& station, const TransitionRowGaps& gaps);

// The texts of a station row's columns, as the list and the report show them:
// index, chainage ("######0.0"), x ("###0.##0"), offset ("#####0.0"), angle.
std::array<std::string, 5> transitionStationCells(const TransitionStation& station);
std::vector<std::string> transitionStationRows(const TransitionLayout& layout,
                                               const TransitionRowGaps& gaps);

// The line of a station in the screen's list after "CALCULATE".
std::string transitionListLine(const TransitionStation& station);
std::vector<std::string> transitionListLines(const TransitionLayout& layout);

// The setting-out table as the user copies it: the list's columns under
// headings with their units, each figure as the list shows it.
TableText transitionTableText(const TransitionLayout& layout);

} // namespace curve
