/*
 * Splits CSV text into rows of field strings in one pass, driven by a quoted-state flag. Quotes
 * toggle the state, commas end a field, and CR, LF or CR LF end a row. A count of line breaks,
 * including those inside quotes, lets an unclosed quote be reported by the line it opened on.
 */
#include "exchange/csv_reader.h"

#include "common/errors.h"

namespace curve::exchange {

std::vector<std::vector<std::string>> readCsv(std::string_view text) {
    // A leading three-byte marker is dropped so it never joins the first field.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int quoteLine = 0;
    auto endRow = [&] {
        row.push_back(std::move(field));
        field.clear();
        // A line with no characters is skipped, but a line holding only "" or a comma is kept as a
        // row of empty fields.
        const bool blank = row.size() == 1 && row.front().empty() && !fieldStarted;
        if (!blank) {
            rows.push_back(std::move(row));
        }
        row.clear();
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') {
                    ++line;
                }
                field.push_back(c);
            }
            continue;
        }
        switch (c) {
        // A quote opens a quoted run anywhere in a field, so ab"c,d"e reads as the single field
        // abc,de.
        case '"':
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
            break;
        case ',':
            row.push_back(std::move(field));
            field.clear();
            fieldStarted = true;
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            [[fallthrough]];
        case '\n':
            ++line;
            endRow();
            break;
        default:
            field.push_back(c);
            fieldStarted = true;
        }
    }
    if (quoted) {
        throw CalculationError("line " + std::to_string(quoteLine) +
                               ": a quoted field is not closed");
    }
    // Keeps a final row that has no line break after it.
    if (fieldStarted || !row.empty() || !field.empty()) {
        endRow();
    }
    return rows;
}

} // namespace curve::exchange
