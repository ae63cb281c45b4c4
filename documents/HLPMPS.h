#pragma once
// The usage guide of the speed screen, on a light peach background.
#include <QWidget>

#include "platform/screen_registry.h"

namespace Ui {
class HLPMPS;
}

class HLPMPS : public QWidget {
    Q_OBJECT
public:
    explicit HLPMPS(curve::ScreenRegistry& screens);
    ~HLPMPS() override;

private:
    Ui::HLPMPS* ui;
};
