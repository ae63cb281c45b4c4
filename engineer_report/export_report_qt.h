#pragma once
// "Export report...": the engineer's report of a calculator screen, as PDF or
// as HTML for word processors, beside the report file "OUTPUT" (which it never
// replaces).  Each calculator screen makes one call to offerEngineerReport in
// its constructor; the button goes beside the screen's other buttons.
//
// The export refuses a calculation that fails for the inputs on the screen,
// and results on the screen that do not belong to those inputs, so the report
// never shows figures the screen does not.
#include <QString>

class QPushButton;
class QWidget;
class frmMPS;
class frmMINRAD;
class frmWTSP;
class frmVERTCU;
class frmTL;

namespace curve {

class ScreenRegistry;

inline constexpr const char* kExportReportButton = "cmdEXPORTREPORT";
inline constexpr const char* kExportReportCaption = "Export report...";
inline constexpr const char* kReportNotCalculatedMessage =
    "The engineer's report cannot be made: the calculation fails for the inputs on the screen. "
    "Correct the inputs and calculate first.";
inline constexpr const char* kReportStaleMessage =
    "The engineer's report cannot be made: the results on the screen do not belong to the "
    "inputs on it. Calculate first.";
inline constexpr const char* kCurveNamePrompt = "Name of the curve for the engineer's report:";
inline constexpr const char* kExportDialogTitle = "Export report";

QPushButton* offerEngineerReport(ScreenRegistry& screens, frmMPS& screen);
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmMINRAD& screen);
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmWTSP& screen);
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmVERTCU& screen);
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmTL& screen);

} // namespace curve
