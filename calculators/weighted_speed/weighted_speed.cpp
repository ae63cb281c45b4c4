#include "calculators/weighted_speed/weighted_speed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calculators/track_formulas.h"
#include "common/checked_math.h"
#include "common/errors.h"
#include "common/number_text.h"

namespace curve {

namespace {

// Characters, not bytes: a typed train type may hold letters outside ASCII.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void appendPadded(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    const std::size_t length = characterCount(text);
    const std::size_t pad = length + 10 > width ? 10 : width - length;
    line.append(pad, ' ');
}

std::string storedText(std::string_view trimmed) {
    return trimmed.empty() ? std::string(kEmptyTrainField) : std::string(trimmed);
}

} // namespace

std::string trainListLine(std::string_view type, std::string_view number, std::string_view load,
                          std::string_view speed) {
    std::string line;
    appendPadded(line, type, 50);
    appendPadded(line, number, 30);
    appendPadded(line, load, 30);
    line += speed;
    return line;
}

TrainSums trainSums(const std::vector<TrainRow>& rows) {
    TrainSums sums;
    for (const TrainRow& row : rows) {
        const double n = readNumber(row.number);
        const double w = readNumber(row.load);
        const double v = readNumber(row.speed);
        sums.a += n * w * v * v;
        sums.b += n * w;
    }
    checked::fin(sums.a);
    checked::fin(sums.b);
    return sums;
}

double weightedAverageSpeed(const TrainSums& sums) {
    if (sums.b == 0.0) {
        throw CalculationError("no load to weight the speeds with");
    }
    const double quotient = checked::fin(sums.a / sums.b);
    if (quotient < 0.0) {
        throw CalculationError("square root of a negative number");
    }
    return std::sqrt(quotient);
}

double weightedEquilibriumCant(double gaugeMm, double speedKmh, double radiusM) {
    const double divisor = checked::fin(kCantSpeedFactor * radiusM);
    if (divisor == 0.0) {
        throw CalculationError("radius of zero");
    }
    const double numerator = checked::fin(gaugeMm * (speedKmh * speedKmh));
    return checked::fin(numerator / divisor);
}

SpeedRange trainSpeedRange(const std::vector<TrainRow>& rows) {
    SpeedRange range;
    for (const TrainRow& row : rows) {
        const double v = readNumber(row.speed);
        if (v > range.highest) {
            range.highest = v;
        }
        if (v < range.lowest) {
            range.lowest = v;
        }
    }
    return range;
}

RadiusReading readWeightedRadius(std::string_view radiusText) {
    RadiusReading reading;
    reading.radius = readNumber(radiusText);
    reading.label = formatPattern(reading.radius, "#####.#");
    return reading;
}

std::string radiusHandOverCaption(std::string_view radiusText) {
    if (const auto radius = tryReadNumber(radiusText)) {
        return formatPattern(*radius, "####.##");
    }
    return std::string(radiusText);
}

const std::string& TrainTable::addRow(std::string_view type, std::string_view number,
                                      std::string_view load, std::string_view speed) {
    type = trimBlanks(type);
    number = trimBlanks(number);
    load = trimBlanks(load);
    speed = trimBlanks(speed);
    listLines_.push_back(trainListLine(type, number, load, speed));
    // The count is a 16-bit figure; at its top it stays there, which is far past
    // the capacity, so every result fails until CLEAR either way.
    if (rowCount_ < std::numeric_limits<std::int16_t>::max()) {
        ++rowCount_;
    }
    if (rowCount_ <= kCapacity) {
        stored_[static_cast<std::size_t>(rowCount_ - 1)] =
            TrainRow{storedText(type), storedText(number), storedText(load), storedText(speed)};
    }
    return listLines_.back();
}

std::vector<TrainRow> TrainTable::rows() const {
    const int used = std::min<int>(rowCount_, kCapacity);
    return {stored_.begin(), stored_.begin() + used};
}

WeightedSpeedResult TrainTable::compute(double radiusM, std::string_view gaugeText) const {
    if (rowCount_ > kCapacity) {
        throw CalculationError("more trains than the table holds");
    }
    const std::vector<TrainRow> used = rows();
    WeightedSpeedResult result;
    result.weightedSpeed = weightedAverageSpeed(trainSums(used));
    const double gauge = readNumber(gaugeText);
    result.equilibriumCant = weightedEquilibriumCant(gauge, result.weightedSpeed, radiusM);
    const SpeedRange range = trainSpeedRange(used);
    result.highestSpeed = range.highest;
    result.lowestSpeed = range.lowest;
    result.equilibriumCantText = formatPattern(result.equilibriumCant, "####.##");
    result.weightedSpeedText = formatPattern(result.weightedSpeed, "####.##");
    result.highestSpeedText = formatPattern(result.highestSpeed, "####.#");
    result.lowestSpeedText = formatPattern(result.lowestSpeed, "####.#");
    return result;
}

void TrainTable::clear() {
    listLines_.clear();
    rowCount_ = 0;
}

ApplyTexts weightedApplyTexts(std::string_view adoptedCantText, std::string_view maxSpeedCaption,
                              std::string_view minSpeedCaption) {
    const double a = readNumber(adoptedCantText);
    const double b = readNumber(maxSpeedCaption);
    const double d = readNumber(minSpeedCaption);
    return {shortestText(b), shortestText(d), shortestText(a)};
}

} // namespace curve
