#pragma once
// What the screens' export dialogs and curve-export write: one call per kind of
// file, from the calculation's own records.
#include <string>
#include <string_view>

#include "exchange/csv_tables.h"
#include "exchange/design_files.h"

namespace curve::exchange {

enum class TransitionFormat { Table, SettingOut, Points, Ifc, LandXml };
enum class VerticalFormat { Table, Ifc, LandXml };

std::string transitionExport(TransitionFormat format, const TransitionInput& input,
                             const TransitionLayout& layout, const SettingOutFrame& frame,
                             const DesignFileOptions& options);
std::string verticalExport(VerticalFormat format, const VerticalCurveTable& table, double chain,
                           const SettingOutFrame& frame, const DesignFileOptions& options);

// The file name ending each format is saved with (".csv", ".ifc", ".xml").
std::string_view transitionSuffix(TransitionFormat format);
std::string_view verticalSuffix(VerticalFormat format);

} // namespace curve::exchange
