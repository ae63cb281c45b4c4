/*
 * Sets up the designer form, gives its text box Text1 a light peach base colour, and fills it with
 * kNote as plain Latin-1 text.
 */
#include "documents/FRMHTLMPS.h"

#include "ui_FRMHTLMPS.h"

// Each line ends in \n, so the text box shows the note with these line breaks.
const char* const FRMHTLMPS::kNote =
    "At locations where due to limited space , the length of transition curve is \n"
    "restricted and may thus be inadequate to permit the same maximum speed as \n"
    "calculated for the circular curve, it is essential to reduce the cant andor the \n"
    "cant defficiency which will reduce the maximum speed on the circular curve \n"
    "but will increase the maximum speed on the transition curve. \n"
    "   For finding the optimum values of cant and cant defficiency the exprssion for speed \n"
    "on the transition curve should be equated to the expression for speed on the circular \n"
    "curve\n";

FRMHTLMPS::FRMHTLMPS(curve::ScreenRegistry&) : QWidget(nullptr), ui(new Ui::FRMHTLMPS) {
    ui->setupUi(this);
    QPalette peach = ui->Text1->palette();
    peach.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xC0));
    ui->Text1->setPalette(peach);
    ui->Text1->setPlainText(QString::fromLatin1(kNote));
}

// ui is created in the constructor and held through a plain pointer, so it is deleted here.
FRMHTLMPS::~FRMHTLMPS() {
    delete ui;
}
