/*
 * Turns a table of trains into the weighted average speed, its equilibrium cant and the speed
 * range, and keeps the table that ADD, CLEAR and row removal change. TrainTable::addRow trims each
 * input and keeps three copies in step: the list lines, the shown cells and, up to kCapacity, the
 * stored rows with empty fields replaced; rows beyond the capacity wait in pendingRows_. compute
 * reads only the stored rows: trainSums and trainSpeedRange parse them strictly,
 * weightedAverageSpeed and weightedEquilibriumCant turn the sums into results, and formatPattern
 * makes the texts. Every failure is thrown as a CalculationError kind, so a bad input stops the
 * result instead of giving a wrong one.
 */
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
    // A byte is counted unless it is a UTF-8 continuation byte (10xxxxxx), so a two-byte letter
    // such as é counts once.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void appendPadded(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    const std::size_t length = characterCount(text);
    // At least 10 blanks always follow, and width - length never goes below zero: with width 50,
    // an 8-character text gets 42 blanks and a 45-character one gets 10, since 45 + 10 exceeds 50.
    const std::size_t pad = length + 10 > width ? 10 : width - length;
    line.append(pad, ' ');
}

std::string storedText(std::string_view trimmed) {
    // Only the stored copy is replaced; the list line and the shown cell keep the empty text.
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

// A row's text read strictly; the error names the column and the row.
double readRowField(const std::string& text, std::string_view column, std::string_view unit,
                    std::size_t rowIndex) {
    // rowIndex counts from 0 and the message from 1, so index 0 is named row 1.
    const std::string name = std::string(column) + " in row " + std::to_string(rowIndex + 1);
    return readNumber(text, {name, unit});
}

TrainSums trainSums(const std::vector<TrainRow>& rows) {
    TrainSums sums;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TrainRow& row = rows[i];
        const double n = readRowField(row.number, "No of trains", {}, i);
        const double w = readRowField(row.load, "Load", "t", i);
        const double v = readRowField(row.speed, "Speed", "km/h", i);
        // No check per row: an overflow makes a sum infinite or NaN, which stays non-finite and is
        // caught after the loop.
        sums.a += n * w * v * v;
        sums.b += n * w;
    }
    checked::fin(sums.a, "sum of trains x load x speed squared");
    checked::fin(sums.b, "sum of trains x load");
    return sums;
}

double weightedAverageSpeed(const TrainSums& sums) {
    // Tested before dividing, so an all-zero table gets this reason rather than the overflow one
    // that 0/0 would give through fin.
    if (sums.b == 0.0) {
        throw ValueRangeError("No of trains",
                              "The trains times their loads add up to 0 t, so there is no load "
                              "to weight the speeds with.");
    }
    const double quotient = checked::fin(sums.a / sums.b, "weighted speed");
    if (quotient < 0.0) {
        throw ArithmeticError("Load", "The loads and numbers of trains give a negative square "
                                      "of the weighted speed; a load or a number is negative.");
    }
    // One row of 2 trains, 100 t and 80 km/h gives A = 1,280,000 and B = 200, a quotient of 6400
    // and a speed of 80.
    return std::sqrt(quotient);
}

double weightedEquilibriumCant(double gaugeMm, double speedKmh, double radiusM) {
    // The product is checked first, so a radius whose product overflows fails as an overflow
    // before the zero test.
    const double divisor = checked::fin(kCantSpeedFactor * radiusM, "equilibrium cant");
    if (divisor == 0.0) {
        throw ValueRangeError("RADIUS", "The speed screen's radius is 0 m; the equilibrium cant "
                                        "needs a radius other than 0.");
    }
    const double numerator = checked::fin(gaugeMm * (speedKmh * speedKmh), "equilibrium cant");
    return checked::fin(numerator / divisor, "equilibrium cant");
}

SpeedRange trainSpeedRange(const std::vector<TrainRow>& rows) {
    SpeedRange range;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double v = readRowField(rows[i].speed, "Speed", "km/h", i);
        // Both comparisons are strict against the start values: speeds all above 10000 leave
        // lowest at 10000, and an empty table returns 0 and 10000 unchanged.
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
    reading.radius = readNumber(radiusText, {"The speed screen's RADIUS", "m"});
    reading.label = formatPattern(reading.radius, "#####.#");
    return reading;
}

std::string radiusHandOverCaption(std::string_view radiusText) {
    if (const auto radius = tryReadNumber(radiusText)) {
        // Text that is not a number passes through unchanged so the label shows what was typed;
        // readWeightedRadius then refuses it at ADD.
        return formatPattern(*radius, "####.##");
    }
    return std::string(radiusText);
}

const std::string& TrainTable::addRow(std::string_view type, std::string_view number,
                                      std::string_view load, std::string_view speed) {
    // Trimming comes first so that the list line, the shown cell and the stored row all see the
    // same text.
    type = trimBlanks(type);
    number = trimBlanks(number);
    load = trimBlanks(load);
    speed = trimBlanks(speed);
    listLines_.push_back(trainListLine(type, number, load, speed));
    shown_.rows.push_back(
        {std::string(type), std::string(number), std::string(load), std::string(speed)});
    // The count is a 16-bit figure; at its top it stays there, which is far past
    // the capacity, so every result fails until CLEAR either way.
    if (rowCount_ < std::numeric_limits<std::int16_t>::max()) {
        ++rowCount_;
    }
    const TrainRow row{storedText(type), storedText(number), storedText(load), storedText(speed)};
    if (rowCount_ <= kCapacity) {
        // rowCount_ was just incremented, so the first row goes to slot 0 and the 100th to slot
        // 99.
        stored_[static_cast<std::size_t>(rowCount_ - 1)] = row;
    } else {
        pendingRows_.push_back(row);
    }
    // The reference points into listLines_, so a later addRow, removeRow or clear can invalidate
    // it.
    return listLines_.back();
}

std::vector<TrainRow> TrainTable::rows() const {
    const int used = std::min<int>(rowCount_, kCapacity);
    // stored_ always holds kCapacity entries, so this slice never runs past its end; slots past
    // the count may hold rows left from before a clear.
    return {stored_.begin(), stored_.begin() + used};
}

WeightedSpeedResult TrainTable::compute(double radiusM, std::string_view gaugeText) const {
    // Checked before any row is read, so an oversized table reports its size rather than a bad row
    // text.
    if (rowCount_ > kCapacity) {
        throw TableSizeError("Type of train",
                             "The table holds " + std::to_string(rowCount_) +
                                 " rows; it takes at most " + std::to_string(kCapacity) +
                                 ". Remove rows or CLEAR it.",
                             rowCount_, kCapacity);
    }
    const std::vector<TrainRow> used = rows();
    WeightedSpeedResult result;
    result.weightedSpeed = weightedAverageSpeed(trainSums(used));
    // Read after the speed, so a bad row is reported before a bad gauge text.
    const double gauge = readNumber(gaugeText, {"The speed screen's DYN. GAUGE", "mm"});
    result.equilibriumCant = weightedEquilibriumCant(gauge, result.weightedSpeed, radiusM);
    // trainSums has already parsed every row, so reading the speeds again cannot fail here.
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
    shown_.rows.clear();
    pendingRows_.clear();
    // stored_ keeps its old rows and its size; resetting the count is enough because rows() and
    // addRow go only by rowCount_.
    rowCount_ = 0;
}

void TrainTable::removeRow(int index) {
    if (index < 0 || index >= rowCount_ || index >= static_cast<int>(listLines_.size()))
        return;
    listLines_.erase(listLines_.begin() + index);
    shown_.rows.erase(shown_.rows.begin() + index);
    // The rows beyond the capacity were never stored: the stored ones close
    // up, and the first row listed beyond them takes the freed place.
    if (index < kCapacity) {
        stored_.erase(stored_.begin() + index);
        // Keeps stored_ at exactly kCapacity entries after the erase.
        stored_.emplace_back();
        if (rowCount_ > kCapacity)
            stored_.back() = pendingRows_.empty() ? TrainRow{} : pendingRows_.front();
    }
    // After a removal inside the table, the pending row that just moved in is the first one;
    // otherwise the index is shifted, so with 103 rows, removing index 101 erases pendingRows_[1].
    const int pendingIndex = index < kCapacity ? 0 : index - kCapacity;
    // rowCount_ is still the count from before this removal.
    if (rowCount_ > kCapacity && pendingIndex < static_cast<int>(pendingRows_.size()))
        pendingRows_.erase(pendingRows_.begin() + pendingIndex);
    --rowCount_;
}

ApplyTexts weightedApplyTexts(std::string_view adoptedCantText, std::string_view maxSpeedCaption,
                              std::string_view minSpeedCaption) {
    // All three are read before any text is built, so one bad text throws and nothing is returned.
    const double a = readNumber(adoptedCantText);
    const double b = readNumber(maxSpeedCaption);
    const double d = readNumber(minSpeedCaption);
    // The aggregate order is sectional speed, goods speed, cant: the maximum speed comes first and
    // the adopted cant last.
    return {shortestText(b), shortestText(d), shortestText(a)};
}

} // namespace curve
