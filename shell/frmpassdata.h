#pragma once
// The databank password prompt, behind the main menu's hot spot: a databank
// password opens the standards editor; anything else is ignored.
#include <QWidget>

#include "platform/screen_registry.h"

namespace Ui {
class frmpassdata;
}

class frmpassdata : public QWidget {
    Q_OBJECT
public:
    explicit frmpassdata(curve::ScreenRegistry& screens);
    ~frmpassdata() override;

private:
    void Command1_Click();

    curve::ScreenRegistry& screens_;
    Ui::frmpassdata* ui;
};
