/*
 * Shows the acknowledgement from the credits in a grey text box with dark blue text, read through
 * frmABOUT::shippedCredits when the screen is made.
 */
#include "shell/frmack.h"

#include "platform/screen_kit.h"
#include "shell/frmABOUT.h"
#include "ui_frmack.h"

frmack::frmack(curve::ScreenRegistry& screens) : QWidget(nullptr), ui(new Ui::frmack) {
    ui->setupUi(this);
    curve::setRole(ui->Text1, QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    curve::setRole(ui->Text1, QPalette::Text, QColor(0x00, 0x00, 0x80));
    QFont font = ui->Text1->font();
    font.setPointSize(11);
    ui->Text1->setFont(font);
    // setPlainText shows line breaks from "\n" escapes as new lines and treats no text as markup.
    ui->Text1->setPlainText(
        QString::fromStdString(frmABOUT::shippedCredits(screens.desktop()).acknowledgement));
    curve::fitToScreen(this);
}

frmack::~frmack() {
    curve::detachScreen(this);
    delete ui;
}
