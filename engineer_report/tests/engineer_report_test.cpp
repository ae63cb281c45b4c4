/*
 * Builds each calculator's engineer report from worked-example inputs and checks its items by
 * "section/name" text, its table rows and whether it has a plot. It also checks the title-block
 * texts, the column widths, HTML escaping and base64. Most tests run the calculation first and
 * pass its result to the report builder, so each report is checked against the same result the
 * screen would show. expectItems looks up only the names it is given, so extra items in a report
 * never fail a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engineer_report/calculator_reports.h"
#include "engineer_report/engineer_report.h"

namespace curve {
namespace {

// The ten limit texts, in the order TrackLimitTexts takes them, shared by the speed and
// minimum-radius examples.
const TrackLimitTexts kBroadGauge{"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"};

// The title block used by every test: the curve name "T-1" is third and the user "engineer" last,
// which TitleAndPageTexts reads back through titleItems.
ReportTitleBlock title() {
    return {"curve", "1.0", "", "T-1", "2026-12-13 08:41", "engineer"};
}

// Every item of every section by name ("Results/Cant" -> "165 mm").
std::map<std::string, std::string> itemsOf(const EngineerReport& report) {
    std::map<std::string, std::string> items;
    for (const ReportSection& section : report.sections)
        for (const ReportItem& item : section.items)
            items[section.heading + "/" + item.name] =
                item.unit.empty() ? item.value : item.value + " " + item.unit;
    return items;
}

// Checks only the names listed in `expected`, so a report may have more items than a test names.
void expectItems(const EngineerReport& report, const std::map<std::string, std::string>& expected) {
    const std::map<std::string, std::string> items = itemsOf(report);
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        // In gtest a fatal assertion inside a helper returns only from the helper, so a missing
        // name is reported and the at() below is not reached.
        ASSERT_TRUE(items.count(name));
        EXPECT_EQ(items.at(name), text);
    }
}

TEST(EngineerReport, SpeedWorkedExamples) {
    CurveSpeedInput input{"120", "65", "600", "15", "165", kBroadGauge};
    const EngineerReport report =
        speedEngineerReport(title(), {GaugeChoice::BG, "A"}, input, calculateCurveSpeed(input));
    EXPECT_EQ(report.title.calculator, "Speed on horizontal curves");
    EXPECT_EQ(report.title.curveName, "T-1");
    expectItems(report, {{"Inputs/Sectional speed", "Unrestricted km/h"},
                         {"Inputs/Radius", "600 m"},
                         {"Options/Route", "A"},
                         {"Constants/Cant gradient, limiting, 1 in", "360"},
                         {"Results/Maximum permissible speed", "102 km/h"},
                         {"Results/Cant", "165 mm"},
                         {"Results/Transition length, desirable", "134 m"},
                         {"Results/Transition length, minimum", "85 m"},
                         {"Results/Cant deficiency", "75 mm"},
                         {"Results/Cant excess", "NONE"}});
    // The speed report has neither a table nor a plot.
    EXPECT_FALSE(report.table);
    EXPECT_FALSE(report.plot);

    // Radius unknown: the radius is no input, the minimum radius a result.
    input.radiusKnown = false;
    input.sectionalSpeedUnrestricted = false;
    // The spaces are trimmed before the value is shown, giving "100 km/h".
    input.sectionalSpeed = " 100 ";
    const EngineerReport search =
        speedEngineerReport(title(), {GaugeChoice::BG, "A"}, input, calculateCurveSpeed(input));
    const auto items = itemsOf(search);
    EXPECT_EQ(items.count("Inputs/Radius"), 0u);
    EXPECT_EQ(items.at("Inputs/Sectional speed"), "100 km/h");
    ASSERT_TRUE(items.count("Results/Minimum radius"));
    // Compared against the text formatter's own output, not a fixed number, so this case follows
    // curveSpeedTexts.
    EXPECT_EQ(items.at("Results/Minimum radius"),
              curveSpeedTexts(calculateCurveSpeed(input)).minimumRadius + " m");
}

TEST(EngineerReport, MinimumRadiusWorkedExample) {
    const MinimumRadiusInput input{"130", "65", kBroadGauge};
    const EngineerReport report = minimumRadiusEngineerReport(title(), {GaugeChoice::BG, "A"},
                                                              input, calculateMinimumRadius(input));
    expectItems(report, {{"Inputs/Maximum permissible speed", "130 km/h"},
                         {"Inputs/Goods train speed (min)", "65 km/h"},
                         {"Results/Minimum radius", "1163 m"},
                         {"Results/Cant", "125 mm"},
                         {"Results/Transition length, desirable", "129 m"},
                         {"Results/Transition length, minimum", "82 m"},
                         {"Results/Cant deficiency", "75 mm"}});
}

TEST(EngineerReport, WeightedSpeedWorkedExample) {
    TrainTable trains;
    trains.addRow("Express", "10", "1000", "100");
    trains.addRow("Goods Train", "20", "4000", "50");
    const WeightedSpeedResult result = trains.compute(600.0, "1750");
    const EngineerReport report =
        weightedSpeedEngineerReport(title(), trains.rows(), {"600.", "1750", "76.47"}, result);
    expectItems(report, {{"Results/Weighted speed", "57.74 km/h"},
                         {"Results/Equilibrium cant", "76.47 mm"},
                         {"Results/Maximum speed", "100. km/h"},
                         {"Results/Minimum speed", "50. km/h"},
                         {"Inputs/Radius", "600. m"}});
    ASSERT_TRUE(report.table);
    const std::vector<std::vector<std::string>> rows = {{"Express", "10", "1000", "100"},
                                                        {"Goods Train", "20", "4000", "50"}};
    EXPECT_EQ(report.table->rows, rows);
    // The train-name column is left aligned, unlike the numeric columns.
    EXPECT_EQ(report.table->columns[0].align, CellAlign::Left);
}

TEST(EngineerReport, VerticalCurveInitialInputs) {
    const VerticalCurveInput input{"100", "200", "1000", "100", "4000", "20", "A", true};
    const VerticalCurveTable table = verticalCurveTable(input);
    const EngineerReport report =
        verticalCurveEngineerReport(title(), GaugeChoice::BG, input, table);
    expectItems(report, {{"Results/Length of curve", "60. m"},
                         {"Results/Vertical curve required (4 mm per metre rule)", "YES"},
                         {"Inputs/Radius", "4000 m"},
                         {"Inputs/Chain interval", "20 m"}});
    ASSERT_TRUE(report.table);
    // Five stations from chainage 970.0 to 1030.0, with the length from the start growing to
    // 59.999.
    const std::vector<std::vector<std::string>> rows = {{"1", "970.0", "0.000", "99.700"},
                                                        {"2", "980.0", "10.000", "99.788"},
                                                        {"3", "1000.0", "30.000", "99.888"},
                                                        {"4", "1020.0", "50.000", "99.887"},
                                                        {"5", "1030.0", "59.999", "99.850"}};
    EXPECT_EQ(report.table->rows, rows);
    // The screen's list shows the same texts, only spaced its own way.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string line = verticalCurveListLine(table.stations[i]);
        std::size_t at = 0;
        for (const std::string& cell : rows[i]) {
            at = line.find(cell, at);
            ASSERT_NE(at, std::string::npos) << line;
            at += cell.size();
        }
    }
    // The vertical-curve report carries a plot.
    EXPECT_TRUE(report.plot);
}

TEST(EngineerReport, TransitionInitialInputs) {
    // Default boxes: the curve is placed by the chainage of its start, 100 m.
    const TransitionBoxes boxes;
    const TransitionLayout layout = transitionLayout(readTransitionBoxes(boxes));
    const EngineerReport report = transitionEngineerReport(title(), boxes, layout);
    expectItems(report, {{"Inputs/Chainage of the start of the curve", "100 m"},
                         {"Results/Chainage of the point of intersection", "621.550 m"},
                         {"Results/Shift", "409.09 mm"},
                         {"Results/Length of circular portion", "774.03 m"},
                         {"Results/Chainage of end of the curve", "1054.03 m"}});
    ASSERT_TRUE(report.table);
    ASSERT_EQ(report.table->rows.size(), 10u);
    // The angle text keeps its runs of spaces inside a single cell.
    EXPECT_EQ(report.table->rows[1], (std::vector<std::string>{"2", "110.0", "10.000", "2.2",
                                                               "0 deg   00 min   46.30 sec"}));
    EXPECT_EQ(report.table->rows[9].back(), "1 deg   02 min   29.86 sec");
    EXPECT_TRUE(report.plot);

    TransitionBoxes fromIntersection;
    fromIntersection.intersectionGiven = true;
    fromIntersection.intersectionChainage = "1000";
    // Placed by the intersection at 1000 m, the start comes out at 478.450 m. Both cases put the
    // intersection 521.550 m after the start: 621.550 − 100 and 1000 − 478.450.
    const EngineerReport other = transitionEngineerReport(
        title(), fromIntersection, transitionLayout(readTransitionBoxes(fromIntersection)));
    expectItems(other, {{"Inputs/Chainage of the point of intersection", "1000 m"},
                        {"Results/Chainage of the start of the curve", "478.450 m"}});
}

TEST(EngineerReport, TitleAndPageTexts) {
    ReportTitleBlock block = title();
    block.calculator = "Minimum radius";
    // The heading is the first two title fields, then a colon and the calculator.
    EXPECT_EQ(reportHeading(block), "curve 1.0: Minimum radius");
    const std::vector<ReportItem> items = titleItems(block);
    // Five title items, with the curve name at index 2 and the user at index 4.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[2].value, "T-1");
    EXPECT_EQ(items[4].value, "engineer");
    EXPECT_EQ(pageNumberText(3, 12), "page 3 of 12");
}

TEST(EngineerReport, ColumnWidthsCountCharactersNotBytes) {
    ReportTable table{"t", {{"No", "", CellAlign::Right}, {"Name", "unit!", CellAlign::Left}}, {}};
    table.rows = {{"12345", "\xC3\xA9t\xC3\xA9"}, {"1", "ab"}};
    // The first column's widest text, "12345", gives width 5; the second cell of the first row is
    // written as escaped bytes, so its byte count and its character count differ.
    EXPECT_EQ(columnWidths(table), (std::vector<std::size_t>{5, 5}));
}

TEST(EngineerReport, HtmlKeepsTextsWholeAndSafe) {
    EngineerReport report;
    report.title = title();
    // Markup characters in a title text must come out as entities, never as live tags.
    report.title.curveName = "<b>T&1</b>";
    report.sections.push_back({"Results", {{"Angle", "0 deg   00 min", ""}}});
    report.table = ReportTable{"Rows", {{"SL. NO", "", CellAlign::Right}}, {{"1"}, {"2"}}};
    report.plot = Plot{};
    report.plotHeading = "Plot";
    const std::string html = engineerReportHtml(report, "data:image/png;base64,AAAA");
    EXPECT_NE(html.find("&lt;b&gt;T&amp;1&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>T&1"), std::string::npos);
    // Spaces become &nbsp;, so a run of three spaces survives in the browser instead of collapsing
    // into one.
    EXPECT_NE(html.find("0&nbsp;deg&nbsp;&nbsp;&nbsp;00&nbsp;min"), std::string::npos);
    EXPECT_NE(html.find("<thead>"), std::string::npos);
    // Table cells are right aligned, kept on one line and set in a fixed-width font.
    EXPECT_NE(html.find("<td align=\"right\" nowrap><tt>2</tt></td>"), std::string::npos);
    EXPECT_NE(html.find("src=\"data:image/png;base64,AAAA\""), std::string::npos);
    // No image given: no plot, even with a plot in the model.
    EXPECT_EQ(engineerReportHtml(report, "").find("<img"), std::string::npos);
}

TEST(EngineerReport, Base64) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xFF\x00\x80", 3), "/wCA"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(base64(bytes), text) << text;
}

} // namespace
} // namespace curve
