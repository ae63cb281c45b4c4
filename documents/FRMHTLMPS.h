#pragma once
// A short note on restricted transition lengths, on a light peach background.
#include <QWidget>

#include "platform/screen_registry.h"

namespace Ui {
class FRMHTLMPS;
}

class FRMHTLMPS : public QWidget {
    Q_OBJECT
public:
    explicit FRMHTLMPS(curve::ScreenRegistry& screens);
    ~FRMHTLMPS() override;

    static const char* const kNote;

private:
    Ui::FRMHTLMPS* ui;
};
