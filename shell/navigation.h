#pragma once
// The program's navigation: one table of the screens that can be reached by
// name.  A new screen adds its header and one line to the table.
#include <QStringList>

#include "platform/navigation.h"

namespace curve {

class ShellNavigation : public Navigation {
public:
    explicit ShellNavigation(ScreenRegistry& screens) : screens_(screens) {}

    QWidget* screen(const QString& name) override;
    QWidget* find(const QString& name) override;
    QWidget* show(const QString& name, QWidget* caller = nullptr) override;
    void showMainMenu() override;
    RouteStandards standards() override;
    void showNotice(QWidget* caller) override;
    void hideNotice() override;
    QLineEdit* speedBox(SpeedBox box) override;
    void showReportWindow(QWidget* caller = nullptr) override;
    void showReport(QWidget* caller, const WrittenReport& report) override;

private:
    ScreenRegistry& screens_;
};

// The name of every screen in the table, in its order (the screenshot tool and
// the GUI monkey take every screen from here).
QStringList screenNames();

// Gives `screens` the program's navigation for as long as it lives (the
// program's main and the screen tests use it alike).
void provideNavigation(ScreenRegistry& screens, ShellNavigation& navigation);

} // namespace curve
