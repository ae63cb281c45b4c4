/*
 * Turns calculator results into CSV text and into quantity, value, unit and screen-text rows for
 * result-set files. CsvWriter accumulates rows with CR LF endings, optionally after a byte order
 * mark, passing each field through csvField. The table functions write a header row, then one row
 * per station, train or result, and return csv.take(). The ResultRow builders pair each figure
 * written with fullNumber with the text the screen showed for it, so an export keeps both forms.
 */
#include "exchange/csv_tables.h"

#include "calculators/speed/track_limits.h"
#include "exchange/text_out.h"

namespace curve::exchange {

namespace {

// A shared empty string for cells with no value, such as a missing level or an unrestricted speed.
const std::string kEmpty;

void addLimits(std::vector<ResultRow>& rows, const TrackLimitTexts& texts) {
    // The limit texts are parsed once, and each row pairs the parsed number with the text it came
    // from.
    const TrackLimits limits = readTrackLimits(texts);
    auto add = [&](const char* name, double value, const char* unit, const std::string& shown) {
        rows.push_back({name, fullNumber(value), unit, shown});
    };
    add("Dynamic gauge G", limits.dynamicGauge, "mm", texts.dynamicGauge);
    add("Maximum cant", limits.maxCant, "mm", texts.maxCant);
    add("Maximum cant deficiency", limits.maxCantDeficiency, "mm", texts.maxCantDeficiency);
    add("Maximum cant excess", limits.maxCantExcess, "mm", texts.maxCantExcess);
    add("Rate of change of cant, desirable", limits.cantRateDesirable, "mm/s",
        texts.cantRateDesirable);
    add("Rate of change of cant deficiency, desirable", limits.deficiencyRateDesirable, "mm/s",
        texts.deficiencyRateDesirable);
    add("Cant gradient, desirable (1 in N)", limits.gradientDesirable, "N",
        texts.gradientDesirable);
    add("Rate of change of cant, limiting", limits.cantRateLimiting, "mm/s",
        texts.cantRateLimiting);
    add("Rate of change of cant deficiency, limiting", limits.deficiencyRateLimiting, "mm/s",
        texts.deficiencyRateLimiting);
    add("Cant gradient, limiting (1 in N)", limits.gradientLimiting, "N", texts.gradientLimiting);
}

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

} // namespace

std::string csvField(std::string_view text) {
    // Fields without a comma, quote, CR or LF pass through unchanged; any other field is wrapped
    // in quotes with each inner quote doubled, so say "hi" becomes "say ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted;
    // Two extra bytes for the wrapping quotes; doubled quotes may grow the string further.
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

CsvWriter::CsvWriter(Start start) {
    // settingOutPointList passes Start::Plain, so its points file starts without the marker.
    if (start == Start::ByteOrderMark) {
        text_ += kUtf8ByteOrderMark;
    }
}

void CsvWriter::row(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            text_.push_back(',');
        }
        text_ += csvField(fields[i]);
    }
    // Every row ends with CR LF, including the last; an empty field list writes only the line end.
    text_ += "\r\n";
}

// Numbers go through fullNumber, while the angle is also kept as its screen text.
std::string transitionTableCsv(const TransitionLayout& layout) {
    CsvWriter csv;
    csv.row({"S.No", "Chainage (m)", "X (m)", "Offset Y (mm)", "Angle (degrees)",
             "Angle (screen text)"});
    for (const TransitionStation& station : layout.stations) {
        csv.row({std::to_string(station.index), fullNumber(station.chainage), fullNumber(station.x),
                 fullNumber(station.offset), fullNumber(station.angleDegrees), station.angleText});
    }
    return csv.take();
}

std::string settingOutCsv(const TransitionLayout& layout, const SettingOutFrame& frame) {
    CsvWriter csv;
    csv.row({"S.No", "Chainage (m)", "X (m)", "Offset Y (mm)", "Easting (m)", "Northing (m)",
             "Level (m)"});
    // The level is formatted once and repeated on every row, or left empty when the frame has
    // none.
    const std::string level = frame.level ? fullNumber(*frame.level) : kEmpty;
    for (const TransitionStation& station : layout.stations) {
        // Each station's tangent abscissa and offset in mm are placed on the ground through the
        // frame.
        const Point2 p = settingOutPoint(frame, station.x, station.offset);
        csv.row({std::to_string(station.index), fullNumber(station.chainage), fullNumber(station.x),
                 fullNumber(station.offset), fullNumber(p.x), fullNumber(p.y), level});
    }
    return csv.take();
}

std::string settingOutPointList(const TransitionLayout& layout, const SettingOutFrame& frame) {
    // A list without a header: each point is named CH followed by its chainage to 3 decimals, then
    // easting and northing to 4 decimals, then the level.
    CsvWriter csv(CsvWriter::Start::Plain);
    const std::string level = frame.level ? fixedNumber(*frame.level, 4) : kEmpty;
    for (const TransitionStation& station : layout.stations) {
        const Point2 p = settingOutPoint(frame, station.x, station.offset);
        csv.row({"CH" + fixedNumber(station.chainage, 3), fixedNumber(p.x, 4), fixedNumber(p.y, 4),
                 level});
    }
    return csv.take();
}

std::string verticalCurveTableCsv(const VerticalCurveTable& table) {
    CsvWriter csv;
    csv.row({"S.No", "Chainage (m)", "Length from start (m)", "R.L (m)"});
    for (const VerticalCurveStation& station : table.stations) {
        csv.row({std::to_string(station.index), fullNumber(station.chainage),
                 fullNumber(station.lengthFromStart), fullNumber(station.rl)});
    }
    return csv.take();
}

std::string trainTableCsv(const std::vector<TrainRow>& rows) {
    CsvWriter csv;
    csv.row({"Type of train", "Number of trains", "Load (t)", "Speed (km/h)"});
    for (const TrainRow& row : rows) {
        // Train rows are written as entered, without parsing.
        csv.row({row.type, row.number, row.load, row.speed});
    }
    return csv.take();
}

std::string resultSetCsv(const std::vector<ResultRow>& rows) {
    CsvWriter csv;
    csv.row({"Quantity", "Value", "Unit", "Shown as (screen text)"});
    for (const ResultRow& row : rows) {
        csv.row({row.quantity, row.value, row.unit, row.shown});
    }
    return csv.take();
}

std::vector<ResultRow> speedResultRows(const CurveSpeedInput& input,
                                       const CurveSpeedResult& result) {
    // The input texts are parsed for the Value column, while the original texts fill the screen
    // column.
    const CurveSpeedValues values = readCurveSpeedInput(input);
    const CurveSpeedTexts texts = curveSpeedTexts(result);
    std::vector<ResultRow> rows;
    auto add = [&](const char* name, const std::string& value, const char* unit,
                   const std::string& shown) {
        rows.push_back({name, value, unit, shown});
    };
    add("Sectional speed unrestricted", yesNo(input.sectionalSpeedUnrestricted), "",
        yesNo(input.sectionalSpeedUnrestricted));
    // An unrestricted speed has no number, so its Value is left empty while the entered text still
    // fills the screen column.
    add("Sectional speed V",
        input.sectionalSpeedUnrestricted ? kEmpty : fullNumber(values.sectionalSpeed), "km/h",
        input.sectionalSpeed);
    add("Goods train speed unrestricted", yesNo(input.goodsSpeedUnrestricted), "",
        yesNo(input.goodsSpeedUnrestricted));
    add("Goods train speed Vg",
        input.goodsSpeedUnrestricted ? kEmpty : fullNumber(values.goodsSpeed), "km/h",
        input.goodsSpeed);
    add("Radius known", yesNo(input.radiusKnown), "", yesNo(input.radiusKnown));
    add("Radius R", fullNumber(values.radius), "m", input.radius);
    add("Transition length unrestricted", yesNo(input.transitionUnrestricted), "",
        yesNo(input.transitionUnrestricted));
    add("Transition length Ls", fullNumber(values.transitionLength), "m", input.transitionLength);
    add("Cant calculated", yesNo(input.cantCalculated), "", yesNo(input.cantCalculated));
    add("Specified cant Cs", fullNumber(values.specifiedCant), "mm", input.specifiedCant);
    addLimits(rows, input.limits);
    // Radius used has no separate screen text, so its formatted number fills both columns.
    add("Radius used", fullNumber(result.radiusUsed), "m", fullNumber(result.radiusUsed));
    add("Maximum permissible speed", fullNumber(result.maxSpeed), "km/h", texts.maxSpeed);
    add("Cant", fullNumber(result.cant), "mm", texts.cant);
    add("Desirable transition length", fullNumber(result.desirableLength), "m",
        texts.desirableLength);
    add("Minimum transition length", fullNumber(result.minimumLength), "m", texts.minimumLength);
    add("Cant deficiency", fullNumber(result.cantDeficiency), "mm", texts.cantDeficiency);
    // When the result gives a word for the cant excess, that word replaces the number.
    add("Cant excess",
        result.cantExcessWord.empty() ? fullNumber(result.cantExcess) : result.cantExcessWord, "mm",
        texts.cantExcess);
    // The minimum radius row appears only when the result holds one, so the number of rows varies.
    if (result.minimumRadius) {
        add("Minimum radius", fullNumber(*result.minimumRadius), "m", texts.minimumRadius);
    }
    return rows;
}

std::vector<ResultRow> minimumRadiusResultRows(const MinimumRadiusInput& input,
                                               const MinimumRadiusResult& result) {
    const MinimumRadiusTexts texts = minimumRadiusTexts(result);
    std::vector<ResultRow> rows;
    auto add = [&](const char* name, double value, const char* unit, const std::string& shown) {
        rows.push_back({name, fullNumber(value), unit, shown});
    };
    // Speeds are read from the input texts, and those texts fill the screen column.
    add("Maximum permissible speed V", readNumber(input.maxSpeed), "km/h", input.maxSpeed);
    add("Goods train speed Vg", readNumber(input.goodsSpeed), "km/h", input.goodsSpeed);
    addLimits(rows, input.limits);
    add("Minimum radius", result.radius, "m", texts.radius);
    // Figures with no screen text repeat their number in the screen column.
    add("Radius by cant deficiency and excess", result.radiusByExcess, "m",
        fullNumber(result.radiusByExcess));
    add("Radius by maximum cant and deficiency", result.radiusByMaxCant, "m",
        fullNumber(result.radiusByMaxCant));
    add("Cant", result.cant, "mm", texts.cant);
    add("Cant deficiency", result.cantDeficiency, "mm", texts.cantDeficiency);
    add("Equilibrium cant of goods trains", result.goodsEquilibriumCant, "mm",
        fullNumber(result.goodsEquilibriumCant));
    add("Speed on the minimum radius", result.speed, "km/h", fullNumber(result.speed));
    add("Desirable transition length", result.desirableLength, "m", texts.desirableLength);
    add("Minimum transition length", result.minimumLength, "m", texts.minimumLength);
    return rows;
}

std::vector<ResultRow> weightedSpeedResultRows(double radius, std::string_view gaugeText,
                                               const std::vector<TrainRow>& trains,
                                               const WeightedSpeedResult& result) {
    std::vector<ResultRow> rows;
    auto add = [&](const char* name, double value, const char* unit, const std::string& shown) {
        rows.push_back({name, fullNumber(value), unit, shown});
    };
    add("Radius", radius, "m", fullNumber(radius));
    // The gauge text is parsed for the value and kept as typed for the screen column.
    add("Dynamic gauge G", readNumber(gaugeText), "mm", std::string(gaugeText));
    // The count of train rows fills both columns, once as a number and once as an integer string.
    add("Number of train rows", static_cast<double>(trains.size()), "",
        std::to_string(trains.size()));
    add("Weighted average speed", result.weightedSpeed, "km/h", result.weightedSpeedText);
    add("Equilibrium cant", result.equilibriumCant, "mm", result.equilibriumCantText);
    add("Highest speed", result.highestSpeed, "km/h", result.highestSpeedText);
    add("Lowest speed", result.lowestSpeed, "km/h", result.lowestSpeedText);
    return rows;
}

} // namespace curve::exchange
