/*
 * Renders an EngineerReport as one HTML page. The page holds a heading, the title block and each
 * section as three-column item tables, the plot as an image when one is given, and the station
 * table with its header row in a thead. Every cell's text is escaped, with each blank written as a
 * non-breaking space, and columns get fixed pixel widths from their longest text counted in
 * characters. Small helpers shared with other renderers give the heading, the page-number text,
 * the table's column widths and base64 for embedding bytes.
 */
#include "engineer_report/engineer_report.h"

#include <algorithm>

#include "common/markup_text.h"

namespace curve {

namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
std::size_t characters(std::string_view text) {
    // Counts every byte that is not a continuation byte (10xxxxxx). For example, "café" is 5 bytes
    // and 4 characters.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void appendEscaped(std::string& out, std::string_view text) {
    appendMarkupText(out, text);
}

// Runs of blanks in a figure or name ("0 deg   00 min") would collapse in
// HTML, and a word processor would break the text at them: every blank is
// kept and none breaks the line.
void appendCellText(std::string& out, std::string_view text) {
    for (const char c : text) {
        // Each blank becomes &nbsp;. Every other byte is escaped on its own.
        if (c == ' ') {
            out += "&nbsp;";
            continue;
        }
        const char one[1] = {c};
        appendEscaped(out, std::string_view(one, 1));
    }
}

// Word processors read the old alignment attributes more reliably than style
// sheets, so a cell carries both.
const char* cellAttributes(CellAlign align) {
    // Every cell also gets nowrap, so a figure is never broken across lines.
    return align == CellAlign::Right ? " align=\"right\" nowrap" : " align=\"left\" nowrap";
}

// A column's width in pixels for `characters` characters: word processors
// size table columns badly on their own and then break figures apart.
std::string pixelWidth(std::size_t characters) {
    // 9 pixels a character plus 20. For example, 10 characters give 110 and an empty column gives
    // 20.
    return std::to_string(characters * 9 + 20);
}

// Name, value and unit in columns; figures right-aligned, words (and the
// title block) left-aligned.
void appendItems(std::string& out, const std::vector<ReportItem>& items, bool titleBlock) {
    std::size_t widths[3] = {0, 0, 0};
    // The widths cover all items, so every row lines up. They are written only on the first row,
    // which sets the column widths for the table.
    for (const ReportItem& item : items) {
        widths[0] = std::max(widths[0], characters(item.name));
        widths[1] = std::max(widths[1], characters(item.value));
        widths[2] = std::max(widths[2], characters(item.unit));
    }
    out += "<table class=\"items\" cellspacing=\"0\" cellpadding=\"2\">\n";
    bool first = true;
    for (const ReportItem& item : items) {
        // A value starting with a digit, sign or point is right-aligned, except in the title
        // block. For example, "-0.5" goes right and "Unrestricted" goes left.
        const CellAlign valueAlign =
            !titleBlock && isFigureText(item.value) ? CellAlign::Right : CellAlign::Left;
        // ReportColumn is used only as a holder for one cell: its heading is the cell's text.
        const ReportColumn columns[3] = {{item.name, "", CellAlign::Left},
                                         {item.value, "", valueAlign},
                                         {item.unit, "", CellAlign::Left}};
        out += "<tr>";
        for (std::size_t c = 0; c < 3; ++c) {
            out += "<td";
            out += cellAttributes(columns[c].align);
            if (first) {
                out += " width=\"";
                out += pixelWidth(widths[c]);
                out += "\"";
            }
            // Only the value column is set in bold.
            out += c == 1 ? "><b>" : ">";
            appendCellText(out, columns[c].heading);
            out += c == 1 ? "</b></td>" : "</td>";
        }
        out += "</tr>\n";
        first = false;
    }
    out += "</table>\n";
}

} // namespace

std::vector<ReportItem> titleItems(const ReportTitleBlock& title) {
    return {
        {"Program", title.program + " " + title.version, ""},
        {"Calculator", title.calculator, ""},
        {"Curve", title.curveName, ""},
        {"Date and time", title.dateTime, ""},
        {"User", title.user, ""},
    };
}

bool isFigureText(std::string_view text) {
    // Only the first character is checked. For example, "0 deg 00 min" counts as a figure, and an
    // empty text does not.
    return !text.empty() &&
           std::string_view("0123456789+-.").find(text.front()) != std::string_view::npos;
}

std::string reportHeading(const ReportTitleBlock& title) {
    return title.program + " " + title.version + ": " + title.calculator;
}

std::string pageNumberText(int page, int pages) {
    return "page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::vector<std::size_t> columnWidths(const ReportTable& table) {
    // Each width starts as the longer of the heading and the unit. Cells beyond the column count
    // are ignored.
    std::vector<std::size_t> widths(table.columns.size(), 0);
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        widths[c] =
            std::max(characters(table.columns[c].heading), characters(table.columns[c].unit));
    for (const std::vector<std::string>& row : table.rows)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], characters(row[c]));
    return widths;
}

std::string engineerReportHtml(const EngineerReport& report, std::string_view plotImage) {
    std::string out;
    std::size_t cells = 0;
    if (report.table)
        cells = report.table->rows.size() * report.table->columns.size();
    // A rough size estimate of 40 bytes per table cell plus 4000 for the rest, so building a large
    // table does not keep reallocating.
    out.reserve(4000 + cells * 40);
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(out, reportHeading(report.title));
    out += "</title>\n<style>\n"
           "body { font-family: sans-serif; font-size: 10pt; }\n"
           "table { border-collapse: collapse; }\n"
           "td, th { padding: 1pt 6pt; vertical-align: top; }\n"
           "table.items td.name { text-align: left; }\n"
           "table.items td.value { text-align: right; }\n"
           "table.items td.unit { text-align: left; }\n"
           "table.stations { font-family: monospace; }\n"
           "table.stations th { border-bottom: 1px solid black; }\n"
           "table.stations thead { display: table-header-group; }\n"
           "td, th { white-space: nowrap; }\n"
           "</style>\n</head>\n<body>\n<h1>";
    appendEscaped(out, reportHeading(report.title));
    out += "</h1>\n";
    appendItems(out, titleItems(report.title), true);
    for (const ReportSection& section : report.sections) {
        out += "<h2>";
        appendEscaped(out, section.heading);
        out += "</h2>\n";
        appendItems(out, section.items, false);
    }
    // The plot appears only when the report has a plot and the caller passed a non-empty image
    // source. That source is escaped into the src attribute.
    if (report.plot && !plotImage.empty()) {
        out += "<h2>";
        appendEscaped(out, report.plotHeading);
        out += "</h2>\n<p><img alt=\"";
        appendEscaped(out, report.plotHeading);
        out += "\" src=\"";
        appendEscaped(out, plotImage);
        out += "\" width=\"720\"></p>\n";
    }
    if (report.table) {
        const ReportTable& table = *report.table;
        out += "<h2>";
        appendEscaped(out, table.heading);
        const std::vector<std::size_t> widths = columnWidths(table);
        // The header row sits in a thead, and the style sheet's table-header-group lets printed
        // pages repeat it.
        out += "</h2>\n<table class=\"stations\" cellspacing=\"0\" cellpadding=\"2\">\n"
               "<thead>\n<tr>";
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            out += "<th";
            out += cellAttributes(table.columns[c].align);
            out += " width=\"";
            out += pixelWidth(widths[c]);
            out += "\">";
            appendCellText(out, table.columns[c].heading);
            if (!table.columns[c].unit.empty()) {
                out += "<br>";
                appendCellText(out, table.columns[c].unit);
            }
            out += "</th>";
        }
        out += "</tr>\n</thead>\n<tbody>\n";
        for (const std::vector<std::string>& row : table.rows) {
            out += "<tr>";
            // A row with fewer cells than columns gets empty cells. Cells beyond the columns are
            // not written.
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                out += "<td";
                out += cellAttributes(table.columns[c].align);
                out += "><tt>";
                if (c < row.size())
                    appendCellText(out, row[c]);
                out += "</tt></td>";
            }
            out += "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

std::string base64(std::string_view bytes) {
    // Standard base64: each 3 bytes become 4 digits. A final single byte gives 2 digits and "==",
    // and a final two bytes give 3 digits and "=". For example, "M" becomes "TQ==".
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // This is the exact output length, since a partial group still takes 4 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Only whole groups of three are taken here. The one or two bytes left over are handled after
    // the loop.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace curve
