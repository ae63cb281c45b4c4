#include "standards/standards_file.h"

#include <vector>

#include "common/errors.h"
#include "common/quoted_record.h"

namespace curve {

namespace {

// One line of the file: its fixed texts and, between them, the value boxes.
// A field is either a fixed text or a value box.
struct Field {
    std::string_view fixed;
    int box = 0; // 0 for a fixed text
    int index = -1;
};

using Line = std::vector<Field>;

Field label(std::string_view text) {
    return {text, 0, -1};
}
Field value(int box, int index = -1) {
    return {{}, box, index};
}

// The layout of one gauge's block; the labels differ between the gauges (and
// carry the file's own spellings, which files already saved rely on).
std::vector<Line> gaugeBlock(int i) {
    const bool bg = i == 0;
    return {
        {label(bg ? "BG" : "MG")},
        {label("DYNAMIE GAUGE"), value(1, i)},
        {label("Max CANT DEFICIENCY")},
        {label(bg ? "PRESTINA" : "MAIN LINE"), value(2, i), label(bg ? "A,B,C," : "OTHERS"),
         value(3, i)},
        {label("MAX CANT EXCESS")},
        {label("ALL LINE"), value(5, i)},
        {label("Max CANT ")},
        {label(bg ? "A,B,C" : "ALL LINE"), value(7, i), label(bg ? "D,E" : "WITH CE APPROVAL"),
         value(8, i)},
        {label("MAX CANT GRADIENT")},
        {label("NORMAL 1 IM"), value(4, i)},
        {label("CE 1 IM"), value(9, i)},
        {label("RATE OF CHANGE OF GRADIENT")},
        {label("DESIRABLE"), value(10, i)},
        {label("MAXIMUN"), value(11, i)},
        {label(bg ? "RATE OF CHANGE OF CANT GRADIENT" : "RATE OF CHANGE OF CANTGRADIENT")},
        {label("DESIRABLE"), value(12, i)},
        {label("MAXIMUN"), value(13, i)},
    };
}

const std::vector<Line>& fileLayout() {
    static const std::vector<Line> layout = [] {
        std::vector<Line> lines = gaugeBlock(0);
        for (Line& line : gaugeBlock(1)) {
            lines.push_back(std::move(line));
        }
        lines.push_back({label("VERTICAL CURVE")});
        lines.push_back({label("ROUTE-A"), value(14)});
        lines.push_back({label("ROUTE-B"), value(15)});
        lines.push_back({label("ROUTE-C A ND OTHERS AND FOR MG"), value(16)});
        return lines;
    }();
    return layout;
}

template <class Table> auto& boxText(Table& table, int box, int index) {
    const auto i = static_cast<std::size_t>(index);
    switch (box) {
    case 1:
        return table.dynamicGauge[i];
    case 2:
        return table.maxCantDeficiencyMain[i];
    case 3:
        return table.maxCantDeficiencyOther[i];
    case 4:
        return table.cantGradientNormal[i];
    case 5:
        return table.maxCantExcess[i];
    case 7:
        return table.maxCant[i];
    case 8:
        return table.maxCantSpecial[i];
    case 9:
        return table.cantGradientApproved[i];
    case 10:
        return table.cantRateDesirable[i];
    case 11:
        return table.cantRateMaximum[i];
    case 12:
        return table.deficiencyRateDesirable[i];
    case 13:
        return table.deficiencyRateMaximum[i];
    case 14:
        return table.verticalRadiusA;
    case 15:
        return table.verticalRadiusB;
    default:
        return table.verticalRadiusOthers;
    }
}

StandardsBox boxOf(const Field& field) {
    StandardsBox b;
    b.box = field.box;
    if (field.index >= 0) {
        b.index = field.index;
    }
    return b;
}

} // namespace

std::string StandardsBox::name() const {
    std::string text = "Text";
    text += std::to_string(box);
    if (index) {
        text += '(';
        text += std::to_string(*index);
        text += ')';
    }
    return text;
}

std::optional<StandardsBox> firstValueWithQuote(const RouteStandards& table) {
    for (const Line& line : fileLayout()) {
        for (const Field& field : line) {
            if (field.box != 0 &&
                boxText(table, field.box, field.index).find('"') != std::string::npos) {
                return boxOf(field);
            }
        }
    }
    return std::nullopt;
}

std::string writeStandardsFile(const RouteStandards& table) {
    if (auto bad = firstValueWithQuote(table)) {
        throw CalculationError("standards value " + bad->name() + " holds a double quote");
    }
    std::string bytes;
    for (const Line& line : fileLayout()) {
        std::vector<std::string> fields;
        for (const Field& field : line) {
            fields.emplace_back(field.box == 0 ? std::string(field.fixed)
                                               : boxText(table, field.box, field.index));
        }
        bytes += quotedRecord(fields);
    }
    return bytes;
}

StandardsReadResult readStandardsFile(std::string_view data, RouteStandards& table) {
    StandardsReadResult result;
    FieldReader reader(data);
    for (const Line& line : fileLayout()) {
        for (const Field& field : line) {
            std::optional<std::string> text = reader.next();
            if (!text) {
                return result;
            }
            ++result.fieldsRead;
            if (field.box != 0) {
                boxText(table, field.box, field.index) = std::move(*text);
                ++result.valuesRead;
            }
        }
    }
    return result;
}

} // namespace curve
