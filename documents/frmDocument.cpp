#include "documents/frmDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "common/report_file.h"
#include "documents/report_window.h"
#include "documents/rich_text_qt.h"
#include "ui_frmDocument.h"

namespace {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// One step of filling in a long document: a few milliseconds at most, so that
// the window stays responsive, in batches of paragraphs.
constexpr qint64 kFillStepMilliseconds = 8;
constexpr std::size_t kFillBatch = 256;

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

frmDocument::frmDocument(QWidget* parent)
    : QWidget(parent), ui(new Ui::frmDocument), fill_(new QTimer(this)) {
    ui->setupUi(this);
    rtfText = ui->rtfText;
    rtfText->installEventFilter(this);
    fill_->setInterval(0);
    connect(fill_, &QTimer::timeout, this, &frmDocument::fillSome);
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
    dropLoading();
    curve::rtf::RichDocument document = curve::report::documentFromBytes(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    unwrapped_ = curve::report::isReportText(document);
    QTextDocument& text = *rtfText->document();
    const std::size_t first = std::min(document.paragraphs.size(), kFirstParagraphs);
    {
        const curve::rtf::LayoutPause pause(text);
        curve::rtf::setDocument(text, document, first);
        // Inserting pushed the caret to the end; the reader starts at the top.
        // Moved while the layout is held off: a caret at the end would have Qt
        // lay out the whole document as soon as the control shows it or takes
        // the focus.
        rtfText->moveCursor(QTextCursor::Start);
        Form_Resize();
    }
    if (first == document.paragraphs.size())
        return;
    // The first screenfuls are laid out now; the rest is added without a
    // layout (which would lay out everything before each addition) and laid
    // out once it is all there.
    text.documentLayout()->documentSize();
    text.setLayoutEnabled(false);
    undoBefore_ = text.isUndoRedoEnabled();
    text.setUndoRedoEnabled(false);
    readOnlyBefore_ = rtfText->isReadOnly();
    rtfText->setReadOnly(true);
    pending_ = std::move(document);
    pendingNext_ = first;
    loading_ = true;
    fill_->start();
}

void frmDocument::fillSome() {
    QElapsedTimer clock;
    clock.start();
    const std::size_t total = pending_.paragraphs.size();
    while (loading_ && pendingNext_ < total) {
        const std::size_t to = std::min(total, pendingNext_ + kFillBatch);
        curve::rtf::appendParagraphs(*rtfText->document(), pending_, pendingNext_, to);
        pendingNext_ = to;
        if (clock.elapsed() >= kFillStepMilliseconds)
            break;
    }
    if (loading_ && pendingNext_ >= total)
        endLoading();
}

void frmDocument::finishLoading() {
    if (!loading_)
        return;
    curve::rtf::appendParagraphs(*rtfText->document(), pending_, pendingNext_,
                                 pending_.paragraphs.size());
    pendingNext_ = pending_.paragraphs.size();
    endLoading();
}

void frmDocument::endLoading() {
    fill_->stop();
    loading_ = false;
    pending_ = {};
    pendingNext_ = 0;
    QTextDocument& text = *rtfText->document();
    // Laid out again from the top, as a newly shown document is, keeping the
    // place the reader has scrolled to: with the page held off while the
    // layout comes back, nothing is laid out until the control's own
    // relayout, which first lays out as far as the view reaches.
    text.setPageSize(QSizeF(0, 0));
    text.setLayoutEnabled(true);
    text.setUndoRedoEnabled(undoBefore_);
    text.setModified(false);
    rtfText->setReadOnly(readOnlyBefore_);
    Form_Resize();
    rtfText->setLineWrapColumnOrWidth(rtfText->lineWrapColumnOrWidth());
    emit loaded();
}

// A new load replaces a fill still in progress.
void frmDocument::dropLoading() {
    if (!loading_)
        return;
    fill_->stop();
    loading_ = false;
    pending_ = {};
    pendingNext_ = 0;
    rtfText->document()->setLayoutEnabled(true);
    rtfText->document()->setUndoRedoEnabled(undoBefore_);
    rtfText->setReadOnly(readOnlyBefore_);
}

// Select All and the control's context menu (Copy, Select All) act on the
// whole document.
bool frmDocument::eventFilter(QObject* watched, QEvent* event) {
    if (loading_ && watched == rtfText &&
        (event->type() == QEvent::ContextMenu ||
         (event->type() == QEvent::KeyPress &&
          static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll))))
        finishLoading();
    return QWidget::eventFilter(watched, event);
}

void frmDocument::SaveFile(const QString& path, const curve::rtf::PageFormat& page) {
    finishLoading();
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
    // Wrapped again at the new width once the whole text is in: a new layout
    // now would drop the lines shown while the rest is added.
    if (loading_)
        return;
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
