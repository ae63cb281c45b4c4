/*
 * Writes the transition layout report as one string of report lines. It holds seven blank lines,
 * the curve name, each input and result after a blank line, and then the station table. Dashed
 * rules sit above and below the headings and after every station. Station rows come from
 * transitionStationRow with the report's gaps, so the file and the screen's list share one column
 * builder. The second overload computes the layout first and passes on whatever transitionLayout
 * throws.
 */
#include "calculators/transition/transition_report.h"

#include <cmath>

#include "calculators/vertical_curve/chain_stations.h"
#include "common/number_text.h"
#include "common/quoted_record.h"

namespace curve {

std::string transitionReportLine(const TransitionStation& station) {
    return transitionStationRow(station, kTransitionReportGaps);
}

std::vector<std::string> transitionReportLines(const TransitionLayout& layout) {
    return transitionStationRows(layout, kTransitionReportGaps);
}

std::string transitionReport(const TransitionInput& input, const TransitionLayout& layout,
                             std::optional<std::string_view> curveName) {
    // The rule, 20 blanks then 144 dashes, is built once because it is appended after every
    // station.
    const std::string rule = reportLine(std::string(20, ' ') + std::string(144, '-'));
    const TransitionReference& ref = layout.reference;
    // The layout holds the deviation in radians, and pi from atan(1) turns it back to degrees for
    // the report.
    const double pi = 4.0 * std::atan(1.0);

    std::string out;
    // The reservation is an estimate: about 1500 bytes of headings, plus about 130 bytes and a
    // rule per station. A wrong guess costs only a reallocation.
    out.reserve(1500 + layout.stations.size() * (130 + rule.size()));
    for (int i = 0; i < 7; ++i) {
        out += reportLine("");
    }
    out += reportLine("                    LAYOUT OF TRANSITION CURVE  NO.       ",
                      curveName.value_or(""));
    out += reportLine("");
    out += reportLine("                    TRANSITION LENGTH IN METER IS  ",
                      formatPattern(input.transitionLength, "#####.#"));
    out += reportLine("");
    out += reportLine("                    RADIUS OF THE CURVE  IN METER    ",
                      formatPattern(input.radius, "######"));
    out += reportLine("");
    out += reportLine("                    DEVIATION ANGLE   IN DEGREE    ",
                      formatPattern(layout.deviationRadians * 180.0 / pi, "###.##"));
    out += reportLine("");
    out += reportLine(std::string(20, ' '));
    out += reportLine("");
    // Only the chainage the user gave is printed; the one the reference derived from it does not
    // appear in the report.
    if (input.intersectionGiven) {
        out += reportLine("                   CHAINAGE OF POINT OF INTERSECTION (in m)   ",
                          formatPattern(ref.intersectionChainage, "##########"));
    } else {
        out += reportLine("                    CHAINAGE OF POINT OF  CURVE (in m)   ",
                          formatPattern(ref.startChainage, "##########"));
    }
    out += reportLine("");
    out += reportLine("                   CHAIN INTERVAL   ", formatPattern(input.chain, "######"));
    out += reportLine("");
    // The shift is held in metres and reported in millimetres, so 0.40909 m prints as about
    // 409.09.
    out += reportLine("                    SHIFT IN MM    ",
                      formatPattern(ref.shift * 1000.0, "#####.##"));
    out += reportLine("");
    out += reportLine("                   LENGTH OF CIRCULAR PORTION IN METER    ",
                      formatPattern(layout.circularLength, "######.###"));
    out += reportLine("");
    out += reportLine("                     CHAINAGE OF END OF THE CURVE   ",
                      formatPattern(layout.endChainage, "##########"));
    out += reportLine("");
    out += rule;
    out +=
        reportLine("                 S.NO                  CHAINAGE(M)       X(M)       OFFSET Y "
                   "(MM)            ANGLE   ");
    out += rule;
    for (const TransitionStation& station : layout.stations) {
        // The file puts 14 blanks before each row, which the list after SAVE/PRINT does not have.
        out += reportLine(std::string(14, ' ') + transitionReportLine(station));
        out += rule;
    }
    return out;
}

std::string transitionReport(const TransitionInput& input,
                             std::optional<std::string_view> curveName) {
    return transitionReport(input, transitionLayout(input), curveName);
}

} // namespace curve
