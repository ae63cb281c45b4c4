/*
 * Checks the two table renderings: the tab-separated form trims each cell, turns tabs and line
 * breaks inside a cell into spaces and ends every row with CR LF, while the HTML form escapes
 * markup characters in headings and cells alike.
 */
#include <gtest/gtest.h>

#include "common/table_text.h"

namespace curve {
namespace {

TEST(TableText, TabSeparatedWithHeadingsAndNoPadding) {
    const TableText table{
        {"S.NO", "CHAINAGE (m)", "ANGLE"},
        {{"     1", "  1005.0 ", "0 deg   00 min   46.30 sec"}, {"2", "a\tb\nc", ""}}};
    EXPECT_EQ(tableTsv(table), "S.NO\tCHAINAGE (m)\tANGLE\r\n"
                               "1\t1005.0\t0 deg   00 min   46.30 sec\r\n"
                               "2\ta b c\t\r\n");
}

TEST(TableText, HtmlEscapesEveryCell) {
    const TableText table{{"Load (t)"}, {{"<b>&\"x\""}}};
    const std::string html = tableHtml(table);
    EXPECT_NE(html.find("<tr><th>Load (t)</th></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td>&lt;b&gt;&amp;&quot;x&quot;</td></tr>"), std::string::npos)
        << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

} // namespace
} // namespace curve
