/*
 * Turns a chosen export format into the whole text of that file, built from records a calculation
 * already produced, and gives the file ending each format is saved with. Each function only
 * dispatches on its enum to the writer for that kind of file; the writers themselves do the work.
 */
#include "exchange/exports.h"

namespace curve::exchange {

std::string transitionExport(TransitionFormat format, const TransitionInput& input,
                             const TransitionLayout& layout, const SettingOutFrame& frame,
                             const DesignFileOptions& options) {
    switch (format) {
    case TransitionFormat::Table:
        return transitionTableCsv(layout);
    case TransitionFormat::SettingOut:
        return settingOutCsv(layout, frame);
    case TransitionFormat::Points:
        return settingOutPointList(layout, frame);
    case TransitionFormat::Ifc:
        return transitionIfc(input, layout, frame, options);
    case TransitionFormat::LandXml:
        return transitionLandXml(input, layout, frame, options);
    }
    // Reached only when `format` holds a value outside the listed enumerators; the caller then
    // gets an empty string rather than an exception.
    return {};
}

std::string verticalExport(VerticalFormat format, const VerticalCurveTable& table, double chain,
                           const SettingOutFrame& frame, const DesignFileOptions& options) {
    switch (format) {
    case VerticalFormat::Table:
        return verticalCurveTableCsv(table);
    case VerticalFormat::Ifc:
        return verticalCurveIfc(table, chain, frame, options);
    case VerticalFormat::LandXml:
        return verticalCurveLandXml(table, chain, frame, options);
    }
    return {};
}

std::string_view transitionSuffix(TransitionFormat format) {
    switch (format) {
    case TransitionFormat::Ifc:
        return ".ifc";
    case TransitionFormat::LandXml:
        return ".xml";
    // Table, SettingOut and Points all fall here, so each of them gives ".csv".
    default:
        return ".csv";
    }
}

std::string_view verticalSuffix(VerticalFormat format) {
    switch (format) {
    case VerticalFormat::Ifc:
        return ".ifc";
    case VerticalFormat::LandXml:
        return ".xml";
    // Table falls here and gives ".csv".
    default:
        return ".csv";
    }
}

} // namespace curve::exchange
