#include "shell/frmPASS.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "platform/logged_in_user.h"
#include "platform/screen_kit.h"
#include "shell/MAINFORM.h"
#include "shell/login_accounts.h"
#include "ui_frmPASS.h"

frmPASS::frmPASS(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmPASS) {
    ui->setupUi(this);
    setFixedSize(size());
    // Every typed character shows as "*", whatever the style's own mask.
    ui->Text2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    connect(ui->Command2, &QPushButton::clicked, this, &frmPASS::Command2_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmPASS::Command1_Click);
    // Enter in the password box logs in, as in any login dialog.
    connect(ui->Text2, &QLineEdit::returnPressed, this, &frmPASS::Command2_Click);
    // A transient of the main menu, so that the window manager keeps it in
    // front of the menu until the login succeeds (a click on the menu's
    // picture does not bury it); not modal, since the menu's hot spot works
    // before the login.  A dialog, because X11 window managers are only told
    // of the owner (WM_TRANSIENT_FOR) for dialog-like windows, not for a
    // plain window with a parent.
    setParent(&screens_.get<MAINFORM>(), (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    curve::fitToScreen(this);
    curve::placeOnScreen(this, nullptr); // centred on the screen, not on the menu
    ui->Text1->setFocus();
    Form_Load();
}

frmPASS::~frmPASS() {
    curve::detachScreen(this);
    delete ui;
}

void frmPASS::Form_Load() {
    MAINFORM& menu = screens_.get<MAINFORM>();
    menu.hideMenuButtons();
    menu.show();
    menu.repaint();
}

void frmPASS::Command2_Click() {
    const auto* accounts = screens_.service<curve::LoginAccounts>();
    if (!accounts)
        return;
    bool accepted = false;
    try {
        accepted = accounts->acceptsLogin(ui->Text1->text().toStdString(),
                                          ui->Text2->text().toStdString());
    } catch (const std::exception&) {
        accepted = false;
    }
    if (!accepted)
        return;
    if (auto* user = screens_.service<curve::LoggedInUser>())
        user->name = ui->Text1->text().trimmed();
    screens_.get<MAINFORM>().unlockMenu();
    hide();
}

void frmPASS::Command1_Click() {
    ui->Text1->setText(QStringLiteral(" "));
    ui->Text2->setText(QStringLiteral(" "));
    curve::ScreenRegistry::bringToFront(*this);
}

// Closing the login screen through its frame ends the program, as closing
// the main window does: without a login there is nothing else to do.
void frmPASS::closeEvent(QCloseEvent* event) {
    event->accept();
    screens_.endProgram();
}
