#pragma once
// A document of the report window: one rich-text control, rtfText, inside a
// 100-twip border.  The text and its formats live only in the control.
#include <QByteArray>
#include <QString>
#include <QTextEdit>
#include <QWidget>
#include <cstddef>

#include "documents/rich_text.h"

class QTimer;

namespace Ui {
class frmDocument;
}

// The rich-text control of a document.  Everything that brings outside
// content in (middle-click paste, drag and drop, Qt's own paste) goes through
// the rich-text model, so that only what the model can hold arrives; what it
// gives out (drag, its own copy) is plain text beside the markup.
class RichTextBox : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

class frmDocument : public QWidget {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);
    ~frmDocument() override;

    RichTextBox* rtfText;

    // The document's name: "Document N", "OUTPUT", a report's
    // "OUTPUT (transition T-1, 08:41)" or a file's path.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The full path of the file the document was loaded from or saved to
    // (where Save writes); empty for a document never saved.
    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }
    // The report shown, for a document made from a calculator's report; 0 otherwise.
    quint64 reportSerial() const { return reportSerial_; }
    void setReportSerial(quint64 serial) { reportSerial_ = serial; }
    // A report (plain text, or rich text all in a fixed-pitch face) is shown
    // without wrapping, so that its columns stay aligned.
    bool unwrapped() const { return unwrapped_; }

    // The rich-text control's operations.  LoadFile and SaveFile throw
    // curve::FileError naming the file and the reason; a failed load leaves
    // the text as it was, a failed save leaves an older file untouched.
    //
    // A long document is shown from its first screenfuls at once and filled
    // in from the event loop: until loaded() it is read-only, and whatever
    // needs the whole text (saving, printing, copying, Select All) first
    // completes it with finishLoading().
    void LoadFile(const QString& path);
    void LoadBytes(const QByteArray& bytes);
    bool loading() const { return loading_; }
    void finishLoading();
    void SaveFile(const QString& path, const curve::rtf::PageFormat& page);
    curve::rtf::RichDocument SelRTF() const;
    void setSelRTF(const curve::rtf::RichDocument& markup);
    // Text that is not rich-text markup goes in as plain text.
    void setSelRTF(const QString& markupOrText);
    // Plain text in the format at the caret.
    void setSelText(const QString& text);
    int SelLength() const;

    void Form_Resize();

    // Paragraphs put in at once when a document is loaded, the rest following
    // from the event loop: more than the tallest screen shows.
    static constexpr std::size_t kFirstParagraphs = 400;

signals:
    // A document being filled in holds the whole text now.
    void loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::frmDocument* ui;
    QString caption_;
    QString filePath_;
    quint64 reportSerial_ = 0;
    bool unwrapped_ = false;

    void fillSome();
    void endLoading();
    void dropLoading();
    // A document being filled in: the paragraphs still to come and the
    // control's state to give back once it holds them all.
    bool loading_ = false;
    curve::rtf::RichDocument pending_;
    std::size_t pendingNext_ = 0;
    bool readOnlyBefore_ = false;
    bool undoBefore_ = true;
    QTimer* fill_;
};
