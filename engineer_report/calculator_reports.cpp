/*
 * Turns each calculator's input and result records into an EngineerReport. Each report has a title
 * block with the calculator's name filled in, then sections of name, value and unit items whose
 * values are the screen's display texts with blanks trimmed. Shared helpers give the
 * gauge-and-route options section and the ten track limits. The vertical curve and transition
 * reports also carry a plot, left out when drawing it throws, and a table with one row per
 * station. The weighted speed report carries a table of its trains.
 */
#include "engineer_report/calculator_reports.h"

#include <exception>

#include "calculators/transition/transition_plot.h"
#include "calculators/vertical_curve/vertical_curve_plot.h"
#include "common/number_text.h"

namespace curve {

namespace {

std::string trimmed(std::string_view text) {
    // trimBlanks gives a view into the caller's record. It is copied so that the report item owns
    // its text.
    return std::string(trimBlanks(text));
}

std::string gaugeText(GaugeChoice gauge) {
    // OTHERS, and any value not listed, falls through to the text after the switch, so some
    // caption is always returned.
    switch (gauge) {
    case GaugeChoice::BG:
        return "BG (broad gauge)";
    case GaugeChoice::MG:
        return "MG (metre gauge)";
    case GaugeChoice::OTHERS:
        break;
    }
    return "OTHERS (limits as typed)";
}

ReportSection optionsSection(const GaugeAndRoute& gauge) {
    // The options section opens the speed, minimum radius and vertical curve reports. The route is
    // shown trimmed, as typed or picked.
    return {"Options",
            {{"Gauge", gaugeText(gauge.gauge), ""}, {"Route", trimmed(gauge.route), ""}}};
}

ReportSection limitsSection(const TrackLimitTexts& t) {
    // Ten rows of limits in mm or mm/s. The two gradient rows have no unit because their value is
    // the "1 in" figure named in the row.
    return {"Constants",
            {
                {"Dynamic gauge", trimmed(t.dynamicGauge), "mm"},
                {"Maximum cant (Ca max)", trimmed(t.maxCant), "mm"},
                {"Maximum cant deficiency (Cd max)", trimmed(t.maxCantDeficiency), "mm"},
                {"Maximum cant excess (Cex max)", trimmed(t.maxCantExcess), "mm"},
                {"Rate of change of cant (Rca), desirable", trimmed(t.cantRateDesirable), "mm/s"},
                {"Rate of change of cant (Rca), limiting", trimmed(t.cantRateLimiting), "mm/s"},
                {"Rate of change of cant deficiency (Rcd), desirable",
                 trimmed(t.deficiencyRateDesirable), "mm/s"},
                {"Rate of change of cant deficiency (Rcd), limiting",
                 trimmed(t.deficiencyRateLimiting), "mm/s"},
                {"Cant gradient, desirable, 1 in", trimmed(t.gradientDesirable), ""},
                {"Cant gradient, limiting, 1 in", trimmed(t.gradientLimiting), ""},
            }};
}

// A plot that cannot be drawn to scale leaves the report without one, as the
// screens leave their plot empty.
template <class MakePlot> std::optional<Plot> plotOrNothing(MakePlot makePlot) {
    // Any std::exception from drawing gives no plot, so the report is still made. Other exceptions
    // are not caught.
    try {
        return makePlot();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

EngineerReport speedEngineerReport(ReportTitleBlock title, const GaugeAndRoute& gauge,
                                   const CurveSpeedInput& input, const CurveSpeedResult& result) {
    EngineerReport report;
    // Overwrites whatever calculator name the caller put in the title.
    title.calculator = "Speed on horizontal curves";
    report.title = std::move(title);

    ReportSection options = optionsSection(gauge);
    // The three option rows follow gauge and route, and each is one of two fixed captions chosen
    // by a flag of the input.
    options.items.push_back({"Transition length",
                             input.transitionUnrestricted
                                 ? "UNRESTRICTED LENGTH"
                                 : "SPECIFIED / RESTRICTED/ NO TRANSITION / VIRTUAL TRANSITION",
                             ""});
    options.items.push_back({"Cant",
                             input.cantCalculated ? "CANT IS CALCULATED / OPTIMISED"
                                                  : "CANT IS FIXED/RESTRICTED/SPECIFIED",
                             ""});
    options.items.push_back(
        {"Radius", input.radiusKnown ? "RADIUS IS KNOWN" : "RADIUS IS UNKNOWN", ""});
    report.sections.push_back(std::move(options));

    ReportSection inputs{"Inputs", {}};
    inputs.items.push_back(
        {"Sectional speed",
         input.sectionalSpeedUnrestricted ? "Unrestricted" : trimmed(input.sectionalSpeed),
         "km/h"});
    inputs.items.push_back(
        {"Goods train speed (min)",
         input.goodsSpeedUnrestricted ? "Unrestricted" : trimmed(input.goodsSpeed), "km/h"});
    // Only boxes that were in use are listed. For example, a known radius, an unrestricted
    // transition and a calculated cant give the two speeds and the radius only.
    if (input.radiusKnown)
        inputs.items.push_back({"Radius", trimmed(input.radius), "m"});
    if (!input.transitionUnrestricted)
        inputs.items.push_back(
            {"Transition length (specified)", trimmed(input.transitionLength), "m"});
    if (!input.cantCalculated)
        inputs.items.push_back({"Cant (specified)", trimmed(input.specifiedCant), "mm"});
    report.sections.push_back(std::move(inputs));
    report.sections.push_back(limitsSection(input.limits));

    const CurveSpeedTexts texts = curveSpeedTexts(result);
    ReportSection results{"Results", {}};
    results.items.push_back({"Maximum permissible speed", trimmed(texts.maxSpeed), "km/h"});
    results.items.push_back({"Cant", trimmed(texts.cant), "mm"});
    results.items.push_back({"Cant deficiency", trimmed(texts.cantDeficiency), "mm"});
    results.items.push_back(
        {"Cant excess", trimmed(texts.cantExcess), result.cantExcessWord.empty() ? "mm" : ""});
    if (result.minimumRadius)
        results.items.push_back({"Minimum radius", trimmed(texts.minimumRadius), "m"});
    // Two transition length rows from two different texts. With an unrestricted transition they
    // are labelled desirable and minimum; otherwise both are labelled "as specified".
    const char* lengthKind = input.transitionUnrestricted ? "desirable" : "as specified";
    results.items.push_back(
        {std::string("Transition length, ") + lengthKind, trimmed(texts.desirableLength), "m"});
    lengthKind = input.transitionUnrestricted ? "minimum" : "as specified";
    results.items.push_back(
        {std::string("Transition length, ") + lengthKind, trimmed(texts.minimumLength), "m"});
    report.sections.push_back(std::move(results));
    return report;
}

EngineerReport minimumRadiusEngineerReport(ReportTitleBlock title, const GaugeAndRoute& gauge,
                                           const MinimumRadiusInput& input,
                                           const MinimumRadiusResult& result) {
    EngineerReport report;
    title.calculator = "Minimum radius";
    report.title = std::move(title);
    report.sections.push_back(optionsSection(gauge));
    report.sections.push_back({"Inputs",
                               {
                                   {"Maximum permissible speed", trimmed(input.maxSpeed), "km/h"},
                                   {"Goods train speed (min)", trimmed(input.goodsSpeed), "km/h"},
                               }});
    report.sections.push_back(limitsSection(input.limits));
    const MinimumRadiusTexts texts = minimumRadiusTexts(result);
    // The five result figures come from minimumRadiusTexts, in the order the screen gives them.
    report.sections.push_back(
        {"Results",
         {
             {"Minimum radius", trimmed(texts.radius), "m"},
             {"Cant", trimmed(texts.cant), "mm"},
             {"Cant deficiency", trimmed(texts.cantDeficiency), "mm"},
             {"Transition length, desirable", trimmed(texts.desirableLength), "m"},
             {"Transition length, minimum", trimmed(texts.minimumLength), "m"},
         }});
    return report;
}

EngineerReport weightedSpeedEngineerReport(ReportTitleBlock title,
                                           const std::vector<TrainRow>& trains,
                                           const WeightedSpeedSources& sources,
                                           const WeightedSpeedResult& result) {
    EngineerReport report;
    title.calculator = "Weighted average speed and equilibrium cant";
    report.title = std::move(title);
    report.sections.push_back({"Inputs",
                               {
                                   {"Radius", trimmed(sources.radiusCaption), "m"},
                                   {"Dynamic gauge", trimmed(sources.dynamicGauge), "mm"},
                                   {"Trains", std::to_string(trains.size()), ""},
                               }});
    report.sections.push_back({"Results",
                               {
                                   {"Weighted speed", trimmed(result.weightedSpeedText), "km/h"},
                                   {"Equilibrium cant", trimmed(result.equilibriumCantText), "mm"},
                                   {"Adopted cant", trimmed(sources.adoptedCant), "mm"},
                                   {"Maximum speed", trimmed(result.highestSpeedText), "km/h"},
                                   {"Minimum speed", trimmed(result.lowestSpeedText), "km/h"},
                               }});
    ReportTable table;
    table.heading = "Trains";
    table.columns = {{"Type of train", "", CellAlign::Left},
                     {"No of trains", "", CellAlign::Right},
                     {"Load", "t", CellAlign::Right},
                     {"Speed", "km/h", CellAlign::Right}};
    // One row per train, with its four texts in the column order above.
    table.rows.reserve(trains.size());
    for (const TrainRow& row : trains)
        table.rows.push_back({row.type, row.number, row.load, row.speed});
    report.table = std::move(table);
    return report;
}

EngineerReport verticalCurveEngineerReport(ReportTitleBlock title, GaugeChoice gauge,
                                           const VerticalCurveInput& input,
                                           const VerticalCurveTable& table) {
    EngineerReport report;
    title.calculator = "Vertical curve between two gradients";
    report.title = std::move(title);
    // The vertical curve input carries its own route text, so the options are built from that and
    // the gauge passed in.
    report.sections.push_back(optionsSection({gauge, input.routeText}));
    // The summit flag swaps the labels: n1 is the rising gradient on a summit and the falling one
    // otherwise. The nature caption follows the same flag.
    report.sections.push_back(
        {"Inputs",
         {
             {"Nature of the gradients",
              input.summit ? "RISING GRADIENT------->FALLING GRADIENT"
                           : "FALLING GRADIENT------->RISING GRADIENT",
              ""},
             {input.summit ? "Rising gradient, 1 in" : "Falling gradient, 1 in",
              trimmed(input.n1Text), ""},
             {input.summit ? "Falling gradient, 1 in" : "Rising gradient, 1 in",
              trimmed(input.n2Text), ""},
             {"Chainage of the point of intersection", trimmed(input.chPIText), "m"},
             {"RL of the point of intersection", trimmed(input.rlPIText), "m"},
             {"Radius", trimmed(input.radiusText), "m"},
             {"Chain interval", trimmed(input.chainText), "m"},
         }});
    ReportSection results{"Results",
                          {{"Length of curve", verticalCurveLengthText(table.length), "m"}}};
    // gradientCheck reads the two typed gradients again. If it throws a std::exception, the row is
    // simply not added.
    try {
        const GradientVerdict verdict = gradientCheck(input.n1Text, input.n2Text);
        results.items.push_back({"Vertical curve required (4 mm per metre rule)",
                                 std::string(gradientVerdictCaption(verdict)), ""});
    } catch (const std::exception&) {
        // The table was computed from the same figures; a check that cannot be
        // made is left out rather than guessed.
    }
    // The station count sits after the verdict row, or after the length when the verdict is left
    // out.
    results.items.push_back({"Stations", std::to_string(table.stations.size()), ""});
    report.sections.push_back(std::move(results));

    report.plotHeading = "Reduced level against chainage";
    // The lambda captures input and table by reference. It is run at once inside plotOrNothing,
    // while both are still alive.
    report.plot = plotOrNothing([&] { return verticalCurvePlot(input, table); });

    ReportTable stations;
    stations.heading = "Reduced levels by chainage";
    stations.columns = {{"SL. NO", "", CellAlign::Right},
                        {"CHAINAGE", "m", CellAlign::Right},
                        {"LENGTH FROM START", "m", CellAlign::Right},
                        {"RL", "m", CellAlign::Right}};
    stations.rows.reserve(table.stations.size());
    // Each station's four cell texts are copied into a row of strings.
    for (const VerticalCurveStation& station : table.stations) {
        const std::array<std::string, 4> cells = verticalCurveStationCells(station);
        stations.rows.emplace_back(cells.begin(), cells.end());
    }
    report.table = std::move(stations);
    return report;
}

EngineerReport transitionEngineerReport(ReportTitleBlock title, const TransitionBoxes& boxes,
                                        const TransitionLayout& layout) {
    EngineerReport report;
    title.calculator = "Transition curve layout";
    report.title = std::move(title);
    ReportSection inputs{"Inputs",
                         {
                             {"Transition length", trimmed(boxes.length), "m"},
                             {"Radius of the curve", trimmed(boxes.radius), "m"},
                             {"Deviation angle", trimmed(boxes.deviation), "degrees"},
                             {"Chain interval", trimmed(boxes.chain), "m"},
                         }};
    ReportSection results{"Results", {}};
    // The figure written back is the chainage that was not typed: the start of the curve when the
    // intersection was given, the intersection otherwise. The typed one goes to the inputs.
    const ReportItem writtenBack{boxes.intersectionGiven ? "Chainage of the start of the curve"
                                                         : "Chainage of the point of intersection",
                                 trimmed(layout.reference.writeBackText), "m"};
    if (boxes.intersectionGiven)
        inputs.items.push_back(
            {"Chainage of the point of intersection", trimmed(boxes.intersectionChainage), "m"});
    else
        inputs.items.push_back(
            {"Chainage of the start of the curve", trimmed(boxes.startChainage), "m"});
    results.items.push_back(writtenBack);
    // The screen shows the shift with its unit; the report puts the unit in its column.
    std::string shift = transitionShiftText(layout);
    const std::string_view mm = " mm";
    // For example, "12.345 mm" becomes "12.345" with unit mm. A text that does not end in " mm",
    // or is no longer than it, stays whole with no unit.
    const bool withUnit = shift.size() > mm.size() && shift.ends_with(mm);
    if (withUnit)
        shift.resize(shift.size() - mm.size());
    results.items.push_back({"Shift", shift, withUnit ? "mm" : ""});
    results.items.push_back(
        {"Length of circular portion", transitionCircularLengthText(layout), "m"});
    results.items.push_back(
        {"Chainage of end of the curve", transitionEndChainageText(layout), "m"});
    results.items.push_back({"Stations", std::to_string(layout.stations.size()), ""});
    // The sections are pushed only after both are filled, so Inputs still comes before Results.
    report.sections.push_back(std::move(inputs));
    report.sections.push_back(std::move(results));

    report.plotHeading = "Offset from the tangent along the transition";
    // The boxes are read again for the plot. A std::exception from reading or from drawing leaves
    // the report with no plot.
    report.plot = plotOrNothing([&] { return transitionPlot(readTransitionBoxes(boxes), layout); });

    ReportTable stations;
    stations.heading = "Setting-out table";
    stations.columns = {{"SL. NO", "", CellAlign::Right},
                        {"CHAINAGE", "m", CellAlign::Right},
                        {"X", "m", CellAlign::Right},
                        {"OFFSET Y", "mm", CellAlign::Right},
                        {"ANGLE", "deg min sec", CellAlign::Right}};
    stations.rows.reserve(layout.stations.size());
    // Five cells per station, in the column order above.
    for (const TransitionStation& station : layout.stations) {
        const std::array<std::string, 5> cells = transitionStationCells(station);
        stations.rows.emplace_back(cells.begin(), cells.end());
    }
    report.table = std::move(stations);
    return report;
}

} // namespace curve
