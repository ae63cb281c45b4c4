#include "shell/frmCAL.h"

#include "platform/screen_kit.h"
#include "ui_frmCAL.h"

namespace {

void setLine(QLabel* label, const QColor& colour) {
    curve::setTextColour(label, colour);
    QFont font(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    label->setFont(font);
}

} // namespace

frmCAL::frmCAL(curve::ScreenRegistry&) : QWidget(nullptr), ui(new Ui::frmCAL) {
    ui->setupUi(this);
    setWindowFlags(kFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(size());
    curve::setBackground(this, QColor(0x80, 0xFF, 0xFF));
    ui->Shape1->setStyleSheet(
        QStringLiteral("#Shape1 { border: 3px solid #000080; border-radius: 14px; }"));
    setLine(ui->Label2, QColor(0x00, 0x00, 0x80));
    setLine(ui->Label1, QColor(0x00, 0x00, 0xFF));
}

frmCAL::~frmCAL() {
    curve::detachScreen(this);
    delete ui;
}

// The notice is a transient child of its caller: in front of that screen
// only, so that a message shown meanwhile comes in front of both.
void frmCAL::showOver(QWidget* caller) {
    QWidget* owner = caller ? caller->window() : nullptr;
    if (owner && parentWidget() != owner) {
        hide();
        setParent(owner, kFlags);
    }
    if (owner)
        curve::placeOnScreen(this, owner);
    show();
    raise();
    repaint();
}
