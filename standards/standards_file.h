#pragma once
// The standards file: 38 lines of quoted fields, CR LF, 69 fields in all.
// Headings and labels are fixed texts that are written but never checked on
// reading; the values are read by position.
#include <optional>
#include <string>
#include <string_view>

#include "standards/route_standards.h"

namespace curve {

inline constexpr int kStandardsFileLines = 38;
inline constexpr int kStandardsFileFields = 69;
inline constexpr int kStandardsFileValues = 27;

// A value box of the standards editor: box number 1..16 (never 6) and, for the
// gauge columns, the index (0 BG, 1 MG); Text14..Text16 have no index.
struct StandardsBox {
    int box = 0;
    std::optional<int> index;

    // "Text3(1)" or "Text14".
    std::string name() const;

    bool operator==(const StandardsBox&) const = default;
};

// The box as the user sees it on the editor: its row heading, its label and
// its column, e.g. "MAX CANT DEFICIENCY, OTHERS (MG)" for Text3(1).
std::string describeStandardsBox(const StandardsBox& box);

// The editor's refusal to save a value that holds a double quote.
std::string quoteRefusalMessage(const StandardsBox& box);

// The first value, in file order, that holds a double quote.  Such a value
// cannot survive the file (quotes are not escaped; it would load back cut or
// shift every later value), so the editor refuses to save while there is one.
std::optional<StandardsBox> firstValueWithQuote(const RouteStandards& table);

// The whole file as bytes.  Throws CalculationError if a value holds a double
// quote (see firstValueWithQuote), so that such a file is never written.
std::string writeStandardsFile(const RouteStandards& table);

struct StandardsReadResult {
    int fieldsRead = 0; // fields taken from the data, headings included, 0..69
    int valuesRead = 0; // value boxes filled, 0..27

    bool complete() const { return fieldsRead == kStandardsFileFields; }
};

// Reads the fields of the file in order and puts each value into its box of
// `table`.  Stops at the first missing field: boxes already filled keep their
// new texts, the others keep theirs.  Fields after the 69th are ignored.
StandardsReadResult readStandardsFile(std::string_view data, RouteStandards& table);

} // namespace curve
