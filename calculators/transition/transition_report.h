#pragma once
// The transition layout report: the exact bytes of the file "OUTPUT" that
// "SAVE/PRINT" writes (quoted records, CR LF), and the report lines that the
// screen's list shows afterwards.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/transition/transition.h"

namespace curve {

// The report line of a station, also the line the screen's list shows after
// "SAVE/PRINT" (the file adds 14 blanks before it).
std::string transitionReportLine(const TransitionStation& station);
std::vector<std::string> transitionReportLines(const TransitionLayout& layout);

// The whole report.  curveName is what the user typed at the name prompt;
// nothing (a cancelled prompt) writes an empty name.
std::string transitionReport(const TransitionInput& input, const TransitionLayout& layout,
                             std::optional<std::string_view> curveName);

// The same, computing the layout first (throws as transitionLayout does).
std::string transitionReport(const TransitionInput& input,
                             std::optional<std::string_view> curveName);

} // namespace curve
