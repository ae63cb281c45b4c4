#include "shell/frmCAL.h"

#include "ui_frmCAL.h"

namespace {

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    QFont font(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    label->setFont(font);
}

} // namespace

frmCAL::frmCAL(curve::ScreenRegistry&) : QWidget(nullptr), ui(new Ui::frmCAL) {
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0xFF, 0xFF));
    setPalette(palette);
    setAutoFillBackground(true);
    ui->Shape1->setStyleSheet(
        QStringLiteral("#Shape1 { border: 3px solid #000080; border-radius: 14px; }"));
    setTextColour(ui->Label2, QColor(0x00, 0x00, 0x80));
    setTextColour(ui->Label1, QColor(0x00, 0x00, 0xFF));
}

frmCAL::~frmCAL() {
    curve::detachScreen(this);
    delete ui;
}

void frmCAL::showOver(QWidget* caller) {
    if (caller)
        move(caller->frameGeometry().center() - rect().center());
    show();
    raise();
    repaint();
}
