/*
 * Turns a TableText into the two clipboard forms, tab-separated lines and an HTML document. Both
 * forms first pass every cell through trimBlanks, then make it harmless for its format: the TSV
 * path turns tabs and line breaks into blanks so a cell cannot split a row or column, and the HTML
 * path escapes markup characters. In both forms the headings come first, as the first TSV line or
 * as a row of <th>.
 */
#include "common/table_text.h"

#include "common/number_text.h"

namespace curve {

namespace {

// Replaces rather than quotes, so "a\tb" becomes "a b" and the columns stay under their headings.
std::string tsvCell(const std::string& text) {
    std::string cell(trimBlanks(text));
    for (char& c : cell)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return cell;
}

// Each character is looked at once, so the & of an escape is never escaped again: "a<b & c" gives
// "a&lt;b &amp; c".
std::string htmlCell(const std::string& text) {
    std::string cell;
    for (const char c : trimBlanks(text)) {
        switch (c) {
        case '&':
            cell += "&amp;";
            break;
        case '<':
            cell += "&lt;";
            break;
        case '>':
            cell += "&gt;";
            break;
        case '"':
            cell += "&quot;";
            break;
        default:
            cell += c;
        }
    }
    return cell;
}

void appendTsvLine(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += '\t';
        out += tsvCell(cells[i]);
    }
    // Every line ends with CR LF, the last one too, so a table with no headings and no rows still
    // gives "\r\n".
    out += "\r\n";
}

} // namespace

std::string tableTsv(const TableText& table) {
    std::string out;
    appendTsvLine(out, table.headings);
    for (const auto& row : table.rows)
        appendTsvLine(out, row);
    return out;
}

std::string tableHtml(const TableText& table) {
    // The charset is declared so that a program pasting the HTML reads any non-ASCII bytes in the
    // cells as UTF-8.
    std::string out = "<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">\n<tr>";
    for (const std::string& heading : table.headings)
        out += "<th>" + htmlCell(heading) + "</th>";
    out += "</tr>\n";
    for (const auto& row : table.rows) {
        out += "<tr>";
        // Rows are written as they come; a row shorter or longer than the headings is neither
        // padded nor cut.
        for (const std::string& cell : row)
            out += "<td>" + htmlCell(cell) + "</td>";
        out += "</tr>\n";
    }
    out += "</table></body></html>\n";
    return out;
}

} // namespace curve
