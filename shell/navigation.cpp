/*
 * Maps screen names to the registry's typed accessors through one constexpr table, and implements
 * the rest of Navigation by going straight to the screens it needs. entry<T> turns captureless
 * lambdas into plain function pointers, so each row carries get, find and show for its type.
 * screen, find and show look the name up with entryNamed and call the matching pointer.
 * screenNames lists the same table in its order.
 */
#include "shell/navigation.h"

#include <QLineEdit>

#include "calculators/min_radius/frmMINRAD.h"
#include "calculators/speed/frmMPS.h"
#include "calculators/transition/frmTL.h"
#include "calculators/vertical_curve/frmVERTCU.h"
#include "calculators/weighted_speed/frmWTSP.h"
#include "documents/FRMHTLMPS.h"
#include "documents/HLPMPS.h"
#include "documents/frmHELP.h"
#include "documents/frmMain.h"
#include "shell/FRMV0.h"
#include "shell/MAINFORM.h"
#include "shell/TutorialPage.h"
#include "shell/frmABOUT.h"
#include "shell/frmCAL.h"
#include "shell/frmCONTACT.h"
#include "shell/frmPASS.h"
#include "shell/frmack.h"
#include "shell/frmpassdata.h"
#include "standards/Form1.h"

namespace curve {

namespace {

// get and show turn the registry's reference into a pointer, while find passes on whatever the
// registry's find gives, which may be null.
struct ScreenEntry {
    const char* name;
    QWidget* (*get)(ScreenRegistry&);
    QWidget* (*find)(ScreenRegistry&);
    QWidget* (*show)(ScreenRegistry&, QWidget* caller);
};

// The lambdas capture nothing, which lets them convert to the function pointers of ScreenEntry and
// keeps kScreens constexpr.
template <class T> constexpr ScreenEntry entry(const char* name) {
    return {name, [](ScreenRegistry& s) -> QWidget* { return &s.get<T>(); },
            [](ScreenRegistry& s) -> QWidget* { return s.find<T>(); },
            [](ScreenRegistry& s, QWidget* caller) -> QWidget* { return &s.show<T>(caller); }};
}

// Every screen reachable by name.  The report window is listed too, but
// calculators open it with showReportWindow(), which loads the report.
// One line per screen.
// clang-format off
constexpr ScreenEntry kScreens[] = {
    entry<MAINFORM>("MAINFORM"),
    entry<frmPASS>("frmPASS"),
    entry<frmpassdata>("frmpassdata"),
    entry<frmCAL>("frmCAL"),
    entry<Form1>("Form1"),
    entry<frmMPS>("frmMPS"),
    entry<frmVERTCU>("frmVERTCU"),
    entry<frmTL>("frmTL"),
    entry<frmMINRAD>("frmMINRAD"),
    entry<frmWTSP>("frmWTSP"),
    entry<FRMV0>("FRMV0"),
    entry<frmv1>("frmv1"),
    entry<frmv2>("frmv2"),
    entry<frmv3>("frmv3"),
    entry<frmv4>("frmv4"),
    entry<frmv5>("frmv5"),
    entry<frmv6>("frmv6"),
    entry<frmv7>("frmv7"),
    entry<frmh1>("frmh1"),
    entry<frmh2>("frmh2"),
    entry<frmABOUT>("frmABOUT"),
    entry<frmCONTACT>("frmCONTACT"),
    entry<frmack>("frmack"),
    entry<frmMain>("frmMain"),
    entry<frmHELP>("frmHELP"),
    entry<HLPMPS>("HLPMPS"),
    entry<FRMHTLMPS>("FRMHTLMPS"),
};
// clang-format on

const ScreenEntry* entryNamed(const QString& name) {
    // A linear, case-sensitive search: "mainform" finds nothing, and a name listed twice would
    // always resolve to its first row.
    for (const ScreenEntry& e : kScreens)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

} // namespace

QWidget* ShellNavigation::screen(const QString& name) {
    const ScreenEntry* e = entryNamed(name);
    // An unknown name gives null rather than an exception, in all three lookups.
    return e ? e->get(screens_) : nullptr;
}

QWidget* ShellNavigation::find(const QString& name) {
    const ScreenEntry* e = entryNamed(name);
    return e ? e->find(screens_) : nullptr;
}

QWidget* ShellNavigation::show(const QString& name, QWidget* caller) {
    const ScreenEntry* e = entryNamed(name);
    return e ? e->show(screens_, caller) : nullptr;
}

void ShellNavigation::showMainMenu() {
    screens_.show<MAINFORM>();
}

RouteStandards ShellNavigation::standards() {
    // Returns the table held by the Form1 screen at the time of the call.
    return screens_.get<Form1>().table();
}

void ShellNavigation::showNotice(QWidget* caller) {
    screens_.get<frmCAL>().showOver(caller);
}

void ShellNavigation::hideNotice() {
    // Uses find, not get, so when no notice screen is present there is nothing to hide.
    if (frmCAL* notice = screens_.find<frmCAL>())
        notice->hide();
}

QLineEdit* ShellNavigation::speedBox(SpeedBox box) {
    frmMPS& speed = screens_.get<frmMPS>();
    // Each SpeedBox maps to one of frmMPS's text boxes; the return after the switch covers a value
    // outside the enumerators.
    switch (box) {
    case SpeedBox::SectionalSpeed:
        return speed.Text1();
    case SpeedBox::GoodsSpeed:
        return speed.Text2();
    case SpeedBox::Radius:
        return speed.Text3();
    case SpeedBox::DynamicGauge:
        return speed.Text5();
    case SpeedBox::SpecifiedCant:
        return speed.Text15();
    }
    return nullptr;
}

// The frame places itself where it was last closed, so `caller` has no say.
void ShellNavigation::showReportWindow(QWidget*) {
    screens_.get<frmMain>().showWindow();
}

void ShellNavigation::showReport(QWidget*, const WrittenReport& report) {
    // caller is ignored here as well; frmMain takes the written report as given.
    screens_.get<frmMain>().showReport(report);
}

QStringList screenNames() {
    QStringList names;
    // Names are stored as Latin-1 literals and come out in table order, which the callers rely on.
    for (const ScreenEntry& e : kScreens)
        names << QString::fromLatin1(e.name);
    return names;
}

void provideNavigation(ScreenRegistry& screens, ShellNavigation& navigation) {
    screens.provide<Navigation>(navigation);
}

} // namespace curve
