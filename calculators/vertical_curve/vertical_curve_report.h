#pragma once
// The vertical-curve report: the exact bytes of the file "OUTPUT" that "SAVE"
// writes (quoted records, CR LF).
#include <optional>
#include <string>
#include <string_view>

#include "calculators/vertical_curve/vertical_curve.h"

namespace curve {

// The station record of the report (without quotes and line end).
std::string verticalCurveReportRecord(const VerticalCurveStation& station);

// The whole report for the boxes and their table.  curveName is what the user
// typed at the name prompt; nothing (a cancelled prompt) writes an empty name.
std::string verticalCurveReport(const VerticalCurveInput& input, const VerticalCurveTable& table,
                                std::optional<std::string_view> curveName);

// The same, computing the table first (throws as verticalCurveTable does).
std::string verticalCurveReport(const VerticalCurveInput& input,
                                std::optional<std::string_view> curveName);

} // namespace curve
