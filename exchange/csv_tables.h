#pragma once
// The calculators' tables and result sets as CSV (RFC 4180: fields quoted
// when they hold a comma, a quote or a line break, lines ended by CR LF;
// UTF-8 after a byte-order mark).  The header row names every column with its
// unit; numbers have a point as decimal separator and full precision; a column
// holding the screen's text says so in its name.
#include <string>
#include <string_view>
#include <vector>

#include "calculators/min_radius/min_radius.h"
#include "calculators/speed/curve_speed.h"
#include "calculators/transition/transition.h"
#include "calculators/vertical_curve/vertical_curve.h"
#include "calculators/weighted_speed/weighted_speed.h"
#include "exchange/alignment.h"

namespace curve::exchange {

// One field as RFC 4180 writes it.
std::string csvField(std::string_view text);

// The UTF-8 byte-order mark a spreadsheet's CSV starts with: a spreadsheet
// program that would take a file without it for the system's 8-bit character
// set reads it as UTF-8, and names such as "Rājdhānī" stay whole.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Rows of fields, each ended by CR LF, after the byte-order mark unless the
// file is for a program that wants plain text (the instruments' point list).
class CsvWriter {
public:
    enum class Start { ByteOrderMark, Plain };
    explicit CsvWriter(Start start = Start::ByteOrderMark);
    void row(const std::vector<std::string>& fields);
    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// The transition's setting-out table: S.No, chainage, x, offset, deflection
// angle in degrees and as the screen shows it.
std::string transitionTableCsv(const TransitionLayout& layout);

// The same stations with their coordinates on the ground.
std::string settingOutCsv(const TransitionLayout& layout, const SettingOutFrame& frame);

// A plain point list "name,E,N,Z" for a total station, one station a line;
// Z is the tangent point's level when it was given, else empty.  ASCII only
// and without a byte-order mark: an instrument's reader would take the mark
// for part of the first point's name.
std::string settingOutPointList(const TransitionLayout& layout, const SettingOutFrame& frame);

// The vertical curve's station table: S.No, chainage, length from start, R.L.
std::string verticalCurveTableCsv(const VerticalCurveTable& table);

// The weighted-speed screen's train table.
std::string trainTableCsv(const std::vector<TrainRow>& rows);

// A result set: one row per quantity with its value, unit and the text the
// screen shows for it.
struct ResultRow {
    std::string quantity;
    std::string value; // full precision number, or a word
    std::string unit;
    std::string shown; // the screen's text
};
std::string resultSetCsv(const std::vector<ResultRow>& rows);

// The inputs and results of the speed screen, of the minimum-radius screen and
// of the weighted-speed screen as result sets.
std::vector<ResultRow> speedResultRows(const CurveSpeedInput& input,
                                       const CurveSpeedResult& result);
std::vector<ResultRow> minimumRadiusResultRows(const MinimumRadiusInput& input,
                                               const MinimumRadiusResult& result);
std::vector<ResultRow> weightedSpeedResultRows(double radius, std::string_view gaugeText,
                                               const std::vector<TrainRow>& rows,
                                               const WeightedSpeedResult& result);

} // namespace curve::exchange
