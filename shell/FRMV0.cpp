/*
 * Builds the tutorial's title page, with its colours, its heading font and a logo scaled to the
 * image's width. It wires two buttons: NEXT shows frmv1 in front of this page, and the other only
 * hides the page. The destructor detaches the page from the screen registry before deleting the
 * form's widgets.
 */
#include "shell/FRMV0.h"

#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "shell/frmABOUT.h"
#include "ui_FRMV0.h"

FRMV0::FRMV0(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::FRMV0) {
    ui->setupUi(this);
    curve::setBackground(this, QColor(0xFF, 0xF4, 0xE8));
    QFont heading(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    ui->Label1->setFont(heading);
    curve::setTextColour(ui->Label1, QColor(0x00, 0x00, 0x80));
    ui->Image1->setPixmap(QPixmap::fromImage(frmABOUT::logo(ui->Image1->width())));
    for (QPushButton* button : {ui->Command1, ui->Command2})
        curve::setRole(button, QPalette::Button, QColor(0xFF, 0xE0, 0xC0));
    connect(ui->Command1, &QPushButton::clicked, this, &FRMV0::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &FRMV0::Command2_Click);
    curve::fitToScreen(this);
}

FRMV0::~FRMV0() {
    // Detaching runs first, while the generated form's widgets still exist.
    curve::detachScreen(this);
    delete ui;
}

// "NEXT": page 1 in front, the title page stays open behind it.
void FRMV0::Command1_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmv1"), this);
}

void FRMV0::Command2_Click() {
    hide();
}
