// CSV of the tables and result sets, and the setting-out coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <sstream>

#include "common/errors.h"
#include "common/number_text.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_tables.h"
#include "exchange/text_out.h"

namespace curve::exchange {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string w; in >> w;) {
        result.push_back(w);
    }
    return result;
}

// csvField quotes a field only when it holds a comma, a double quote or a line break, and doubles
// any quote inside it; letters outside ASCII alone leave the field bare.
TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
    EXPECT_EQ(csvField("Bhāratī Express"), "Bhāratī Express");
    // In this round trip a quoted comma, an embedded quote and an embedded newline each come back
    // inside one field, and the empty line between the two CRLFs gives no row, so three line ends
    // yield two rows.
    const std::vector<std::vector<std::string>> rows =
        readCsv(csvField("a,b") + "," + csvField("x\"y\nz") + "\r\n\r\nlast\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a,b", "x\"y\nz"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"last"}));
    // A quote that is opened and never closed before the text ends raises CalculationError instead
    // of running the field to the end.
    EXPECT_THROW(readCsv("a,\"open\r\n"), CalculationError);
}

// Every row carries the screen's figures at full precision: rounded with the
// screen's patterns they are the list's columns.
TEST(Csv, TransitionTableHoldsTheListsFiguresInFull) {
    TransitionInput input; // the screen's initial inputs
    const TransitionLayout layout = transitionLayout(input);
    // Expect one header row and one row per station, read back through the reader checked above.
    const std::vector<std::vector<std::string>> rows = readCsv(transitionTableCsv(layout));
    ASSERT_EQ(rows.size(), layout.stations.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"S.No", "Chainage (m)", "X (m)", "Offset Y (mm)",
                                                 "Angle (degrees)", "Angle (screen text)"}));
    const std::vector<std::string> lines = transitionListLines(layout);
    // Each list line is matched column by column against the CSV row after it, since row 0 is the
    // header.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string>& row = rows[i + 1];
        const std::vector<std::string> shown = words(lines[i]);
        EXPECT_EQ(row[0], shown[0]);
        // The exported full-precision figure, formatted with the list's own pattern, must give the
        // list's text, so rounding on the screen and in the file cannot drift apart.
        EXPECT_EQ(formatPattern(readNumber(row[1]), "######0.0"), shown[1]);
        EXPECT_EQ(formatPattern(readNumber(row[2]), "###0.##0"), shown[2]);
        EXPECT_EQ(formatPattern(readNumber(row[3]), "#####0.0"), shown[3]);
        EXPECT_EQ(readNumber(row[3]), layout.stations[i].offset); // full precision
        // The angle keeps the screen's text verbatim in its own column beside the numeric angle.
        EXPECT_EQ(row[5], layout.stations[i].angleText);
    }
    // A pinned value for the second station's offset fails if the export trims digits, even where
    // the patterns above would still agree.
    EXPECT_EQ(rows[2][3], "2.244668911335578");
    // The export begins with a fixed three-byte prefix ahead of the header's first field.
    EXPECT_EQ(transitionTableCsv(layout).substr(0, 8), "\xEF\xBB\xBFS.No,");
    // The previous row's angle text ends in sec, and station 2 follows at chainage 110 and X 10,
    // so integral values are written without a decimal point.
    EXPECT_NE(transitionTableCsv(layout).find("sec\r\n2,110,10,"), std::string::npos);
}

TEST(Csv, VerticalTableHoldsTheListsFiguresInFull) {
    VerticalCurveInput input;
    input.radiusText = "4000";
    const VerticalCurveTable table = verticalCurveTable(input);
    const std::vector<std::vector<std::string>> rows = readCsv(verticalCurveTableCsv(table));
    // The header plus the five stations that these inputs give.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][3], "R.L (m)");
    const std::vector<std::string> lines = verticalCurveListLines(table);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> shown = words(lines[i]);
        // Columns 1 to 3 are checked against the list's patterns; the station number is not
        // compared.
        EXPECT_EQ(formatPattern(readNumber(rows[i + 1][1]), "######0.0"), shown[1]);
        EXPECT_EQ(formatPattern(readNumber(rows[i + 1][2]), "####0.##0"), shown[2]);
        EXPECT_EQ(formatPattern(readNumber(rows[i + 1][3]), "###0.##0"), shown[3]);
    }
}

// Each station's distance along and offset from the first tangent, recomputed
// from the exported easting and northing, equal the table's x and y.
TEST(SettingOut, CoordinatesGiveBackTheTablesXAndY) {
    // A frame origin in easting and northing, the first tangent's bearing in degrees, and the
    // curve's hand.
    struct Case {
        double e, n, bearing;
        bool right;
    };
    // The cases cover the origin, large grid coordinates, several quadrant bearings, negative
    // coordinates, a bearing just short of 360 and a reversed tangent on the left.
    for (const Case c :
         {Case{0, 0, 0, true}, Case{500000, 2000000, 37.5, true}, Case{1000, 2000, 45, false},
          Case{-10, 5, 270, false}, Case{123.4, 5678.9, 359.99, true}, Case{0, 0, 180, false}}) {
        SCOPED_TRACE(c.bearing);
        SettingOutFrame frame;
        frame.easting = c.e;
        frame.northing = c.n;
        frame.bearingDegrees = c.bearing;
        frame.rightHand = c.right;
        TransitionInput input;
        input.transitionLength = 150;
        input.radius = 400;
        input.chain = 20;
        const TransitionLayout layout = transitionLayout(input);
        const std::vector<std::vector<std::string>> rows = readCsv(settingOutCsv(layout, frame));
        const std::vector<std::vector<std::string>> points =
            readCsv(settingOutPointList(layout, frame));
        ASSERT_EQ(rows.size(), layout.stations.size() + 1);
        ASSERT_EQ(points.size(), layout.stations.size());
        // Degrees to radians, with acos(-1) as pi.
        const double b = c.bearing * std::acos(-1.0) / 180.0;
        const double side = c.right ? 1.0 : -1.0;
        for (std::size_t i = 0; i < layout.stations.size(); ++i) {
            // Both exports are checked with the same projection: the table CSV's columns 4 and 5
            // and the point list's columns 1 and 2.
            for (const std::vector<std::string>& row :
                 {std::vector<std::string>{rows[i + 1][4], rows[i + 1][5]},
                  std::vector<std::string>{points[i][1], points[i][2]}}) {
                const double de = readNumber(row[0]) - c.e;
                const double dn = readNumber(row[1]) - c.n;
                // x is the offset from the origin projected on the tangent direction (east sin b,
                // north cos b), and y is the perpendicular to its right, negated for a left-hand
                // curve; at bearing 0 on the right this gives x = dn and y = de.
                const double x = de * std::sin(b) + dn * std::cos(b);
                const double y = side * (de * std::cos(b) - dn * std::sin(b));
                EXPECT_NEAR(x, layout.stations[i].x, 0.0005);
                // The table's offset is in millimetres, hence the division by 1000, and half a
                // millimetre of tolerance absorbs the rounding of written coordinates.
                EXPECT_NEAR(y, layout.stations[i].offset / 1000.0, 0.0005);
            }
            // Point names are CH followed by the chainage to three decimals.
            EXPECT_EQ(points[i][0], "CH" + formatPattern(layout.stations[i].chainage, "0.000"));
            EXPECT_EQ(points[i][3], ""); // no level given
        }
        // The point list is plain ASCII for the instruments: no byte-order mark.
        EXPECT_EQ(settingOutPointList(layout, frame).substr(0, 2), "CH");
        EXPECT_EQ(settingOutCsv(layout, frame).substr(0, 3), kUtf8ByteOrderMark);
    }
}

TEST(Csv, ResultSetsNameEveryQuantityWithItsUnit) {
    CurveSpeedInput input;
    input.sectionalSpeed = "0";
    input.goodsSpeed = "0";
    input.radius = "600";
    input.transitionLength = "0";
    input.specifiedCant = "0";
    input.limits = constantsForGauge(initialStandards(), GaugeChoice::BG);
    const CurveSpeedResult result = calculateCurveSpeed(input);
    const std::vector<std::vector<std::string>> rows =
        readCsv(resultSetCsv(speedResultRows(input, result)));
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Quantity", "Value", "Unit", "Shown as (screen text)"}));
    // The row is found by its name rather than by its index, and every row must hold exactly four
    // fields.
    bool found = false;
    for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 4u);
        if (row[0] == "Maximum permissible speed") {
            found = true;
            EXPECT_EQ(row[2], "km/h");
            // Exact equality means the value is written at full precision, not rounded as on the
            // screen.
            EXPECT_EQ(readNumber(row[1]), result.maxSpeed);
            EXPECT_EQ(row[3], curveSpeedTexts(result).maxSpeed);
        }
    }
    EXPECT_TRUE(found);

    TrainTable trains;
    // A name holding a comma, quotes and letters outside ASCII must survive the table's round trip
    // unchanged.
    trains.addRow("Rājdhānī, \"AC\"", "10", "1200", "130");
    trains.addRow("Goods", "20", "4500", "75");
    const WeightedSpeedResult weighted = trains.compute(600, "1750");
    const std::vector<std::vector<std::string>> table = readCsv(trainTableCsv(trains.rows()));
    EXPECT_EQ(table[1][0], "Rājdhānī, \"AC\"");
    const std::vector<std::vector<std::string>> results =
        readCsv(resultSetCsv(weightedSpeedResultRows(600, "1750", trains.rows(), weighted)));
    // Index 4 counts the header, so this is the fourth result row.
    EXPECT_EQ(results[4][0], "Weighted average speed");
    EXPECT_EQ(readNumber(results[4][1]), weighted.weightedSpeed);
}

} // namespace
} // namespace curve::exchange

// The files' time stamp is worked out without the C library's gmtime_r (which
// Windows lacks): it must agree with it here.
TEST(TextOut, TimeStampIsUtcInIsoForm) {
    // The stamp is bracketed by two clock readings, so it may name any second between them and
    // each one is tried.
    const std::time_t before = std::time(nullptr);
    const std::string stamp = curve::exchange::utcTimeStampNow();
    const std::time_t after = std::time(nullptr);
    // The length is nineteen characters, date T time, with no zone suffix.
    ASSERT_EQ(stamp.size(), 19u) << stamp;
    bool matched = false;
    for (std::time_t t = before; t <= after; ++t) {
        std::tm utc{};
#ifdef _WIN32
        // gmtime_s takes its arguments in the opposite order to gmtime_r.
        gmtime_s(&utc, &t);
#else
        gmtime_r(&t, &utc);
#endif
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y-%m-%dT%H:%M:%S", &utc);
        matched = matched || stamp == expected;
    }
    EXPECT_TRUE(matched) << stamp;
}
