/*
 * Fills the contact screen's three rows of labels from the credits, one row for each entry of
 * Credits::contacts, and hides any row whose name is empty. Its buttons hide the screen or print
 * it through the desktop.
 */
#include "shell/frmCONTACT.h"

#include "platform/desktop.h"
#include "platform/screen_kit.h"
#include "shell/frmABOUT.h"
#include "ui_frmCONTACT.h"

frmCONTACT::frmCONTACT(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmCONTACT) {
    ui->setupUi(this);
    curve::setBackground(this, QColor(0xC0, 0xFF, 0xFF));
    // The arrays give index access to the designer's nine labels: row i is Label1[i], Label2[i]
    // and Label3[i].
    Label1 = {ui->Label1_0, ui->Label1_1, ui->Label1_2};
    Label2 = {ui->Label2_0, ui->Label2_1, ui->Label2_2};
    Label3 = {ui->Label3_0, ui->Label3_1, ui->Label3_2};

    const curve::Credits credits = frmABOUT::shippedCredits(screens_.desktop());
    for (std::size_t i = 0; i < credits.contacts.size(); ++i) {
        const curve::CreditsContact& row = credits.contacts[i];
        Label1[i]->setText(QString::fromStdString(row.name));
        Label2[i]->setText(QString::fromStdString(row.detail));
        // The prefix is set even when the email is empty; the label is then hidden only if the
        // name is empty too.
        Label3[i]->setText(QStringLiteral("Email:- ") + QString::fromStdString(row.email));
        QFont bold = Label1[i]->font();
        bold.setBold(true);
        Label1[i]->setFont(bold);
        // A row without a name is not one of the credited.
        const bool shown = !row.name.empty();
        // With the built-in credits only row 0 has a name, so rows 1 and 2 stay hidden unless the
        // file fills them.
        Label1[i]->setVisible(shown);
        Label2[i]->setVisible(shown);
        Label3[i]->setVisible(shown);
    }

    connect(ui->Command1, &QPushButton::clicked, this, &frmCONTACT::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmCONTACT::Command2_Click);
    curve::fitToScreen(this);
}

frmCONTACT::~frmCONTACT() {
    curve::detachScreen(this);
    delete ui;
}

void frmCONTACT::Command1_Click() {
    hide();
}

void frmCONTACT::Command2_Click() {
    curve::screenPrint(screens_.desktop(), this);
}
