/*
 * Asks for the databank password and, when the login accounts accept it, shows the screen named
 * Form1. A refused password leaves the prompt as it is, with no message.
 */
#include "shell/frmpassdata.h"

#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "shell/login_accounts.h"
#include "ui_frmpassdata.h"

frmpassdata::frmpassdata(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmpassdata) {
    ui->setupUi(this);
    curve::setBackground(this, QColor(0xC0, 0xC0, 0xFF));
    ui->Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    connect(ui->Command1, &QPushButton::clicked, this, &frmpassdata::Command1_Click);
    // Enter in the password box does the same as the button.
    connect(ui->Text1, &QLineEdit::returnPressed, this, &frmpassdata::Command1_Click);
    curve::fitToScreen(this);
}

frmpassdata::~frmpassdata() {
    curve::detachScreen(this);
    delete ui;
}

void frmpassdata::Command1_Click() {
    try {
        const auto* accounts = screens_.service<curve::LoginAccounts>();
        // With no LoginAccounts service registered the check is skipped and nothing opens. After
        // Form1 is shown this prompt stays open, since nothing here hides it.
        if (accounts && accounts->acceptsDatabank(ui->Text1->text().toStdString()))
            curve::navigation(screens_).show(QStringLiteral("Form1"), this);
    } catch (const std::exception&) {
        // A failed check is a refused password: nothing to tell.
    }
}
