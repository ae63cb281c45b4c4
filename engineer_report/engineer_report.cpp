#include "engineer_report/engineer_report.h"

#include <algorithm>

namespace curve {

namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// Runs of blanks in a figure or name (" Unrestricted ", "0 deg   00 min")
// would collapse in HTML: keep every blank after the first of a run.
void appendCellText(std::string& out, std::string_view text) {
    bool afterBlank = false;
    for (const char c : text) {
        if (c == ' ' && afterBlank) {
            out += "&nbsp;";
            continue;
        }
        afterBlank = c == ' ';
        const char one[1] = {c};
        appendEscaped(out, std::string_view(one, 1));
    }
}

void appendItems(std::string& out, const std::vector<ReportItem>& items) {
    out += "<table class=\"items\">\n";
    for (const ReportItem& item : items) {
        out += "<tr><td class=\"name\">";
        appendCellText(out, item.name);
        out += "</td><td class=\"value\">";
        appendCellText(out, item.value);
        out += "</td><td class=\"unit\">";
        appendCellText(out, item.unit);
        out += "</td></tr>\n";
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

std::string reportHeading(const ReportTitleBlock& title) {
    return title.program + " " + title.version + ": " + title.calculator;
}

std::string pageNumberText(int page, int pages) {
    return "page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::vector<std::size_t> columnWidths(const ReportTable& table) {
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
    out.reserve(4000 + cells * 40);
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(out, reportHeading(report.title));
    out += "</title>\n<style>\n"
           "body { font-family: sans-serif; font-size: 10pt; }\n"
           "table { border-collapse: collapse; }\n"
           "td, th { padding: 1pt 6pt; vertical-align: top; }\n"
           "table.items td.name { text-align: left; }\n"
           "table.items td.value { text-align: right; font-weight: bold; }\n"
           "table.items td.unit { text-align: left; }\n"
           "table.stations { font-family: monospace; }\n"
           "table.stations th { border-bottom: 1px solid black; }\n"
           "table.stations thead { display: table-header-group; }\n"
           "td.right, th.right { text-align: right; }\n"
           "td.left, th.left { text-align: left; }\n"
           "</style>\n</head>\n<body>\n<h1>";
    appendEscaped(out, reportHeading(report.title));
    out += "</h1>\n";
    appendItems(out, titleItems(report.title));
    for (const ReportSection& section : report.sections) {
        out += "<h2>";
        appendEscaped(out, section.heading);
        out += "</h2>\n";
        appendItems(out, section.items);
    }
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
        out += "</h2>\n<table class=\"stations\">\n<thead>\n<tr>";
        auto alignClass = [&](std::size_t c) {
            return table.columns[c].align == CellAlign::Right ? "right" : "left";
        };
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            out += "<th class=\"";
            out += alignClass(c);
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
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                out += "<td class=\"";
                out += alignClass(c);
                out += "\">";
                if (c < row.size())
                    appendCellText(out, row[c]);
                out += "</td>";
            }
            out += "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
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
