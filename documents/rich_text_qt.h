#pragma once
// The rich-text model on Qt's text documents: what a rich-text control shows
// is a QTextDocument; what is read, written, copied and pasted is a
// RichDocument (documents/rich_text.h).  Every feature of the model survives
// the trip through a QTextDocument and back.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

#include "documents/rich_text.h"

class QMimeData;
class QTextCursor;
class QTextDocument;

namespace curve::rtf {

// Holds off Qt's layout of a document on screen while it lives.  A change to
// such a document is otherwise laid out at once, in full (for the largest
// report, a second before the window can paint).  When the pause ends, the
// document is laid out as a newly shown one is: the first screenful at once,
// the rest in the background while the window is already in use.
class LayoutPause {
public:
    explicit LayoutPause(QTextDocument& document);
    ~LayoutPause();
    LayoutPause(const LayoutPause&) = delete;
    LayoutPause& operator=(const LayoutPause&) = delete;

private:
    QTextDocument& document_;
    QSizeF page_;
};

// Replaces the whole content of `target`, formats included, with `rich`, or
// with its first `paragraphs` paragraphs.  Undo history is dropped with the
// old content.
void setDocument(QTextDocument& target, const RichDocument& rich,
                 std::size_t paragraphs = static_cast<std::size_t>(-1));
// Adds paragraphs [from, to) of `rich` after the end of `target`, each a block
// of its own: setDocument of the first paragraphs, then appendParagraphs of
// the rest, gives the document setDocument of the whole gives.
void appendParagraphs(QTextDocument& target, const RichDocument& rich, std::size_t from,
                      std::size_t to);

// Replaces the cursor's selection with `rich`.  Its first paragraph joins the
// block the cursor is in (which keeps its own paragraph format); every further
// paragraph starts a block of its own.  The cursor ends after the insertion.
void insertDocument(QTextCursor& cursor, const RichDocument& rich);

// The whole document as the model.
RichDocument toRichDocument(const QTextDocument& source);
// The cursor's selection as the model: one paragraph per block it touches;
// an empty selection gives one empty paragraph.
RichDocument selectionToRichDocument(const QTextCursor& cursor);

// A rich-text document compiled into the program (a Qt resource path such as
// ":/help/help.rtf"); an empty document when there is none.
RichDocument readRtfResource(const QString& path);

// A model text (UTF-8, '\n' a line break inside a paragraph) as the text of a
// QTextDocument block, and back.
QString toQtText(const std::string& text);
std::string fromQtText(const QString& text);

// Content from outside (clipboard, selection, drag and drop) as the model:
// the only way such content enters a document, so that it brings only what
// the model holds.  As rich text, RTF markup (text/rtf and its other names)
// comes first, then HTML, then plain text; as plain text, only the text.
// Nothing when there is nothing to paste.
enum class PasteAs { RichText, PlainText };
std::optional<RichDocument> fromMimeData(const QMimeData& source, PasteAs as);
bool hasPastableContent(const QMimeData& source);
// Replaces the cursor's selection with outside content, as rich text or as
// plain text (in the format at the cursor); false when there was nothing.
bool pasteInto(QTextCursor& cursor, const QMimeData& source, PasteAs as);
// Plain text (CR LF or CR a line end) in the format at the cursor.
void insertPlainText(QTextCursor& cursor, QString text);
// The MIME types that carry RTF markup, the Windows clipboard's name included.
QStringList richTextMimeTypes();
// A document for the clipboard or a drag: its plain text as text, the markup
// under the RTF types and HTML beside them.  The caller owns the result.
QMimeData* toMimeData(const RichDocument& rich);

} // namespace curve::rtf
