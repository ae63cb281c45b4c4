#pragma once
// The login screen.  A user name and a password from the login configuration
// (any accepted name with any accepted password) unlock the main menu.
#include <QWidget>

#include "platform/screen_registry.h"

namespace Ui {
class frmPASS;
}

class frmPASS : public QWidget {
    Q_OBJECT
public:
    explicit frmPASS(curve::ScreenRegistry& screens);
    ~frmPASS() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Command2_Click();
    void Command1_Click();

    curve::ScreenRegistry& screens_;
    Ui::frmPASS* ui;
};
