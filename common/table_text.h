#pragma once
// A computed table as the user copies it: headings (with their units) and
// rows of display texts, written as tab-separated text and as an HTML table,
// so that it pastes into a spreadsheet in columns.
#include <string>
#include <vector>

namespace curve {

struct TableText {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};

// One line per row, the headings first; cells separated by a tab, lines ended
// by CR LF.  A tab or line break inside a cell becomes a blank, and the blanks
// that pad a cell on screen are dropped.
std::string tableTsv(const TableText& table);

// A whole HTML document holding the table, headings in <th>, cells escaped.
std::string tableHtml(const TableText& table);

} // namespace curve
