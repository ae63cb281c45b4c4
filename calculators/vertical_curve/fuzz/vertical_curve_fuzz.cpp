// The vertical-curve screen over any box texts: line 1 is Option1 (1 summit,
// 0 sag), then Text1, Text2, Text3, Text4, Text15, txtCHORD, Combo1 and the
// curve's name for the report.
#include "calculators/vertical_curve/vertical_curve.h"
#include "calculators/vertical_curve/vertical_curve_report.h"
#include "common/errors.h"
#include "common/fuzz/fuzz_support.h"

// Splits the fuzz input into lines, reads the summit flag, then the seven box texts and a report
// name from them, and runs the gradient check, the curve length and the full table with its
// report, each in its own try. Only CalculationError is caught, so any other exception or a failed
// FUZZ_CHECK is reported as a finding. For a table that builds, it checks that the station count
// is between 1 and kMaxStations and that the list gets one line per station. An empty name reaches
// the report as nullopt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    fuzz::BoxTexts lines(fuzz::asText(data, size));
    VerticalCurveInput input;
    input.summit = fuzz::flag(lines.flags(), 0);
    for (std::string* box : {&input.n1Text, &input.n2Text, &input.chPIText, &input.rlPIText,
                             &input.radiusText, &input.chainText, &input.routeText})
        *box = lines.next();
    const std::string name = lines.next();
    try {
        gradientVerdictLabel(gradientCheck(input.n1Text, input.n2Text));
    } catch (const CalculationError&) {
    }
    try {
        verticalCurveLengthText(verticalCurveLength(input));
    } catch (const CalculationError&) {
    }
    try {
        const VerticalCurveTable table = verticalCurveTable(input);
        FUZZ_CHECK(!table.stations.empty() &&
                   table.stations.size() <= static_cast<std::size_t>(kMaxStations));
        FUZZ_CHECK(verticalCurveListLines(table).size() == table.stations.size());
        verticalCurveReport(input, table, name.empty() ? std::nullopt
                                                       : std::optional<std::string_view>(name));
    } catch (const CalculationError&) {
    }
    return 0;
}
