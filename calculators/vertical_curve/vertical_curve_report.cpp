/*
 * Assembles the report with reportLine: seven blank records, then each box echoed as typed (not as
 * read) with a blank record after each. Then come a heading and one record per station, each ruled
 * off by the same divider. Station records use the shared row layout with the report's own gaps.
 */
#include "calculators/vertical_curve/vertical_curve_report.h"

#include "common/number_text.h"
#include "common/quoted_record.h"

namespace curve {

namespace {

// Twenty blanks and 134 dashes; the report wraps this once into rule and repeats it under the
// heading and after every station.
std::string divider() {
    return std::string(20, ' ') + std::string(134, '-');
}

} // namespace

std::string verticalCurveReportRecord(const VerticalCurveStation& station) {
    return verticalCurveStationRow(station, kVerticalCurveReportGaps);
}

std::string verticalCurveReport(const VerticalCurveInput& input, const VerticalCurveTable& table,
                                std::optional<std::string_view> curveName) {
    // Both captions have the same length, so the figures line up whichever comes first. A summit
    // lists rising then falling, a sag the reverse.
    constexpr std::string_view rising = "                    RISING GRADIENT      1 IN ";
    constexpr std::string_view falling = "                    FALLING GRADIENT     1 IN ";
    const std::string rule = reportLine(divider());

    std::string out;
    out.reserve(1200 + table.stations.size() * (120 + rule.size()));
    for (int i = 0; i < 7; ++i) {
        out += reportLine("");
    }
    out += reportLine("                    VERTICAL CURVE NAME       ", curveName.value_or(""));
    out += reportLine("");
    out += reportLine(input.summit ? rising : falling, input.n1Text);
    out += reportLine("");
    out += reportLine(input.summit ? falling : rising, input.n2Text);
    out += reportLine("");
    out += reportLine("                    CHAINAGE AT A POINT OF INTERSECTION ", input.chPIText);
    out += reportLine("");
    out += reportLine("                    RL OF POINT OF INTERSECTION ", input.rlPIText);
    out += reportLine("");
    out += reportLine("                    ROUTE   ", input.routeText);
    out += reportLine("");
    out += reportLine("                    MINIMUM RADIUS IN M   ", input.radiusText);
    out += reportLine("");
    out += reportLine("                    CHAINAGE INTERVAL    ", input.chainText);
    out += reportLine("");
    out += reportLine("                    OUT PUT  ");
    out += reportLine("");
    out += rule;
    out += reportLine("                           S.NO                  CHAINAGE       LENGTH FROM "
                      "START       RL              ");
    out += rule;
    for (const VerticalCurveStation& station : table.stations) {
        out += reportLine(verticalCurveReportRecord(station));
        out += rule;
    }
    return out;
}

std::string verticalCurveReport(const VerticalCurveInput& input,
                                std::optional<std::string_view> curveName) {
    return verticalCurveReport(input, verticalCurveTable(input), curveName);
}

} // namespace curve
