#pragma once
// The about screen: the program's title, its logo, version and licence, who
// maintains it and where to write; it leads to the contact and the
// acknowledgement screens.
#include <QImage>
#include <QWidget>

#include "platform/screen_registry.h"
#include "shell/credits.h"

namespace Ui {
class frmABOUT;
}

class frmABOUT : public QWidget {
    Q_OBJECT
public:
    explicit frmABOUT(curve::ScreenRegistry& screens);
    ~frmABOUT() override;

    // The logo of the credits and the tutorial's title page: the program's icon.
    static QImage logo(int size);
    // "Version 1.0 (revision ...)", the revision left out when it is not known.
    static QString versionLine();
    // The credits supplied with the program, as the file in the data folder
    // says, or the built-in ones.
    static curve::Credits shippedCredits(curve::Desktop& desktop);

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    curve::ScreenRegistry& screens_;
    Ui::frmABOUT* ui;
};
