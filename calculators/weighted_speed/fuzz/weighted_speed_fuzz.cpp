// The weighted-speed screen over any texts: line 1 is the speed screen's radius
// text, line 2 its dynamic gauge; then rows of four lines (type, number, load,
// speed), each ADDed and computed; a row whose type is "CLEAR" clears the table.
// The last result is written to a report and APPLYed.
#include "calculators/weighted_speed/weighted_speed.h"
#include "calculators/weighted_speed/weighted_speed_report.h"
#include "common/errors.h"
#include "common/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    fuzz::BoxTexts lines(fuzz::asText(data, size));
    const std::string radiusText = lines.next();
    const std::string gaugeText = lines.next();
    TrainTable table;
    WeightedReportCaptions captions;
    captions.Text5 = "0";
    while (!lines.atEnd()) {
        const std::string type = lines.next();
        if (type == "CLEAR") {
            table.clear();
            continue;
        }
        const std::string number = lines.next();
        const std::string load = lines.next();
        const std::string speed = lines.next();
        try {
            const RadiusReading radius = readWeightedRadius(radiusText);
            captions.Label4_0 = radius.label;
            table.addRow(type, number, load, speed);
            const WeightedSpeedResult result = table.compute(radius.radius, gaugeText);
            FUZZ_CHECK(result.lowestSpeed <= 10000.0 && result.highestSpeed >= 0.0);
            captions.Label10 = result.Label10;
            captions.Label11 = result.Label11;
            captions.Text5 = result.Label11;
            captions.Label4_1 = result.Label4_1;
            captions.Label4_2 = result.Label4_2;
        } catch (const CalculationError&) {
        }
        FUZZ_CHECK(table.listLines().size() == static_cast<std::size_t>(table.rowCount()) ||
                   table.rowCount() == 32767);
    }
    weightedSpeedReport(table.listLines(), captions);
    try {
        weightedApplyTexts(captions.Text5, captions.Label4_1, captions.Label4_2);
    } catch (const CalculationError&) {
    }
    return 0;
}
