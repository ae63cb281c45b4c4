/*
 * Writes and reads the standards file by walking one fixed layout, so that writing and reading
 * always agree on the order of fields. The layout is the broad-gauge block, then the metre-gauge
 * block, then the vertical-curve lines. boxText links each value field of the layout to its member
 * of RouteStandards. Writing refuses any value that holds a double quote, then turns each line's
 * fields into one record. Reading takes fields one after another from a FieldReader, passes over
 * labels unchecked, and fills each value box. It also keeps the first value that is not a number,
 * with its line. The rest builds the editor's messages, naming a box by its heading and gauge
 * column.
 */
#include "standards/standards_file.h"

#include <vector>

#include "common/errors.h"
#include "common/number_text.h"
#include "common/quoted_record.h"
#include "common/report_file.h"

namespace curve {

namespace {

// One line of the file: its fixed texts and, between them, the value boxes.
// A field is either a fixed text or a value box.
struct Field {
    // Used only when box is 0; a value field leaves it empty.
    std::string_view fixed;
    int box = 0; // 0 for a fixed text
    // The gauge column, 0 for BG and 1 for MG; -1 for Text14..Text16, which belong to neither
    // column.
    int index = -1;
};

using Line = std::vector<Field>;

Field label(std::string_view text) {
    return {text, 0, -1};
}
Field value(int box, int index = -1) {
    return {{}, box, index};
}

// The layout of one gauge's block; the labels differ between the gauges (and
// carry the file's own spellings, which files already saved rely on).
std::vector<Line> gaugeBlock(int i) {
    // Block 0 is BG and block 1 is MG. Every value field of the block carries i as its index, so
    // one layout serves both columns of each GaugeColumn.
    const bool bg = i == 0;
    // The boxes stand in editor order within a line, not in box-number order: Text7 and Text8 come
    // before Text4. Text6 never appears. The 17 lines hold 31 fields, 12 of them values; two
    // blocks plus the four vertical-curve lines give 38 lines, 69 fields and 27 values, matching
    // the constants in the header.
    return {
        {label(bg ? "BG" : "MG")},
        {label("DYNAMIE GAUGE"), value(1, i)},
        {label("Max CANT DEFICIENCY")},
        {label(bg ? "PRESTINA" : "MAIN LINE"), value(2, i), label(bg ? "A,B,C," : "OTHERS"),
         value(3, i)},
        {label("MAX CANT EXCESS")},
        {label("ALL LINE"), value(5, i)},
        {label("Max CANT ")},
        {label(bg ? "A,B,C" : "ALL LINE"), value(7, i), label(bg ? "D,E" : "WITH CE APPROVAL"),
         value(8, i)},
        {label("MAX CANT GRADIENT")},
        {label("NORMAL 1 IM"), value(4, i)},
        {label("CE 1 IM"), value(9, i)},
        {label("RATE OF CHANGE OF GRADIENT")},
        {label("DESIRABLE"), value(10, i)},
        {label("MAXIMUN"), value(11, i)},
        {label(bg ? "RATE OF CHANGE OF CANT GRADIENT" : "RATE OF CHANGE OF CANTGRADIENT")},
        {label("DESIRABLE"), value(12, i)},
        {label("MAXIMUN"), value(13, i)},
    };
}

const std::vector<Line>& fileLayout() {
    // Built once on first use and shared by the writer, the reader and firstValueWithQuote.
    static const std::vector<Line> layout = [] {
        std::vector<Line> lines = gaugeBlock(0);
        for (Line& line : gaugeBlock(1)) {
            lines.push_back(std::move(line));
        }
        lines.push_back({label("VERTICAL CURVE")});
        // No index: these three boxes are single strings, and boxOf leaves their index empty.
        lines.push_back({label("ROUTE-A"), value(14)});
        lines.push_back({label("ROUTE-B"), value(15)});
        lines.push_back({label("ROUTE-C A ND OTHERS AND FOR MG"), value(16)});
        return lines;
    }();
    return layout;
}

// A template so that one switch serves the writer and quote check (const table, read-only result)
// and the reader (mutable table, assignable result). Boxes 1..13 need index 0 or 1; for boxes
// 14..16 the index is never used, so its -1 does no harm.
template <class Table> auto& boxText(Table& table, int box, int index) {
    const auto i = static_cast<std::size_t>(index);
    switch (box) {
    case 1:
        return table.dynamicGauge[i];
    case 2:
        return table.maxCantDeficiencyMain[i];
    case 3:
        return table.maxCantDeficiencyOther[i];
    case 4:
        return table.cantGradientNormal[i];
    case 5:
        return table.maxCantExcess[i];
    case 7:
        return table.maxCant[i];
    case 8:
        return table.maxCantSpecial[i];
    case 9:
        return table.cantGradientApproved[i];
    case 10:
        return table.cantRateDesirable[i];
    case 11:
        return table.cantRateMaximum[i];
    case 12:
        return table.deficiencyRateDesirable[i];
    case 13:
        return table.deficiencyRateMaximum[i];
    case 14:
        return table.verticalRadiusA;
    case 15:
        return table.verticalRadiusB;
    default:
        // Reached for box 16, the last box of the layout; the layout holds no other number that
        // could reach it.
        return table.verticalRadiusOthers;
    }
}

StandardsBox boxOf(const Field& field) {
    StandardsBox b;
    b.box = field.box;
    // A negative index becomes an empty optional, so name() gives "Text14" rather than
    // "Text14(-1)".
    if (field.index >= 0) {
        b.index = field.index;
    }
    return b;
}

} // namespace

std::string StandardsBox::name() const {
    std::string text = "Text";
    text += std::to_string(box);
    // Only the gauge columns print an index, e.g. box 3 index 1 gives "Text3(1)".
    if (index) {
        text += '(';
        text += std::to_string(*index);
        text += ')';
    }
    return text;
}

std::optional<StandardsBox> firstValueWithQuote(const RouteStandards& table) {
    // Searches in file order, so when several values hold quotes the box reported is the first one
    // the file would carry.
    for (const Line& line : fileLayout()) {
        for (const Field& field : line) {
            if (field.box != 0 &&
                boxText(table, field.box, field.index).find('"') != std::string::npos) {
                return boxOf(field);
            }
        }
    }
    return std::nullopt;
}

std::string writeStandardsFile(const RouteStandards& table) {
    // The check runs before any bytes are built, so a refused table yields no output at all.
    if (auto bad = firstValueWithQuote(table)) {
        throw CalculationError("standards value " + bad->name() + " holds a double quote");
    }
    std::string bytes;
    for (const Line& line : fileLayout()) {
        std::vector<std::string> fields;
        for (const Field& field : line) {
            // A label is written exactly as the layout spells it, and a value exactly as its box
            // holds it, including empty or blank text.
            fields.emplace_back(field.box == 0 ? std::string(field.fixed)
                                               : boxText(table, field.box, field.index));
        }
        bytes += quotedRecord(fields);
    }
    return bytes;
}

StandardsReadResult readStandardsFile(std::string_view data, RouteStandards& table) {
    StandardsReadResult result;
    FieldReader reader(data);
    // The line of the next field: line ends counted up to where its reading
    // starts (blanks before a field never hold one).
    int lineNumber = 1;
    std::size_t counted = 0;
    // counted and lineNumber persist between calls, so the whole scan over the data is linear;
    // positions must only grow, as the reader's do. A lone CR counts as a line end, but in CR LF
    // only the LF counts. For "a\r\nb" at position 3: the CR is followed by LF and is not counted,
    // the LF is counted, so the line is 2.
    auto lineAt = [&](std::size_t position) {
        for (; counted < position; ++counted) {
            const char c = data[counted];
            if (c == '\n' ||
                (c == '\r' && (counted + 1 >= data.size() || data[counted + 1] != '\n')))
                ++lineNumber;
        }
        return lineNumber;
    };
    for (const Line& line : fileLayout()) {
        for (const Field& field : line) {
            // The line is taken before next() moves the reader, so a problem is reported on the
            // line where the field starts.
            const int fieldLine = lineAt(reader.position());
            std::optional<std::string> text = reader.next();
            if (!text) {
                // Stops at the first missing field; fieldsRead and valuesRead then tell the caller
                // how far it got, e.g. 3 values for a file cut after its fourth line.
                return result;
            }
            ++result.fieldsRead;
            if (field.box != 0) {
                // Only the first bad value is kept. Empty and blank-only values pass because the
                // writer saves empty boxes as they are.
                if (!result.firstNonNumber && !trimBlanks(*text).empty() && !isNumeric(*text)) {
                    result.firstNonNumber = StandardsValueProblem{fieldLine, boxOf(field), *text};
                }
                // The value is stored even when it is not a number; refusing the file is left to
                // the caller.
                boxText(table, field.box, field.index) = std::move(*text);
                ++result.valuesRead;
            }
        }
    }
    return result;
}

std::string describeStandardsBox(const StandardsBox& box) {
    struct Place {
        int box;
        const char* heading;
        const char* labels[2]; // broad-gauge and metre-gauge column
    };
    static const Place places[] = {
        {1, "DYNAMIC GAUGE", {"", ""}},
        {2, "MAX CANT DEFICIENCY", {"PRESTINA", "MAIN LINE"}},
        {3, "MAX CANT DEFICIENCY", {"A,B,C", "OTHERS"}},
        {4, "MAX CANT GRADIENT", {"NORMAL", "NORMAL"}},
        {5, "MAX CANT EXCESS", {"ALL LINE", "ALL LINE"}},
        {7, "MAX CANT", {"A,B,C", "ALL LINE"}},
        {8, "MAX CANT", {"D and E", "WITH  CE APPROVAL"}},
        {9, "MAX CANT GRADIENT", {"CE", "CE"}},
        {10, "RATE OF CHANGE OF CANT", {"DESIRABLE", "DESIRABLE"}},
        {11, "RATE OF CHANGE OF CANT", {"MAXIMUM", "MAXIMUM"}},
        {12, "RATE OF CHANGE OF CANT DEFICIENCY", {"DESIRABLE", "DESIRABLE"}},
        {13, "RATE OF CHANGE OF CANT DEFICIENCY", {"MAXIMUM", "MAXIMUM"}},
        {14, "VERTICAL CURVE", {"A - ROUTE", "A - ROUTE"}},
        {15, "VERTICAL CURVE", {"B - ROUTE", "B - ROUTE"}},
        {16, "VERTICAL CURVE", {"C,D,E AND MG ROUTE", "C,D,E AND MG ROUTE"}},
    };
    // An unindexed box uses column 0; for Text14..Text16 both labels are the same, and no "(BG)"
    // or "(MG)" is added.
    const int column = box.index.value_or(0);
    for (const Place& place : places) {
        // An unknown box number or a column outside 0..1 falls through to the plain box name.
        if (place.box != box.box || column < 0 || column > 1)
            continue;
        std::string text = place.heading;
        // The dynamic gauge has no label, so Text1(0) reads "DYNAMIC GAUGE (BG)", while Text14
        // reads "VERTICAL CURVE, A - ROUTE".
        if (const char* label = place.labels[column]; *label)
            text += std::string(", ") + label;
        if (box.index)
            text += column == 0 ? " (BG)" : " (MG)";
        return text;
    }
    return box.name();
}

namespace {

// A value as a message quotes it: control characters (a binary file's) as
// "?", and no longer than a box shows.
std::string quotedForMessage(std::string_view text) {
    constexpr std::size_t kShown = 24;
    std::string shown;
    // For a 30-character value, the first 24 characters are shown, then "...". Bytes from 0x80
    // upward pass unchanged; only control bytes and DEL become '?'.
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        shown += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (text.size() > kShown)
        shown += "...";
    return "\"" + shown + "\"";
}

} // namespace

std::string standardsNotNumberMessage(const std::string& path,
                                      const StandardsValueProblem& problem) {
    return "The file " + path + " was not loaded: line " + std::to_string(problem.line) +
           " holds " + quotedForMessage(problem.text) + " where the value of " +
           describeStandardsBox(problem.box) +
           " should stand, and that is not a number. The standards keep their values.";
}

std::string standardsShortFileMessage(const std::string& path, int valuesRead) {
    // The total is the file's 27 values, not its 69 fields, so the count matches valuesRead.
    return "The file " + path + " held only " + std::to_string(valuesRead) + " of the " +
           std::to_string(kStandardsFileValues) +
           " standards values. Those were loaded; the other boxes keep their values.";
}

std::string standardsNotReadMessage(const std::string& path, const std::string& reason) {
    return "The file " + path + " could not be read: " + reasonText(reason) +
           ". The standards keep their values.";
}

std::string standardsNotSavedMessage(const std::string& path, const std::string& reason) {
    return "The standards could not be saved to " + path + ": " + reasonText(reason) +
           ". A file of that name is left as it was.";
}

std::string quoteRefusalMessage(const StandardsBox& box) {
    return "The value of " + describeStandardsBox(box) +
           " holds a double quote (\"), which the standards file cannot carry. Remove it and "
           "save again.";
}

} // namespace curve
