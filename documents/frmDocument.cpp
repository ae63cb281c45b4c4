#include "documents/frmDocument.h"

#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>

#include "common/report_file.h"
#include "documents/report_window.h"
#include "documents/rich_text_qt.h"
#include "ui_frmDocument.h"

namespace {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && curve::rtf::hasPastableContent(*source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (!curve::rtf::pasteInto(cursor, *source, curve::rtf::PasteAs::RichText))
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    return curve::rtf::toMimeData(curve::rtf::selectionToRichDocument(textCursor()));
}

frmDocument::frmDocument(QWidget* parent) : QWidget(parent), ui(new Ui::frmDocument) {
    ui->setupUi(this);
    rtfText = ui->rtfText;
    // Text without a size of its own is shown at the model's default size.
    QFont font = rtfText->document()->defaultFont();
    font.setPointSizeF(curve::rtf::CharFormat{}.sizeHalfPoints / 2.0);
    rtfText->document()->setDefaultFont(font);
}

frmDocument::~frmDocument() {
    delete ui;
}

void frmDocument::setCaption(const QString& caption) {
    caption_ = caption;
    // "[*]" in a title marks unsaved changes to Qt; a path may hold it literally.
    QString title = caption;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title);
}

void frmDocument::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw curve::FileError(localPath(path), file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw curve::FileError(localPath(path), file.errorString().toStdString());
    LoadBytes(bytes);
}

void frmDocument::LoadBytes(const QByteArray& bytes) {
    const curve::rtf::RichDocument document = curve::report::documentFromBytes(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    unwrapped_ = curve::report::isReportText(document);
    {
        const curve::rtf::LayoutPause pause(*rtfText->document());
        curve::rtf::setDocument(*rtfText->document(), document);
        // Inserting pushed the caret to the end; the reader starts at the top.
        // Moved while the layout is held off: a caret at the end would have Qt
        // lay out the whole document as soon as the control shows it or takes
        // the focus.
        rtfText->moveCursor(QTextCursor::Start);
        Form_Resize();
    }
}

void frmDocument::SaveFile(const QString& path, const curve::rtf::PageFormat& page) const {
    curve::writeFileAtomically(localPath(path),
                               curve::rtf::writeRtf(curve::report::fittedToPage(
                                   curve::rtf::toRichDocument(*rtfText->document()), page)));
}

curve::rtf::RichDocument frmDocument::SelRTF() const {
    return curve::rtf::selectionToRichDocument(rtfText->textCursor());
}

void frmDocument::setSelRTF(const curve::rtf::RichDocument& markup) {
    QTextCursor cursor = rtfText->textCursor();
    curve::rtf::insertDocument(cursor, markup);
    rtfText->setTextCursor(cursor);
}

void frmDocument::setSelRTF(const QString& markupOrText) {
    const QByteArray bytes = markupOrText.toUtf8();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (curve::rtf::looksLikeRtf(view)) {
        setSelRTF(curve::rtf::readRtf(view));
        return;
    }
    setSelText(markupOrText);
}

void frmDocument::setSelText(const QString& text) {
    QTextCursor cursor = rtfText->textCursor();
    curve::rtf::insertPlainText(cursor, text);
    rtfText->setTextCursor(cursor);
}

int frmDocument::SelLength() const {
    const QTextCursor cursor = rtfText->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void frmDocument::Form_Resize() {
    const double dpi = logicalDpiX();
    using curve::report::twipsToPixels;
    const int border = twipsToPixels(100, dpi);
    const int borders = twipsToPixels(200, dpi);
    // Too small (or minimised): the control keeps its former size.
    const bool minimised = isMinimized() || (parentWidget() && parentWidget()->isMinimized());
    if (!minimised && width() >= borders && height() >= borders)
        rtfText->setGeometry(border, border, width() - borders, height() - borders);
    if (unwrapped_) {
        rtfText->setLineWrapMode(QTextEdit::NoWrap);
        return;
    }
    const int wrap = rtfText->width() - twipsToPixels(400, dpi);
    if (wrap > 0) {
        rtfText->setLineWrapMode(QTextEdit::FixedPixelWidth);
        rtfText->setLineWrapColumnOrWidth(wrap);
    }
}

void frmDocument::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDocument::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Resize();
}

void frmDocument::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}
