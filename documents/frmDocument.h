#pragma once
// A document of the report window: one rich-text control, rtfText, inside a
// 100-twip border.  The text and its formats live only in the control.
#include <QString>
#include <QWidget>

#include "documents/rich_text.h"

class QTextEdit;
namespace Ui {
class frmDocument;
}

class frmDocument : public QWidget {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);
    ~frmDocument() override;

    QTextEdit* rtfText;

    // The document's name: "Document N", "OUTPUT" or a file's path.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The rich-text control's operations.  LoadFile and SaveFile throw
    // curve::FileError naming the file and the reason; a failed load leaves
    // the text as it was, a failed save leaves an older file untouched.
    void LoadFile(const QString& path);
    void SaveFile(const QString& path) const;
    curve::rtf::RichDocument SelRTF() const;
    void setSelRTF(const curve::rtf::RichDocument& markup);
    // Text that is not rich-text markup goes in as plain text.
    void setSelRTF(const QString& markupOrText);
    int SelLength() const;

    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::frmDocument* ui;
    QString caption_;
};
