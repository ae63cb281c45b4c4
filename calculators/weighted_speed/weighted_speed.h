#pragma once
// Weighted average speed of the traffic on a curve and its equilibrium cant,
// from a table of trains.  The screen keeps a TrainTable, feeds it each ADD and
// shows the texts of WeightedSpeedResult; every failure is a CalculationError
// naming the box (or the row and column) at fault, which the screen shows with
// kWeightedSpeedNotPossible.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "common/table_text.h"

namespace curve {

inline constexpr std::string_view kWeightedSpeedNotPossible = kNotPossibleMessage;

// A stored row: the texts as typed, trimmed, an empty one replaced by
// kEmptyTrainField so that it reads as a tiny number.
struct TrainRow {
    std::string type;
    std::string number; // trains
    std::string load;   // t
    std::string speed;  // km/h

    bool operator==(const TrainRow&) const = default;
};

inline constexpr std::string_view kEmptyTrainField = "0.0001";

// The list line of one ADD from its trimmed inputs: each of the first three
// texts padded with max(10, width - length) blanks (widths 50, 30, 30; lengths
// in characters).  Empty inputs stay empty here.
std::string trainListLine(std::string_view type, std::string_view number, std::string_view load,
                          std::string_view speed);

// A = sum n*w*v*v (t km^2/h^2) and B = sum n*w (t) over the rows.  Throws when
// a number, load or speed text is not a number or a sum overflows.
struct TrainSums {
    double a = 0.0;
    double b = 0.0;
};
TrainSums trainSums(const std::vector<TrainRow>& rows);

// sqrt(A / B) in km/h; throws for B = 0, a negative quotient or an overflow.
double weightedAverageSpeed(const TrainSums& sums);

// G * Vw^2 / (127.14 * R) in mm, for G in mm, Vw in km/h and R in m; throws
// for R = 0 or an overflow.  Computed as G * (Vw * Vw): the printed figures of
// this screen depend on that order, which differs in the last bit from the
// (G * V) * V of the speed screen's equilibriumCant (speed_formulas.h) for
// about a third of all inputs; the two keep distinct names for that reason.
double weightedEquilibriumCant(double gaugeMm, double speedKmh, double radiusM);

// The highest and lowest row speed (km/h), starting from 0 and 10000 and
// replaced only by a strictly greater or smaller speed.
struct SpeedRange {
    double highest = 0.0;
    double lowest = 10000.0;
};
SpeedRange trainSpeedRange(const std::vector<TrainRow>& rows);

// ADD's step 1: the radius (m) read from the speed screen's radius text and
// the text of the radius label Label4(0).  Throws when it is not a number.
struct RadiusReading {
    double radius = 0.0; // m
    std::string label;   // "#####.#"
};
RadiusReading readWeightedRadius(std::string_view radiusText);

// The radius label Label4(0) as the speed screen's button writes it when it
// opens this screen: the speed screen's radius text with "####.##", or the
// text unchanged when it is not a number (ADD then refuses it).
std::string radiusHandOverCaption(std::string_view radiusText);

// What one successful ADD shows, as numbers and as the screen's texts.
struct WeightedSpeedResult {
    double weightedSpeed = 0.0;      // Vw, km/h
    double equilibriumCant = 0.0;    // e, mm
    double highestSpeed = 0.0;       // km/h
    double lowestSpeed = 0.0;        // km/h
    std::string weightedSpeedText;   // Label10: Vw, "####.##"
    std::string equilibriumCantText; // Label11: e, "####.##"; also the new adopted cant Text5
    std::string highestSpeedText;    // Label4(1): "####.#"
    std::string lowestSpeedText;     // Label4(2): "####.#"
};

// The train table with its list lines, as ADD and CLEAR change them.
class TrainTable {
public:
    static constexpr int kCapacity = 100;

    // ADD's steps 2 to 6: trims the inputs, appends and returns the list line,
    // counts the row and stores it while there is room.  A row beyond the
    // capacity is listed and counted but not stored; compute then fails until
    // clear().  Never throws.
    const std::string& addRow(std::string_view type, std::string_view number, std::string_view load,
                              std::string_view speed);

    // ADD's steps 6 to 12 over the rows counted: throws CalculationError when
    // the count exceeds the capacity, a row text is not a number, the dynamic
    // gauge text is not a number, or the arithmetic fails.
    WeightedSpeedResult compute(double radiusM, std::string_view gaugeText) const;

    // CLEAR: no list lines, row count 0; the stored rows are overwritten later.
    void clear();
    // Takes row `index` (from 0, in list order) out of the list and the table;
    // the rows after it move up, and a row listed beyond the capacity moves
    // into the table when a place frees.  An index outside the list is ignored.
    void removeRow(int index);

    const std::vector<std::string>& listLines() const { return listLines_; }
    // The rows as listed, one cell per column (trimmed, an empty one empty),
    // under the headings with their units: what the screen's table shows and
    // what copying it gives.
    const TableText& shown() const { return shown_; }
    int rowCount() const { return rowCount_; }
    // The rows that take part in a result (rows 1 .. min(count, capacity)).
    std::vector<TrainRow> rows() const;

private:
    std::vector<std::string> listLines_;
    TableText shown_{{"Type of train", "No of trains", "Load (t)", "Speed (km/h)"}, {}};
    std::vector<TrainRow> stored_ = std::vector<TrainRow>(kCapacity);
    std::vector<TrainRow> pendingRows_; // listed beyond the capacity, in order
    std::int16_t rowCount_ = 0;
};

// APPLY: the shortest texts of the adopted cant and of the numbers in the
// maximum and minimum speed captions, for the speed screen's Text1 (sectional
// speed), Text2 (goods speed) and Text15 (cant).  Throws when any of the three
// is not a number, so that nothing is written.
struct ApplyTexts {
    std::string sectionalSpeed; // frmMPS Text1, km/h
    std::string goodsSpeed;     // frmMPS Text2, km/h
    std::string cant;           // frmMPS Text15, mm

    bool operator==(const ApplyTexts&) const = default;
};
ApplyTexts weightedApplyTexts(std::string_view adoptedCantText, std::string_view maxSpeedCaption,
                              std::string_view minSpeedCaption);

} // namespace curve
