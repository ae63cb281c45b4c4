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

// A value of a standards file that is not a number.
struct StandardsValueProblem {
    int line = 0;     // the file's line the value stands on, from 1
    StandardsBox box; // the box it was read for
    std::string text; // the value as read

    bool operator==(const StandardsValueProblem&) const = default;
};

struct StandardsReadResult {
    int fieldsRead = 0; // fields taken from the data, headings included, 0..69
    int valuesRead = 0; // value boxes filled, 0..27
    // The first value that is neither a number nor empty (an empty box is
    // saved as an empty value, so that loads back).
    std::optional<StandardsValueProblem> firstNonNumber;

    bool complete() const { return fieldsRead == kStandardsFileFields; }
};

// Reads the fields of the file in order and puts each value into its box of
// `table`.  Stops at the first missing field: boxes already filled keep their
// new texts, the others keep theirs.  Fields after the 69th are ignored.
// Values that are not numbers are put in too and reported: the editor refuses
// such a file as a whole.
StandardsReadResult readStandardsFile(std::string_view data, RouteStandards& table);

// What the editor says when it refuses a file for a value that is not a
// number, when a file held fewer values than the table has, when a file
// cannot be read, and when the table could not be saved.
std::string standardsNotNumberMessage(const std::string& path,
                                      const StandardsValueProblem& problem);
std::string standardsShortFileMessage(const std::string& path, int valuesRead);
std::string standardsNotReadMessage(const std::string& path, const std::string& reason);
std::string standardsNotSavedMessage(const std::string& path, const std::string& reason);

} // namespace curve
