#pragma once
// The engineer's report of a calculation: a document an engineer reads, prints
// and hands over, beside the report file "OUTPUT" (which it never replaces).
// It is built from a calculation's own input and result records
// (calculator_reports.h), never from report or screen texts, and every figure
// in it is the text the calculator's screen shows for it.  The screen layer
// renders it to PDF (report_pdf.h); engineerReportHtml writes it as HTML for
// pasting into a word processor.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/plot.h"

namespace curve {

// Who made the report, with what, when and of which curve.
struct ReportTitleBlock {
    std::string program;    // the program's name
    std::string version;    // its version
    std::string calculator; // the calculator that made the figures
    std::string curveName;  // as the user named the curve
    std::string dateTime;   // local date and time of the export, "yyyy-mm-dd hh:mm"
    std::string user;       // the user logged in
};

// One line of a section: "RADIUS   600   m".
struct ReportItem {
    std::string name;
    std::string value; // the screen's text, without surrounding blanks
    std::string unit;  // empty for a count, a word or a choice
};

struct ReportSection {
    std::string heading;
    std::vector<ReportItem> items;
};

enum class CellAlign { Left, Right };

struct ReportColumn {
    std::string heading;
    std::string unit; // shown under the heading; empty for none
    CellAlign align = CellAlign::Right;
};

// A table of rows of cell texts, one per column.
struct ReportTable {
    std::string heading;
    std::vector<ReportColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

struct EngineerReport {
    ReportTitleBlock title;
    std::vector<ReportSection> sections; // inputs, limits, results, in reading order
    std::string plotHeading;
    std::optional<Plot> plot;
    std::optional<ReportTable> table;
};

// The title block as name/value lines, in the order they are printed.
std::vector<ReportItem> titleItems(const ReportTitleBlock& title);

// The heading line of the title block: "<program> <version>: <calculator>".
std::string reportHeading(const ReportTitleBlock& title);

// Whether a value is a figure (right-aligned in its column) rather than a word
// or a name: it starts with a digit, a sign or a point.
bool isFigureText(std::string_view text);

// The page footer: "page 3 of 12".
std::string pageNumberText(int page, int pages);

// The widest text of each column, heading and unit included, in characters;
// a renderer sizes the columns from it.
std::vector<std::size_t> columnWidths(const ReportTable& table);

// The report as one HTML document (UTF-8): title block, sections and table as
// HTML tables, the table's header marked as one that repeats on every printed
// page.  `plotImage` is the plot as an image for an <img> element (a data
// address such as "data:image/png;base64,..."), or empty for no plot.
std::string engineerReportHtml(const EngineerReport& report, std::string_view plotImage);

// Base64 of `bytes` (for a data address).
std::string base64(std::string_view bytes);

} // namespace curve
