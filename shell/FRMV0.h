#pragma once
// The title page of the vertical-curve tutorial; it stays open under the
// pages opened from it.
#include <QWidget>

#include "platform/screen_registry.h"

namespace Ui {
class FRMV0;
}

class FRMV0 : public QWidget {
    Q_OBJECT
public:
    explicit FRMV0(curve::ScreenRegistry& screens);
    ~FRMV0() override;

private:
    void Command1_Click();
    void Command2_Click();

    curve::ScreenRegistry& screens_;
    Ui::FRMV0* ui;
};
