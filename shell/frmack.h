#pragma once
// The acknowledgement screen: one read-only text filling the window; the
// window's own close control closes it.
#include <QWidget>

#include "platform/screen_registry.h"

namespace Ui {
class frmack;
}

class frmack : public QWidget {
    Q_OBJECT
public:
    explicit frmack(curve::ScreenRegistry& screens);
    ~frmack() override;

private:
    Ui::frmack* ui;
};
