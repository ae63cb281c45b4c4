#include "shell/frmpassdata.h"

#include "shell/login_accounts.h"
#include "standards/Form1.h"
#include "ui_frmpassdata.h"

frmpassdata::frmpassdata(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmpassdata) {
    ui->setupUi(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    setPalette(palette);
    setAutoFillBackground(true);
    ui->Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    connect(ui->Command1, &QPushButton::clicked, this, &frmpassdata::Command1_Click);
    connect(ui->Text1, &QLineEdit::returnPressed, this, &frmpassdata::Command1_Click);
}

frmpassdata::~frmpassdata() {
    curve::detachScreen(this);
    delete ui;
}

void frmpassdata::Command1_Click() {
    try {
        const auto* accounts = screens_.service<curve::LoginAccounts>();
        if (accounts && accounts->acceptsDatabank(ui->Text1->text().toStdString()))
            screens_.show<Form1>();
    } catch (const std::exception&) {
        // A failed check is a refused password: nothing to tell.
    }
}
