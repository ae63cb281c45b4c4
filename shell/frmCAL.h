#pragma once
// The please-wait notice: a small borderless window, one for the whole
// program, put up by the calculators around their "CALCULATE".
#include <QWidget>

#include "platform/screen_registry.h"

namespace Ui {
class frmCAL;
}

class frmCAL : public QWidget {
    Q_OBJECT
public:
    explicit frmCAL(curve::ScreenRegistry& screens);
    ~frmCAL() override;

    // Shows the notice centred over `caller`, in front, and draws it at once.
    void showOver(QWidget* caller);

private:
    static constexpr Qt::WindowFlags kFlags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    Ui::frmCAL* ui;
};
