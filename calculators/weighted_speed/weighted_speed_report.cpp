/*
 * Builds the weighted-speed report text from the list lines and the screen's captions, passing
 * every line through reportLine. Six empty lines come first, then a heading between dividers, then
 * each list line indented by 28 blanks and followed by its own divider, then a closing divider and
 * the six captions, each after its fixed label and followed by an empty line.
 */
#include "calculators/weighted_speed/weighted_speed_report.h"

#include "common/quoted_record.h"

namespace curve {

namespace {

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

std::string divider() {
    // A divider is 179 characters: 20 blanks, then 159 dashes.
    return blanks(20) + std::string(159, '-');
}

} // namespace

std::string weightedSpeedReport(const std::vector<std::string>& listLines,
                                const WeightedReportCaptions& captions) {
    std::string out;
    for (int i = 0; i < 6; ++i) {
        out += reportLine("");
    }
    out += reportLine(divider());
    out += reportLine(blanks(24) + "TYPE OF TRAIN" + blanks(21) + "NO.OF TRAINS" + blanks(13) +
                      "LOADS IN" + blanks(7) + "SPEED IN KMPH" + blanks(7));
    out += reportLine(divider());
    for (const std::string& line : listLines) {
        out += reportLine(blanks(28) + line);
        out += reportLine(divider());
    }
    // After the divider of the last row this gives two dividers in a row; with no rows it follows
    // the heading's divider directly.
    out += reportLine(divider());
    out += reportLine("                    WEIGHTED SPEED IN KMPH    " + captions.weightedSpeed);
    out += reportLine("");
    out += reportLine("                   EQUILIBRUM CANT IN MM   " + captions.equilibriumCant);
    out += reportLine("");
    out += reportLine("                    ADOPTED CAN IN MM    " + captions.adoptedCant);
    out += reportLine("");
    out += reportLine("                    RADIUS IN M   " + captions.radius);
    out += reportLine("");
    out += reportLine("                    MAXIMUM SPEED  IN KMPH  " + captions.highestSpeed);
    out += reportLine("");
    out += reportLine("                    MIN SPEED  IN KMPH " + captions.lowestSpeed);
    out += reportLine("");
    return out;
}

} // namespace curve
