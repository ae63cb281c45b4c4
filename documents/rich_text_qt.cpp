/*
 * Carries rich text between the RichDocument model and Qt's QTextDocument, and between the model
 * and the clipboard. Going in, paragraphs become blocks formatted by qtBlockFormat, and runs
 * become fragments formatted by qtFormat; going out, collect walks blocks and fragments and
 * rebuilds them through modelParagraph and modelFormat. Text crosses through toQtText and
 * fromQtText, because the model writes a line break as '\n' where a Qt block holds the line
 * separator character. Pasting chooses between RTF markup, HTML and plain text before anything
 * reaches a document, and setDocument replaces content under a LayoutPause with undo turned off.
 */
#include "documents/rich_text_qt.h"

#include <QBrush>
#include <QFile>
#include <QFont>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

// The help texts are compiled into the static screen library, whose
// resources a program only sees once they are registered.
static void registerHelpResources() {
    // Qt requires Q_INIT_RESOURCE to be used outside any namespace, so the call lives in this
    // file-scope helper, which readRtfResource calls once.
    Q_INIT_RESOURCE(help);
}

namespace curve::rtf {

namespace {

// The model's font family, kept beside Qt's style hint because several
// families share one hint.
constexpr int kFamilyProperty = QTextFormat::UserProperty + 1;

// Indents are twips in the model and pixels at 96 per inch in the document.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;

// Nil and Tech both give AnyStyle, so a hint alone cannot tell them apart; qtFormat keeps the
// family in kFamilyProperty for that reason.
QFont::StyleHint styleHint(FontFamily family) {
    switch (family) {
    case FontFamily::Roman:
        return QFont::Serif;
    case FontFamily::Swiss:
        return QFont::SansSerif;
    case FontFamily::Modern:
        return QFont::TypeWriter;
    case FontFamily::Script:
        return QFont::Cursive;
    case FontFamily::Decor:
        return QFont::Decorative;
    case FontFamily::Nil:
    case FontFamily::Tech:
        break;
    }
    return QFont::AnyStyle;
}

// The stored model family wins. Otherwise the Qt style hint is mapped back, which covers formats
// from HTML or other sources: TypeWriter and Monospace both become Modern, and any other hint
// becomes Nil.
FontFamily familyOf(const QTextCharFormat& format) {
    if (format.hasProperty(kFamilyProperty))
        return static_cast<FontFamily>(format.intProperty(kFamilyProperty));
    if (!format.hasProperty(QTextFormat::FontStyleHint))
        return FontFamily::Nil;
    switch (format.fontStyleHint()) {
    case QFont::Serif:
        return FontFamily::Roman;
    case QFont::SansSerif:
        return FontFamily::Swiss;
    case QFont::TypeWriter:
    case QFont::Monospace:
        return FontFamily::Modern;
    case QFont::Cursive:
        return FontFamily::Script;
    case QFont::Decorative:
        return FontFamily::Decor;
    default:
        return FontFamily::Nil;
    }
}

QColor qtColour(const Colour& c) {
    return QColor(c.red, c.green, c.blue);
}

// A missing property means automatic colour, or no background. Converting with toRgb lets colours
// held in another colour spec still give RGB components.
std::optional<Colour> modelColour(const QTextCharFormat& format, QTextFormat::Property property) {
    if (!format.hasProperty(property))
        return std::nullopt;
    const QBrush brush = format.brushProperty(property);
    // A transparent brush (what pasted web and office text often carries)
    // is no colour: as one, it would come back black.
    if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0)
        return std::nullopt;
    const QColor c = brush.color().toRgb();
    return Colour{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                  static_cast<std::uint8_t>(c.blue())};
}

// A property the model leaves at its default is not set, so that the
// document's own default font decides it.
QTextCharFormat qtFormat(const CharFormat& f) {
    // A default CharFormat is the reference, so the default size of 24 half-points is never
    // written as an explicit point size.
    const CharFormat plain;
    QTextCharFormat q;
    if (f.bold)
        q.setFontWeight(QFont::Bold);
    if (f.italic)
        q.setFontItalic(true);
    if (f.underline)
        q.setFontUnderline(true);
    if (f.strike)
        q.setFontStrikeOut(true);
    // Half-points become points, so 21 becomes 10.5 pt; a size of zero or below is not written.
    if (f.sizeHalfPoints != plain.sizeHalfPoints && f.sizeHalfPoints > 0)
        q.setFontPointSize(f.sizeHalfPoints / 2.0);
    if (!f.fontName.empty())
        q.setFontFamilies(QStringList{QString::fromStdString(f.fontName)});
    if (f.family != FontFamily::Nil) {
        q.setFontStyleHint(styleHint(f.family));
        q.setProperty(kFamilyProperty, static_cast<int>(f.family));
    }
    if (f.colour)
        q.setForeground(qtColour(*f.colour));
    if (f.background)
        q.setBackground(qtColour(*f.background));
    return q;
}

CharFormat modelFormat(const QTextCharFormat& q) {
    CharFormat f;
    // DemiBold or heavier counts as bold, and only when the format sets a weight at all.
    f.bold = q.hasProperty(QTextFormat::FontWeight) && q.fontWeight() >= QFont::DemiBold;
    f.italic = q.fontItalic();
    f.underline = q.fontUnderline();
    f.strike = q.fontStrikeOut();
    if (q.hasProperty(QTextFormat::FontPointSize)) {
        // Points are doubled and rounded, so 10.5 pt becomes 21; a result outside 1..99999 is
        // ignored and the default of 24 stays.
        const long half = std::lround(q.fontPointSize() * 2.0);
        if (half > 0 && half < 100000)
            f.sizeHalfPoints = static_cast<int>(half);
    }
    // The families list, which qtFormat writes, is read first and only its first name is kept; the
    // single family property is a fallback.
    if (q.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = q.fontFamilies().toStringList();
        if (!families.isEmpty())
            f.fontName = families.front().toStdString();
    } else if (q.hasProperty(QTextFormat::FontFamily)) {
        f.fontName = q.stringProperty(QTextFormat::FontFamily).toStdString();
    }
    f.family = familyOf(q);
    f.colour = modelColour(q, QTextFormat::ForegroundBrush);
    f.background = modelColour(q, QTextFormat::BackgroundBrush);
    return f;
}

QTextBlockFormat qtBlockFormat(const Paragraph& p) {
    QTextBlockFormat b;
    switch (p.alignment) {
    case Alignment::Left:
        b.setAlignment(Qt::AlignLeft);
        break;
    case Alignment::Centre:
        b.setAlignment(Qt::AlignHCenter);
        break;
    case Alignment::Right:
        b.setAlignment(Qt::AlignRight);
        break;
    case Alignment::Justify:
        b.setAlignment(Qt::AlignJustify);
        break;
    }
    // There are 15 twips per pixel (1440 / 96), so 720 twips becomes a 48-pixel margin. A zero
    // indent is left unset.
    if (p.leftIndentTwips != 0)
        b.setLeftMargin(p.leftIndentTwips / kTwipsPerPixel);
    if (p.rightIndentTwips != 0)
        b.setRightMargin(p.rightIndentTwips / kTwipsPerPixel);
    if (p.firstIndentTwips != 0)
        b.setTextIndent(p.firstIndentTwips / kTwipsPerPixel);
    return b;
}

// Lets insertParagraphs reuse one QTextBlockFormat across paragraphs with the same layout.
bool sameLayout(const Paragraph& a, const Paragraph& b) {
    return a.alignment == b.alignment && a.leftIndentTwips == b.leftIndentTwips &&
           a.rightIndentTwips == b.rightIndentTwips && a.firstIndentTwips == b.firstIndentTwips;
}

// The inverse of the division in qtBlockFormat: 48 pixels give 720 twips. NaN, infinity and
// magnitudes of 1e9 or more give 0; the negated comparison also catches NaN.
int twips(double pixels) {
    const double t = std::round(pixels * kTwipsPerPixel);
    if (!(std::fabs(t) < 1e9))
        return 0;
    return static_cast<int>(t);
}

Paragraph modelParagraph(const QTextBlockFormat& b) {
    Paragraph p;
    // Centre is tested before Justify and Right, and anything else, Qt::AlignLeft included, keeps
    // the default Left.
    const Qt::Alignment h = b.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        p.alignment = Alignment::Centre;
    else if (h & Qt::AlignJustify)
        p.alignment = Alignment::Justify;
    else if (h & Qt::AlignRight)
        p.alignment = Alignment::Right;
    p.leftIndentTwips = twips(b.leftMargin());
    p.rightIndentTwips = twips(b.rightMargin());
    p.firstIndentTwips = twips(b.textIndent());
    return p;
}

// Neighbouring fragments whose Qt formats differ only in properties the model does not keep map to
// equal CharFormats here, and so join one run.
void appendRun(Paragraph& paragraph, const QString& text, const QTextCharFormat& format) {
    if (text.isEmpty())
        return;
    CharFormat f = modelFormat(format);
    if (!paragraph.runs.empty() && paragraph.runs.back().format == f) {
        paragraph.runs.back().text += fromQtText(text);
        return;
    }
    paragraph.runs.push_back(Run{fromQtText(text), std::move(f)});
}

// The part of the document between two positions, block by block.
RichDocument collect(const QTextDocument& source, int from, int to) {
    RichDocument rich;
    // The walk starts at the block holding from and goes on until a block begins after to.
    QTextBlock block = source.findBlock(from);
    for (; block.isValid(); block = block.next()) {
        const int blockStart = block.position();
        if (blockStart > to)
            break;
        Paragraph paragraph = modelParagraph(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            // Each fragment is clipped to [from, to): a fragment at 10 with length 8, with from 12
            // and to 15, gives mid(2, 3).
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end)
                continue;
            appendRun(paragraph, fragment.text().mid(start - fragment.position(), end - start),
                      fragment.charFormat());
        }
        // A block that is touched but gives no text still adds its paragraph, with the block's
        // layout.
        rich.paragraphs.push_back(std::move(paragraph));
        // A selection that ends at the start of a block ends with that empty paragraph.
        if (blockStart + block.length() > to)
            break;
    }
    // Keeps the rule of at least one paragraph when the range touches no block.
    if (rich.paragraphs.empty())
        rich.paragraphs.emplace_back();
    return rich;
}

} // namespace

// Without a page size Qt lays out nothing; given its page size back, the
// document is laid out lazily from the top.
LayoutPause::LayoutPause(QTextDocument& document)
    : document_(document), page_(document.pageSize()) {
    // The size to restore is saved in page_ by the member initialiser before it is set to zero
    // here.
    document_.setPageSize(QSizeF(0, 0));
}

LayoutPause::~LayoutPause() {
    document_.setPageSize(page_);
}

QString toQtText(const std::string& text) {
    QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // '\n' in the model is a break inside a paragraph, which is the line separator in a Qt block;
    // a raw '\n' is not used there.
    q.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    // A carriage return would split the block in Qt; the model has no use for one.
    q.remove(QLatin1Char('\r'));
    return q;
}

std::string fromQtText(const QString& text) {
    QString q = text;
    // Both separators become '\n', so a paragraph separator inside fragment text comes back as a
    // break within the same paragraph.
    q.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    q.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return q.toStdString();
}

namespace {

// Paragraphs [from, to) of `rich` at the cursor.  With `joinFirst` the first
// joins the block the cursor is in; otherwise every paragraph starts a block.
void insertParagraphs(QTextCursor& cursor, const RichDocument& rich, std::size_t from,
                      std::size_t to, bool joinFirst) {
    // A report repeats one format on every line: each Qt format is made once
    // per change of format rather than once per line.
    const Paragraph* blockSource = nullptr;
    // blockSource and charSource point into rich and only serve to notice a change of format
    // within this call.
    QTextBlockFormat blockFormat;
    const CharFormat* charSource = nullptr;
    QTextCharFormat charFormat;
    const QTextCharFormat noCharFormat;
    // The first paragraph goes into the cursor's current block and keeps that block's format; each
    // later one opens a new block first.
    bool first = joinFirst;
    for (std::size_t i = from; i < to; ++i) {
        const Paragraph& paragraph = rich.paragraphs[i];
        if (!first) {
            if (!blockSource || !sameLayout(*blockSource, paragraph)) {
                blockFormat = qtBlockFormat(paragraph);
                blockSource = &paragraph;
            }
            // The new block gets an empty char format; each run's text is inserted with its own
            // format below.
            cursor.insertBlock(blockFormat, noCharFormat);
        }
        first = false;
        for (const Run& run : paragraph.runs) {
            // Formats are compared in the model, so a report of 1000 lines, each one run in the
            // same format, builds its QTextCharFormat once.
            if (!charSource || !(*charSource == run.format)) {
                charFormat = qtFormat(run.format);
                charSource = &run.format;
            }
            cursor.insertText(toQtText(run.text), charFormat);
        }
    }
}

} // namespace

void insertDocument(QTextCursor& cursor, const RichDocument& rich) {
    // One edit block makes removing the selection and inserting the document a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertParagraphs(cursor, rich, 0, rich.paragraphs.size(), true);
    cursor.endEditBlock();
}

void setDocument(QTextDocument& target, const RichDocument& rich, std::size_t paragraphs) {
    const bool undo = target.isUndoRedoEnabled();
    // Undo is turned off so that the clear and the insertion leave no history; the earlier setting
    // is restored afterwards.
    target.setUndoRedoEnabled(false);
    {
        const LayoutPause pause(target);
        // Clearing inside the pause means neither the removal of the old content nor the new text
        // is laid out at once.
        target.clear();
        QTextCursor cursor(&target);
        if (!rich.paragraphs.empty())
            cursor.setBlockFormat(qtBlockFormat(rich.paragraphs.front()));
        cursor.beginEditBlock();
        // The default argument of -1 becomes SIZE_MAX, so std::min takes every paragraph.
        insertParagraphs(cursor, rich, 0, std::min(paragraphs, rich.paragraphs.size()), true);
        cursor.endEditBlock();
    }
    target.setUndoRedoEnabled(undo);
    target.setModified(false);
}

void appendParagraphs(QTextDocument& target, const RichDocument& rich, std::size_t from,
                      std::size_t to) {
    // The cursor goes to the end, and joinFirst false makes every paragraph a new block; this is
    // what lets setDocument of the first paragraphs, followed by this call for the rest, match
    // setDocument of the whole.
    QTextCursor cursor(&target);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // Only to is capped; when from is not below to, nothing is inserted.
    insertParagraphs(cursor, rich, from, std::min(to, rich.paragraphs.size()), false);
    cursor.endEditBlock();
}

RichDocument readRtfResource(const QString& path) {
    // The function-local static runs the registration once, on the first call, and C++ makes that
    // initialisation happen once even across threads.
    static const bool registered = (registerHelpResources(), true);
    (void)registered;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RichDocument{{Paragraph{}}, std::nullopt};
    const QByteArray bytes = file.readAll();
    return readRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

RichDocument toRichDocument(const QTextDocument& source) {
    // characterCount includes the final paragraph separator; subtracting one keeps the range to
    // the text itself.
    return collect(source, 0, source.characterCount() - 1);
}

RichDocument selectionToRichDocument(const QTextCursor& cursor) {
    if (!cursor.hasSelection() || !cursor.document())
        return RichDocument{{Paragraph{}}, std::nullopt};
    return collect(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

// fromMimeData tries the types in this order, so text/rtf is read first when several are present.
QStringList richTextMimeTypes() {
    return {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
            QStringLiteral("text/richtext"), QStringLiteral("Rich Text Format")};
}

std::optional<RichDocument> fromMimeData(const QMimeData& source, PasteAs as) {
    if (as == PasteAs::RichText) {
        for (const QString& type : richTextMimeTypes()) {
            if (!source.hasFormat(type))
                continue;
            const QByteArray bytes = source.data(type);
            const std::string_view markup(bytes.constData(),
                                          static_cast<std::size_t>(bytes.size()));
            // Data under an RTF type that does not start with "{\rtf" is passed over, and the next
            // type is tried.
            if (looksLikeRtf(markup))
                return readRtf(markup);
        }
        if (source.hasHtml()) {
            QTextDocument html;
            // The HTML goes through a throwaway QTextDocument and collect, so only what the model
            // can hold comes out of it.
            html.setHtml(source.html());
            return toRichDocument(html);
        }
    }
    if (source.hasText())
        return fromPlainText(source.text().toStdString());
    return std::nullopt;
}

bool hasPastableContent(const QMimeData& source) {
    if (source.hasText() || source.hasHtml())
        return true;
    for (const QString& type : richTextMimeTypes())
        if (source.hasFormat(type))
            return true;
    return false;
}

QMimeData* toMimeData(const RichDocument& rich) {
    auto* data = new QMimeData;
    const std::string markup = writeRtf(rich);
    const QByteArray bytes(markup.data(), static_cast<qsizetype>(markup.size()));
    data->setText(QString::fromStdString(rich.plainText()));
    // text/richtext is left out, so the markup goes under the three other names.
    for (const QString& type : richTextMimeTypes())
        if (type != QLatin1String("text/richtext"))
            data->setData(type, bytes);
    // The HTML comes from a temporary document filled by setDocument, so it carries the same
    // formats as the markup.
    QTextDocument html;
    setDocument(html, rich);
    data->setHtml(html.toHtml());
    return data;
}

void insertPlainText(QTextCursor& cursor, QString text) {
    // CR LF is replaced first, so it becomes one '\n' and not two: "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.insertText(text);
}

bool pasteInto(QTextCursor& cursor, const QMimeData& source, PasteAs as) {
    bool rich = false;
    if (as == PasteAs::RichText) {
        // Rich content means HTML, or data under any of the RTF types.
        rich = source.hasHtml();
        for (const QString& type : richTextMimeTypes())
            rich = rich || source.hasFormat(type);
    }
    if (!rich) {
        if (!source.hasText())
            return false;
        // Markup put on the clipboard as text (as this window once did) is
        // read as markup when pasted with its formatting.
        const QByteArray text = source.text().toUtf8();
        const std::string_view markup(text.constData(), static_cast<std::size_t>(text.size()));
        // Text beginning "{\rtf" is parsed as markup only when pasting with formatting; otherwise
        // it goes in as literal text.
        if (as == PasteAs::RichText && looksLikeRtf(markup))
            insertDocument(cursor, readRtf(markup));
        else
            insertPlainText(cursor, source.text());
        return true;
    }
    // When RTF types are present but none holds markup, and there is no HTML, fromMimeData falls
    // back to the text; nothing at all gives false.
    const std::optional<RichDocument> document = fromMimeData(source, as);
    if (!document)
        return false;
    insertDocument(cursor, *document);
    return true;
}

} // namespace curve::rtf
