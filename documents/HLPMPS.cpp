#include "documents/HLPMPS.h"

#include <QTextCursor>

#include "documents/rich_text_qt.h"
#include "ui_HLPMPS.h"

HLPMPS::HLPMPS(curve::ScreenRegistry&) : QWidget(nullptr), ui(new Ui::HLPMPS) {
    ui->setupUi(this);
    QPalette peach = ui->RichTextBox1->palette();
    peach.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xC0));
    ui->RichTextBox1->setPalette(peach);
    curve::rtf::setDocument(*ui->RichTextBox1->document(),
                            curve::rtf::readRtfResource(QStringLiteral(":/help/hlpmps.rtf")));
    // Inserting pushed the caret to the end; the reader starts at the top.
    ui->RichTextBox1->moveCursor(QTextCursor::Start);
}

HLPMPS::~HLPMPS() {
    delete ui;
}
