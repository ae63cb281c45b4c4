#pragma once
// The program's navigation: one table of the screens that can be reached by
// name.  A new screen adds its header and one line to the table.
#include <QStringList>

#include "platform/navigation.h"
#include "screens/calculator_links.h"
#include "standards/standards_model.h"

namespace curve {

// Also the calculators' links, and the owner of the standards table of the run.
class ShellNavigation : public Navigation, public CalculatorLinks {
public:
    explicit ShellNavigation(ScreenRegistry& screens) : screens_(screens) {}

    QWidget* screen(const QString& name) override;
    QWidget* find(const QString& name) override;
    QWidget* show(const QString& name, QWidget* caller = nullptr) override;
    void showMainMenu() override;
    void showNotice(QWidget* caller) override;
    void hideNotice() override;
    void showReportWindow(QWidget* caller = nullptr) override;
    void showReport(QWidget* caller, const WrittenReport& report) override;

    StandardsModel& standards() override { return standards_; }
    SpeedScreenLink& speedScreen() override;
    WeightedSpeedLink& showWeightedSpeed(QWidget* caller) override;

private:
    ScreenRegistry& screens_;
    StandardsModel standards_;
};

// The name of every screen in the table, in its order (the screenshot tool and
// the GUI monkey take every screen from here).
QStringList screenNames();

// Gives `screens` the program's navigation and links for as long as it lives
// (the program's main and the screen tests use it alike).
void provideNavigation(ScreenRegistry& screens, ShellNavigation& navigation);

} // namespace curve
