#pragma once
// The engineer's report of each calculator, from the calculation's own input
// and result records.  Every figure is the display text the calculator's
// screen shows for it (the core's text functions), without surrounding blanks.
// The builders fill in the title block's calculator; the rest of the title is
// the caller's.
#include <string>
#include <vector>

#include "calculators/min_radius/min_radius.h"
#include "calculators/speed/curve_speed.h"
#include "calculators/transition/transition.h"
#include "calculators/vertical_curve/vertical_curve.h"
#include "calculators/weighted_speed/weighted_speed.h"
#include "engineer_report/engineer_report.h"
#include "standards/route_standards.h"

namespace curve {

// The gauge option and route box a calculator was run with.
struct GaugeAndRoute {
    GaugeChoice gauge = GaugeChoice::BG;
    std::string route; // as typed or picked
};

EngineerReport speedEngineerReport(ReportTitleBlock title, const GaugeAndRoute& gauge,
                                   const CurveSpeedInput& input, const CurveSpeedResult& result);

EngineerReport minimumRadiusEngineerReport(ReportTitleBlock title, const GaugeAndRoute& gauge,
                                           const MinimumRadiusInput& input,
                                           const MinimumRadiusResult& result);

// What the weighted-speed screen's figures came from besides its trains.
struct WeightedSpeedSources {
    std::string radiusCaption; // the radius label, m
    std::string dynamicGauge;  // the speed screen's dynamic gauge box, mm
    std::string adoptedCant;   // the adopted cant box, mm, as typed
};

EngineerReport weightedSpeedEngineerReport(ReportTitleBlock title,
                                           const std::vector<TrainRow>& trains,
                                           const WeightedSpeedSources& sources,
                                           const WeightedSpeedResult& result);

EngineerReport verticalCurveEngineerReport(ReportTitleBlock title, GaugeChoice gauge,
                                           const VerticalCurveInput& input,
                                           const VerticalCurveTable& table);

EngineerReport transitionEngineerReport(ReportTitleBlock title, const TransitionBoxes& boxes,
                                        const TransitionLayout& layout);

} // namespace curve
