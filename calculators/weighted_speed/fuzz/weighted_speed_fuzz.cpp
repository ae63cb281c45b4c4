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
    captions.adoptedCant = "0";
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
            captions.radius = radius.label;
            table.addRow(type, number, load, speed);
            const WeightedSpeedResult result = table.compute(radius.radius, gaugeText);
            FUZZ_CHECK(result.lowestSpeed <= 10000.0 && result.highestSpeed >= 0.0);
            captions.weightedSpeed = result.weightedSpeedText;
            captions.equilibriumCant = result.equilibriumCantText;
            captions.adoptedCant = result.equilibriumCantText;
            captions.highestSpeed = result.highestSpeedText;
            captions.lowestSpeed = result.lowestSpeedText;
        } catch (const CalculationError&) {
        }
        FUZZ_CHECK(table.listLines().size() == static_cast<std::size_t>(table.rowCount()) ||
                   table.rowCount() == 32767);
    }
    weightedSpeedReport(table.listLines(), captions);
    try {
        weightedApplyTexts(captions.adoptedCant, captions.highestSpeed, captions.lowestSpeed);
    } catch (const CalculationError&) {
    }
    return 0;
}
