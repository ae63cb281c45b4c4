#pragma once
// The general help viewer: the reference text on curve design with a list of
// key words; a chosen key word is found in the text and highlighted.
#include <QWidget>

#include "platform/screen_registry.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;
namespace Ui {
class frmHELP;
}

class frmHELP : public QWidget {
    Q_OBJECT
public:
    explicit frmHELP(curve::ScreenRegistry& screens);
    ~frmHELP() override;

    // Searches RichTextBox1 for the text of Text1 as a whole word, ignoring
    // case, from the start of the text; the first match is selected and
    // scrolled into view.  Without a match nothing changes.
    void foundword();

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void List1_Click(QListWidgetItem* item);

    curve::ScreenRegistry& screens_;
    Ui::frmHELP* ui;
};
