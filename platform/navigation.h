#pragma once
// How a screen reaches the rest of the program without including other
// screens' headers: the main menu, other screens by name, the please-wait
// notice, the standards table held by the standards editor, the speed screen's
// shared boxes and the report window.  shell/ implements it and provides it to
// the screen registry as a service; screens take it with navigation(registry).
#include <QString>

#include "platform/screen_registry.h"
#include "platform/written_report.h"
#include "standards/standards.h"

class QLineEdit;
class QWidget;

namespace curve {

// The speed screen's boxes that other screens read or write.
enum class SpeedBox {
    SectionalSpeed, // Text1, km/h
    GoodsSpeed,     // Text2, km/h
    Radius,         // Text3, m
    DynamicGauge,   // Text5, mm
    SpecifiedCant,  // Text15, mm
};

class Navigation {
public:
    virtual ~Navigation() = default;

    // The screen of this name (e.g. "frmMPS", "frmHELP"), created hidden on the
    // first request; nullptr for a name the program does not have.
    virtual QWidget* screen(const QString& name) = 0;
    // The screen if it exists now, else nullptr.
    virtual QWidget* find(const QString& name) = 0;
    // Shows the screen modeless, fully on screen (centred on `caller` at its
    // first showing), in front and active; a name the program does not have
    // is ignored and gives nullptr.
    virtual QWidget* show(const QString& name, QWidget* caller = nullptr) = 0;
    // The main menu in front (the calling screen stays open).
    virtual void showMainMenu() = 0;

    // The route standards table as the standards editor now holds it.
    virtual RouteStandards standards() = 0;

    // The please-wait notice over `caller`, in front of it only; and down again.
    virtual void showNotice(QWidget* caller) = 0;
    virtual void hideNotice() = 0;

    // A box of the speed screen (the screen is created hidden if needed).
    virtual QLineEdit* speedBox(SpeedBox box) = 0;

    // The report window's contract: shows the window (which loads "OUTPUT" into
    // a new document only when it opens, else only comes to the front).  It
    // writes nothing.
    virtual void showReportWindow(QWidget* caller = nullptr) = 0;
    // A report a calculator has just written (writeReport()), in a new
    // document of the report window whether the window was open or not; a
    // document that already shows this very report comes to the front instead.
    virtual void showReport(QWidget* caller, const WrittenReport& report) = 0;
};

// The registry's navigation service (provided by the shell, or by a test).
inline Navigation& navigation(ScreenRegistry& screens) {
    Navigation* nav = screens.service<Navigation>();
    Q_ASSERT(nav);
    return *nav;
}

} // namespace curve
