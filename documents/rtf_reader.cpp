// The RTF reader: one pass over the bytes with an explicit stack of group
// states, so neither nesting depth nor length can exhaust the call stack, and
// every byte is looked at a bounded number of times.
#include "documents/code_pages.h"
#include "documents/rich_text.h"
#include "documents/text_rules.h"
#include "documents/utf8.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace curve::rtf {
namespace {

// Groups deeper than this share the state of the deepest tracked group; real
// documents nest a few dozen levels at most.
constexpr std::size_t kMaxDepth = 1024;
// Marks a group that set no \f; resolve and currentCodePage replace it with defaultFont_.
constexpr int kDefaultFont = INT_MIN; // no \f given: the document's \deff font
// Never a valid index, because colour() turns negative indices into no colour.
constexpr int kNoColour = -1;

// ListText: a list item's number or bullet, kept only when it holds more than
// blanks and tabs (word processors write a lone tab there before headings).
enum class Destination : std::uint8_t { Text, Skip, FontTable, ColourTable, ListText };

// The character properties of a group as the markup gives them: table
// indices, resolved to names and colours only when a run is finished.
struct CharKey {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Text in a hidden group is not added to the body, and not to list text.
    bool hidden = false;
    int size = kDefaultSizeHalfPoints;
    int font = kDefaultFont;
    int colour = kNoColour;
    int background = kNoColour;
    bool operator==(const CharKey&) const = default;
};

// Copied into a paragraph only at endParagraph, so the properties in effect when \par arrives are
// the ones that apply.
struct ParagraphProps {
    Alignment alignment = Alignment::Left;
    int left = 0, right = 0, first = 0; // twips
};

// openGroup pushes a copy and closeGroup pops it, so any change made inside a group ends with that
// group.
struct GroupState {
    CharKey chars;
    ParagraphProps paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \uc
};

struct Font {
    std::string name;
    FontFamily family = FontFamily::Nil;
    // Set by \cpg or \fcharset; used to decode \'xx bytes in text of this font.
    int codePage = 0; // 0: the document's
};

enum class Word : std::uint8_t {
    Ignored,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    FontTable,
    ColourTable,
    SkippedDestination,
    // font table
    FamilyNil,
    FamilyRoman,
    FamilySwiss,
    FamilyModern,
    FamilyScript,
    FamilyDecor,
    FamilyTech,
    FamilyBidi,
    Charset,
    CodePage,
    Red,
    Green,
    Blue,
    // characters
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    FontSize,
    Font,
    Colour,
    Background,
    Highlight,
    Unicode,
    UnicodeSkip,
    Bin,
    ListText,
    // page
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    Landscape,
    // paragraphs
    Pard,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    // text
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Page,
    Sect,
    Character,
};

struct WordInfo {
    Word word;
    char32_t character = 0; // for Word::Character
};

// Destinations whose content is not part of the document's text.
// clang-format off
constexpr std::string_view kSkippedDestinations[] = {
    "pict", "info", "stylesheet", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "atndate",
    "atnref", "atrfstart", "atrfend", "object", "objdata", "objclass", "objname", "fldinst",
    "xe", "tc", "txe", "bkmkstart", "bkmkend", "themedata", "colorschememapping", "datastore",
    "latentstyles", "listtable", "listoverridetable", "rsidtbl", "generator", "pn", "pnseclvl",
    "filetbl", "revtbl", "private", "shp", "shpinst", "shptxt", "nonshppict", "shppict", "do",
    "template", "docvar", "xmlnstbl", "userprops", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
    "aftnsepc", "aftncn", "comment", "title", "subject", "author", "operator", "keywords",
    "doccomm", "company", "manager", "category", "hlinkbase", "buptim", "creatim", "revtim",
    "printim", "pgdsctbl", "listpicture", "fchars", "lchars", "picprop", "blipuid", "sp", "sn",
    "sv", "background", "formfield", "datafield", "protusertbl", "wgrffmtfilter", "ud",
    "mmathPr", "passwordhash"};
// clang-format on

const std::unordered_map<std::string_view, WordInfo>& wordTable() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t{
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCodePage}},
            {"deff", {Word::DefaultFont}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColourTable}},
            {"fnil", {Word::FamilyNil}},
            {"froman", {Word::FamilyRoman}},
            {"fswiss", {Word::FamilySwiss}},
            {"fmodern", {Word::FamilyModern}},
            {"fscript", {Word::FamilyScript}},
            {"fdecor", {Word::FamilyDecor}},
            {"ftech", {Word::FamilyTech}},
            {"fbidi", {Word::FamilyBidi}},
            {"fcharset", {Word::Charset}},
            {"cpg", {Word::CodePage}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"plain", {Word::Plain}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ul", {Word::Underline}},
            {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"v", {Word::Hidden}},
            {"webhidden", {Word::Hidden}},
            {"fs", {Word::FontSize}},
            {"f", {Word::Font}},
            {"cf", {Word::Colour}},
            {"cb", {Word::Background}},
            {"chcbpat", {Word::Background}},
            {"highlight", {Word::Highlight}},
            {"u", {Word::Unicode}},
            {"uc", {Word::UnicodeSkip}},
            {"bin", {Word::Bin}},
            {"listtext", {Word::ListText}},
            {"paperw", {Word::PaperWidth}},
            {"paperh", {Word::PaperHeight}},
            {"margl", {Word::MarginLeft}},
            {"margr", {Word::MarginRight}},
            {"margt", {Word::MarginTop}},
            {"margb", {Word::MarginBottom}},
            {"landscape", {Word::Landscape}},
            {"pard", {Word::Pard}},
            {"ql", {Word::AlignLeft}},
            {"qc", {Word::AlignCentre}},
            {"qr", {Word::AlignRight}},
            {"qj", {Word::AlignJustify}},
            {"qd", {Word::AlignJustify}},
            {"li", {Word::LeftIndent}},
            {"lin", {Word::LeftIndent}},
            {"ri", {Word::RightIndent}},
            {"rin", {Word::RightIndent}},
            {"fi", {Word::FirstIndent}},
            {"par", {Word::Par}},
            {"line", {Word::Line}},
            {"tab", {Word::Tab}},
            {"cell", {Word::Cell}},
            {"nestcell", {Word::Cell}},
            {"row", {Word::Row}},
            {"nestrow", {Word::Row}},
            {"page", {Word::Page}},
            {"sect", {Word::Sect}},
            {"emdash", {Word::Character, 0x2014}},
            {"endash", {Word::Character, 0x2013}},
            {"bullet", {Word::Character, 0x2022}},
            {"lquote", {Word::Character, 0x2018}},
            {"rquote", {Word::Character, 0x2019}},
            {"ldblquote", {Word::Character, 0x201C}},
            {"rdblquote", {Word::Character, 0x201D}},
            {"emspace", {Word::Character, 0x2003}},
            {"enspace", {Word::Character, 0x2002}},
            {"qmspace", {Word::Character, 0x2005}},
            {"zwj", {Word::Character, 0x200D}},
            {"zwnj", {Word::Character, 0x200C}},
            {"zwbo", {Word::Character, 0x200B}},
        };
        // Every kind of underline is shown as the one underline of the model.
        for (std::string_view w :
             {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(w, WordInfo{Word::Underline});
        for (std::string_view w : kSkippedDestinations)
            t.emplace(w, WordInfo{Word::SkippedDestination});
        return t;
    }();
    return table;
}

// The code page a font's \fcharset stands for; 0 when the document's own.
int charsetCodePage(int charset) {
    switch (charset) {
    case 77:
        return 10000;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// An \ansicpg that codePageHighHalf has no table for falls back to 1252, so byteCharacter always
// has a table to index.
int supportedCodePage(int codePage) {
    return codePageHighHalf(codePage) ? codePage : 1252;
}

bool isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One token after a backslash.
struct Control {
    // Nothing stands for a backslash that is the last byte of the input.
    enum Kind { Word, Symbol, Hex, Nothing } kind = Nothing;
    std::string_view name; // Word
    bool hasParameter = false;
    int parameter = 0; // clamped to int
    unsigned char symbol = 0;
    int hex = -1; // Hex: the byte, -1 when malformed
};

// Reads in a single pass: group states live on stack_, the text of one format gathers in pending_
// until the format changes, runs go into paragraph_, and endParagraph moves each finished
// paragraph into document_. Font and colour tables are read into fonts_ and colours_ before the
// text that uses them.
class Reader {
public:
    // stack_ starts with the state outside every group. The markup counts as wrapped when its
    // first non-blank byte is '{'.
    explicit Reader(std::string_view markup) : in_(markup) {
        stack_.emplace_back();
        const auto first = in_.find_first_not_of(" \t\r\n");
        wrapped_ = first != std::string_view::npos && in_[first] == '{';
    }

    RichDocument read() {
        const std::size_t n = in_.size();
        // finished_ is set once the outermost group closes, so bytes after it are never read.
        while (pos_ < n && !finished_) {
            const unsigned char c = static_cast<unsigned char>(in_[pos_]);
            if (c == '{') {
                ++pos_;
                openGroup();
            } else if (c == '}') {
                ++pos_;
                closeGroup();
            } else if (c == '\\') {
                ++pos_;
                const Control control = readControl();
                if (skipChars_ > 0) {
                    --skipChars_;
                    if (control.kind == Control::Word && control.name == "bin")
                        skipBinary(control.parameter);
                    continue;
                }
                handleControl(control);
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else if (skipChars_ > 0) {
                ++pos_;
                --skipChars_;
            } else {
                readText();
            }
        }
        return finish();
    }

private:
    GroupState& state() { return stack_.back(); }

    void openGroup() {
        skipChars_ = 0;
        groupStart_ = true;
        // Beyond kMaxDepth, groups are only counted. closeGroup uses up that count first, so the
        // text in them takes the deepest tracked state, and a close brace in there never pops a
        // tracked state.
        if (stack_.size() >= kMaxDepth)
            ++untrackedGroups_;
        else
            stack_.push_back(stack_.back());
    }

    void closeGroup() {
        skipChars_ = 0;
        groupStart_ = false;
        if (untrackedGroups_ > 0) {
            --untrackedGroups_;
            return;
        }
        if (stack_.size() <= 1)
            return; // a stray closing brace
        // A table is completed by its own closing brace, so the last font entry, or a colour with
        // components but no ';', is still kept.
        const Destination closing = state().destination;
        if (closing == Destination::FontTable)
            commitFont();
        else if (closing == Destination::ColourTable && colourComponents_)
            commitColour();
        stack_.pop_back();
        // List text joins the body only after the pop, when the enclosing group is body text
        // again.
        if (closing == Destination::ListText && state().destination == Destination::Text)
            commitListText();
        // What follows the document's closing brace is not part of it.
        if (stack_.size() == 1 && wrapped_)
            finished_ = true;
    }

    Control readControl() {
        Control control;
        const std::size_t n = in_.size();
        if (pos_ >= n)
            return control; // a lone backslash at the end
        const unsigned char c = static_cast<unsigned char>(in_[pos_]);
        if (isLetter(c)) {
            const std::size_t start = pos_;
            while (pos_ < n && isLetter(static_cast<unsigned char>(in_[pos_])))
                ++pos_;
            control.kind = Control::Word;
            control.name = in_.substr(start, pos_ - start);
            bool negative = false;
            // '-' is a sign only when a digit follows: "\li-360" gives -360, while after "\b-" the
            // '-' is left to be read as text.
            if (pos_ + 1 < n && in_[pos_] == '-' &&
                isDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
                negative = true;
                ++pos_;
            }
            if (pos_ < n && isDigit(static_cast<unsigned char>(in_[pos_]))) {
                // Saturate rather than overflow: any number of digits is read.
                std::int64_t value = 0;
                while (pos_ < n && isDigit(static_cast<unsigned char>(in_[pos_]))) {
                    // Capping at 2^32 keeps value * 10 within int64 for any number of digits; the
                    // clamp below then gives INT_MAX, or INT_MIN when negative.
                    value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), 1LL << 32);
                    ++pos_;
                }
                if (negative)
                    value = -value;
                control.hasParameter = true;
                control.parameter =
                    static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
            }
            // One space after a control word only delimits it and is consumed.
            if (pos_ < n && in_[pos_] == ' ')
                ++pos_;
            return control;
        }
        ++pos_;
        if (c == '\'') {
            control.kind = Control::Hex;
            // With fewer than two hex digits, hex stays -1 and pos_ is not moved, so the bytes
            // that follow are read as ordinary text.
            if (pos_ + 1 < n) {
                const int high = hexValue(static_cast<unsigned char>(in_[pos_]));
                const int low = hexValue(static_cast<unsigned char>(in_[pos_ + 1]));
                if (high >= 0 && low >= 0) {
                    control.hex = high * 16 + low;
                    pos_ += 2;
                }
            }
            return control;
        }
        // Any other byte, a raw CR or LF among them, makes a control symbol.
        control.kind = Control::Symbol;
        control.symbol = c;
        return control;
    }

    void skipBinary(int count) {
        // The jump is capped at what remains, so a huge count ends the read instead of
        // overrunning; a count of zero or below skips nothing.
        if (count > 0)
            pos_ += std::min<std::size_t>(static_cast<std::size_t>(count), in_.size() - pos_);
    }

    void handleControl(const Control& control) {
        // Any control clears the flag, so only the first control after '{' counts as being at the
        // start of its group.
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        switch (control.kind) {
        case Control::Nothing:
            return;
        case Control::Hex:
            if (control.hex >= 0)
                byteCharacter(static_cast<unsigned char>(control.hex));
            return;
        case Control::Symbol:
            handleSymbol(control.symbol, atGroupStart);
            return;
        case Control::Word:
            break;
        }
        const auto& table = wordTable();
        const auto found = table.find(control.name);
        if (found == table.end())
            return;
        const Word word = found->second.word;
        const int p = control.parameter;
        // A word with no parameter, or with a nonzero one, switches on: \b turns bold on, \b0
        // turns it off.
        const bool on = !control.hasParameter || p != 0;
        GroupState& s = state();
        // \bin is honoured even in skipped destinations, so binary data is never parsed as markup.
        if (word == Word::Bin) {
            skipBinary(p);
            return;
        }
        // In a skipped destination, every other word is ignored.
        if (s.destination == Destination::Skip)
            return;
        switch (word) {
        case Word::Ignored:
            break;
        case Word::Ansi:
            documentCodePage_ = 1252;
            break;
        case Word::Mac:
            documentCodePage_ = 10000;
            break;
        case Word::Pc:
            documentCodePage_ = 437;
            break;
        case Word::Pca:
            documentCodePage_ = 850;
            break;
        case Word::AnsiCodePage:
            documentCodePage_ = supportedCodePage(p);
            break;
        case Word::DefaultFont:
            defaultFont_ = p;
            break;
        case Word::ListText:
            // \listtext starts list text only as the first word of a group that was body text.
            if (atGroupStart && s.destination == Destination::Text) {
                s.destination = Destination::ListText;
                listText_.clear();
            }
            break;
        case Word::PaperWidth:
            page().paperWidthTwips = pageLength(p);
            break;
        case Word::PaperHeight:
            page().paperHeightTwips = pageLength(p);
            break;
        case Word::MarginLeft:
            page().marginLeftTwips = pageLength(p);
            break;
        case Word::MarginRight:
            page().marginRightTwips = pageLength(p);
            break;
        case Word::MarginTop:
            page().marginTopTwips = pageLength(p);
            break;
        case Word::MarginBottom:
            page().marginBottomTwips = pageLength(p);
            break;
        case Word::Landscape:
            page().landscape = on;
            break;
        case Word::FontTable:
            // An entry still open is committed before a new font table begins.
            commitFont();
            s.destination = Destination::FontTable;
            break;
        case Word::ColourTable:
            s.destination = Destination::ColourTable;
            colourComponents_ = false;
            red_ = green_ = blue_ = 0;
            break;
        case Word::SkippedDestination:
            // Only as a group's destination: a stray word in the body skips nothing.
            if (atGroupStart || stack_.size() > 2)
                s.destination = Destination::Skip;
            break;
        case Word::FamilyNil:
        case Word::FamilyBidi:
            fontFamily(s, FontFamily::Nil);
            break;
        case Word::FamilyRoman:
            fontFamily(s, FontFamily::Roman);
            break;
        case Word::FamilySwiss:
            fontFamily(s, FontFamily::Swiss);
            break;
        case Word::FamilyModern:
            fontFamily(s, FontFamily::Modern);
            break;
        case Word::FamilyScript:
            fontFamily(s, FontFamily::Script);
            break;
        case Word::FamilyDecor:
            fontFamily(s, FontFamily::Decor);
            break;
        case Word::FamilyTech:
            fontFamily(s, FontFamily::Tech);
            break;
        case Word::Charset:
            // \cpg replaces the code page at any point, but \fcharset fills it only while it is
            // unset, so a \cpg wins whichever comes first.
            if (s.destination == Destination::FontTable && fontEntry_.codePage == 0)
                fontEntry_.codePage = charsetCodePage(p);
            break;
        case Word::CodePage:
            if (s.destination == Destination::FontTable && codePageHighHalf(p))
                fontEntry_.codePage = p;
            break;
        case Word::Red:
            colourComponent(s, red_, p);
            break;
        case Word::Green:
            colourComponent(s, green_, p);
            break;
        case Word::Blue:
            colourComponent(s, blue_, p);
            break;
        case Word::Plain:
            // \plain goes back to the default key, which also means the \deff font and no colours.
            s.chars = CharKey{};
            break;
        case Word::Bold:
            s.chars.bold = on;
            break;
        case Word::Italic:
            s.chars.italic = on;
            break;
        case Word::Underline:
            s.chars.underline = on;
            break;
        case Word::UnderlineNone:
            s.chars.underline = false;
            break;
        case Word::Strike:
            s.chars.strike = on;
            break;
        case Word::Hidden:
            s.chars.hidden = on;
            break;
        case Word::FontSize:
            // \fs without a parameter passes 0 to modelSize.
            s.chars.size = modelSize(p);
            break;
        case Word::Font:
            // In the font table, \fN starts entry N and commits the one before it; in text it
            // selects font N for the group.
            if (s.destination == Destination::FontTable) {
                commitFont();
                fontEntry_.name.clear();
                fontEntryOpen_ = true;
                fontEntryNumber_ = p;
            } else {
                s.chars.font = p;
            }
            break;
        case Word::Colour:
            s.chars.colour = p;
            break;
        case Word::Background:
            s.chars.background = p;
            break;
        case Word::Highlight:
            // \highlight0 means no background; any other value is a colour table index.
            s.chars.background = p == 0 ? kNoColour : p;
            break;
        case Word::Unicode:
            unicodeCharacter(p);
            break;
        case Word::UnicodeSkip:
            s.unicodeSkip = std::clamp(p, 0, 255);
            break;
        case Word::Bin:
            break;
        case Word::Pard:
            s.paragraph = ParagraphProps{};
            break;
        case Word::AlignLeft:
            s.paragraph.alignment = Alignment::Left;
            break;
        case Word::AlignCentre:
            s.paragraph.alignment = Alignment::Centre;
            break;
        case Word::AlignRight:
            s.paragraph.alignment = Alignment::Right;
            break;
        case Word::AlignJustify:
            s.paragraph.alignment = Alignment::Justify;
            break;
        case Word::LeftIndent:
            s.paragraph.left = p;
            break;
        case Word::RightIndent:
            s.paragraph.right = p;
            break;
        case Word::FirstIndent:
            s.paragraph.first = p;
            break;
        case Word::Par:
            paragraphBreak();
            break;
        case Word::Line:
            textCharacter('\n');
            break;
        case Word::Tab:
            textCharacter('\t');
            break;
        case Word::Cell:
            textCharacter('\t');
            lastWasCell_ = true;
            break;
        case Word::Row:
            // The last cell's separator would only leave a tab at the end of the row.
            if (lastWasCell_ && !pending_.empty() && pending_.back() == '\t')
                pending_.pop_back();
            paragraphBreak();
            break;
        case Word::Page:
        case Word::Sect:
            // A page or section break ends the paragraph only when it holds text, so one right
            // after \par adds no empty paragraph.
            if (!pending_.empty() || !paragraph_.runs.empty())
                paragraphBreak();
            break;
        case Word::Character:
            textCharacter(found->second.character);
            break;
        }
    }

    void handleSymbol(unsigned char symbol, bool atGroupStart) {
        if (state().destination == Destination::Skip)
            return;
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            textCharacter(symbol);
            break;
        case '~':
            // '~' gives U+00A0, a no-break space, and '_' below gives U+2011, a non-breaking
            // hyphen.
            textCharacter(0x00A0);
            break;
        case '_':
            textCharacter(0x2011);
            break;
        case '*':
            // Marks the group as one a reader may skip; in the middle of a
            // group it would hide the rest of the document.
            if (atGroupStart)
                state().destination = Destination::Skip;
            break;
        // A backslash before a raw line end acts as \par.
        case '\r':
        case '\n':
            paragraphBreak();
            break;
        case '\t':
            textCharacter('\t');
            break;
        default:
            break; // \- optional hyphen, \| \: and unknown symbols
        }
    }

    void fontFamily(const GroupState& s, FontFamily family) {
        if (s.destination == Destination::FontTable)
            fontEntry_.family = family;
    }

    void colourComponent(const GroupState& s, int& component, int value) {
        if (s.destination == Destination::ColourTable) {
            component = std::clamp(value, 0, 255);
            colourComponents_ = true;
        }
    }

    // \par outside body text, in the font table or in list text for example, is ignored.
    void paragraphBreak() {
        if (state().destination == Destination::Text)
            endParagraph();
    }

    void unicodeCharacter(int value) {
        const GroupState& s = state();
        if (s.destination == Destination::Text || s.destination == Destination::FontTable ||
            s.destination == Destination::ListText) {
            // Values above 32767 are written as negative numbers.
            char32_t c = 0xFFFD;
            if (value >= -32768 && value < 0)
                c = static_cast<char32_t>(value + 65536);
            else if (value >= 0 && value <= 0xFFFF)
                c = static_cast<char32_t>(value);
            if (c == '\n')
                c = 0;
            // Symbol-font bullets that word processors write in the private use area.
            if (c == 0xF0B7)
                c = 0x2022;
            else if (c == 0xF0A7)
                c = 0x25AA;
            utf16Unit(c);
        }
        // The skip count is set even when this destination drops the character, so the fallback
        // characters are always skipped.
        skipChars_ = s.unicodeSkip;
    }

    // Joins surrogate pairs written as two \u words.
    void utf16Unit(char32_t unit) {
        if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_) {
            const char32_t c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            textCharacter(c);
            return;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Two high surrogates in a row: the first becomes U+FFFD.
            if (highSurrogate_)
                textCharacter(0xFFFD);
            highSurrogate_ = unit;
            return;
        }
        // A low surrogate with no high one before it becomes U+FFFD.
        textCharacter(unit >= 0xDC00 && unit <= 0xDFFF ? char32_t{0xFFFD} : unit);
    }

    int currentCodePage() {
        const GroupState& s = state();
        // Inside the font table a \'xx belongs to the entry's name, so the entry's own code page
        // applies when set.
        if (s.destination == Destination::FontTable)
            return fontEntry_.codePage ? fontEntry_.codePage : documentCodePage_;
        const int number = s.chars.font == kDefaultFont ? defaultFont_ : s.chars.font;
        const auto font = fonts_.find(number);
        if (font != fonts_.end() && font->second.codePage != 0)
            return font->second.codePage;
        return documentCodePage_;
    }

    void byteCharacter(unsigned char byte) {
        const Destination d = state().destination;
        if (d == Destination::Skip)
            return;
        // Escaped ASCII controls other than tab are dropped.
        if (byte < 0x80) {
            // An escaped line end is not a line break; only \line is.
            if (byte < 0x20 && byte != '\t')
                return;
            // An escaped ';' ends a colour entry just as a raw one does, but in a font name it is
            // kept as a character.
            if (d == Destination::ColourTable && byte == ';')
                commitColour();
            else if (d == Destination::FontTable && byte == ';')
                fontEntry_.name += ';'; // escaped, so part of the name
            else
                textCharacter(byte);
            return;
        }
        // currentCodePage always returns a page with a table: \ansicpg goes through
        // supportedCodePage, and \cpg is only taken when a table exists.
        textCharacter(codePageHighHalf(currentCodePage())[byte - 0x80]);
    }

    void readText() {
        const Destination d = state().destination;
        groupStart_ = false;
        // The fast path runs only for visible body text with no high surrogate pending, since
        // textCharacter would first have to turn that surrogate into U+FFFD.
        if (d == Destination::Text && !state().chars.hidden && !highSurrogate_) {
            // The common case: a stretch of plain ASCII goes over in one piece.
            const std::size_t start = pos_;
            while (pos_ < in_.size()) {
                const unsigned char c = static_cast<unsigned char>(in_[pos_]);
                if (c < 0x20 || c >= 0x7F || c == '\\' || c == '{' || c == '}')
                    break;
                ++pos_;
            }
            if (pos_ > start) {
                // useKey comes before the append, so text gathered under an earlier format is
                // flushed with its own key.
                useKey(state().chars);
                pending_.append(in_.substr(start, pos_ - start));
                lastWasCell_ = false;
                return;
            }
        }
        // One byte on the slow path: ';' ends a table entry, other control bytes besides tab are
        // dropped, and printable bytes go through byteCharacter, which decodes bytes from 0x80 up
        // by code page.
        const unsigned char c = static_cast<unsigned char>(in_[pos_++]);
        if (d == Destination::FontTable && c == ';') {
            commitFont();
        } else if (d == Destination::ColourTable && c == ';') {
            commitColour();
        } else if (c == '\t') {
            textCharacter('\t');
        } else if (c >= 0x20) {
            byteCharacter(c);
        }
    }

    void textCharacter(char32_t c) {
        const GroupState& s = state();
        // A high surrogate followed by anything other than its low half is replaced by U+FFFD
        // before this character.
        if (highSurrogate_) {
            highSurrogate_ = 0;
            textCharacter(0xFFFD);
        }
        if (c == 0 || isDroppedControl(c))
            return;
        if (s.destination == Destination::FontTable) {
            if (c != '\t' && c != '\n')
                appendUtf8(fontEntry_.name, c);
            return;
        }
        if (s.destination == Destination::ListText) {
            if (!s.chars.hidden) {
                // The list text's format is that of its first visible character.
                if (listText_.empty())
                    listTextKey_ = s.chars;
                appendUtf8(listText_, c);
            }
            return;
        }
        if (s.destination != Destination::Text || s.chars.hidden)
            return;
        useKey(s.chars);
        appendUtf8(pending_, c);
        lastWasCell_ = false;
    }

    // pending_ only ever holds text of a single key; a new key flushes it to a run first.
    void useKey(const CharKey& key) {
        if (key == pendingKey_)
            return;
        flushPending();
        pendingKey_ = key;
    }

    // An unknown font number leaves the name empty and the family Nil, and a colour index out of
    // range gives no colour.
    CharFormat resolve(const CharKey& key) const {
        CharFormat format;
        format.bold = key.bold;
        format.italic = key.italic;
        format.underline = key.underline;
        format.strike = key.strike;
        format.sizeHalfPoints = key.size;
        const int number = key.font == kDefaultFont ? defaultFont_ : key.font;
        if (const auto font = fonts_.find(number); font != fonts_.end()) {
            format.fontName = font->second.name;
            format.family = font->second.family;
        }
        format.colour = colour(key.colour);
        format.background = colour(key.background);
        return format;
    }

    std::optional<Colour> colour(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= colours_.size())
            return std::nullopt;
        // An entry of the table with no components is nullopt, which is automatic colour.
        return colours_[static_cast<std::size_t>(index)];
    }

    void flushPending() {
        if (pending_.empty())
            return;
        CharFormat format = resolve(pendingKey_);
        // Keys that resolve to equal formats, such as two font numbers missing from the table,
        // join one run.
        if (!paragraph_.runs.empty() && paragraph_.runs.back().format == format)
            paragraph_.runs.back().text += pending_;
        else
            paragraph_.runs.push_back(Run{pending_, std::move(format)});
        pending_.clear();
    }

    void endParagraph() {
        if (highSurrogate_) {
            highSurrogate_ = 0;
            textCharacter(0xFFFD);
        }
        flushPending();
        // The paragraph gets the properties of the current group at the moment of the break.
        const ParagraphProps& props = state().paragraph;
        paragraph_.alignment = props.alignment;
        paragraph_.leftIndentTwips = props.left;
        paragraph_.rightIndentTwips = props.right;
        paragraph_.firstIndentTwips = props.first;
        document_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = Paragraph{};
        lastWasCell_ = false;
    }

    PageFormat& page() {
        // The page is created by the first page word, so markup with none leaves the document's
        // page empty.
        if (!document_.page)
            document_.page = PageFormat{};
        return *document_.page;
    }

    static int pageLength(int twips) { return std::clamp(twips, 0, kMaxPageTwips); }

    void commitListText() {
        // List text of only spaces and tabs, or none at all, is dropped.
        const bool blank = listText_.find_first_not_of(" \t") == std::string::npos;
        if (!blank) {
            useKey(listTextKey_);
            pending_ += listText_;
            lastWasCell_ = false;
        }
        listText_.clear();
    }

    void commitFont() {
        if (!fontEntryOpen_)
            return;
        fontEntry_.name = cleanFontName(fontEntry_.name);
        // Entries are keyed by number, so a repeated number replaces the earlier entry.
        fonts_[fontEntryNumber_] = std::move(fontEntry_);
        fontEntry_ = Font{};
        fontEntryOpen_ = false;
    }

    void commitColour() {
        // An entry with no component words is still pushed as no colour, which keeps later indices
        // in step with the \cf numbers.
        if (colourComponents_)
            colours_.push_back(Colour{static_cast<std::uint8_t>(red_),
                                      static_cast<std::uint8_t>(green_),
                                      static_cast<std::uint8_t>(blue_)});
        else
            colours_.push_back(std::nullopt);
        colourComponents_ = false;
        red_ = green_ = blue_ = 0;
    }

    RichDocument finish() {
        if (highSurrogate_) {
            highSurrogate_ = 0;
            textCharacter(0xFFFD);
        }
        flushPending();
        // A last paragraph is added only when it holds runs, or when there is none at all: a
        // trailing \par adds no empty paragraph, and empty input still gives one paragraph.
        if (!paragraph_.runs.empty() || document_.paragraphs.empty())
            endParagraph();
        return std::move(document_);
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    bool finished_ = false;
    bool wrapped_ = false;          // the markup is one group, as a document is
    std::vector<GroupState> stack_; // stack_[0] is outside every group
    std::size_t untrackedGroups_ = 0;
    // Set by '{' and cleared by the next control or text, so that \* and destination words can
    // tell whether they open their group.
    bool groupStart_ = false;
    int skipChars_ = 0;
    // A high surrogate waiting for its low half; any other character or a paragraph end turns it
    // into U+FFFD.
    char32_t highSurrogate_ = 0;

    int documentCodePage_ = 1252;
    int defaultFont_ = kDefaultFont;
    std::map<int, Font> fonts_;
    Font fontEntry_;
    bool fontEntryOpen_ = false;
    int fontEntryNumber_ = 0;
    // Indexed by the \cf, \cb and \highlight parameters, in the order the table lists its entries.
    std::vector<std::optional<Colour>> colours_;
    bool colourComponents_ = false;
    int red_ = 0, green_ = 0, blue_ = 0;

    RichDocument document_;
    Paragraph paragraph_;
    std::string pending_;
    CharKey pendingKey_;
    // Set by \cell so that \row can drop the trailing tab; any text clears it.
    bool lastWasCell_ = false;
    std::string listText_;
    CharKey listTextKey_;
};

} // namespace

RichDocument readRtf(std::string_view markup) {
    // Some editors put a UTF-8 byte order mark before the markup.
    if (markup.starts_with("\xEF\xBB\xBF"))
        markup.remove_prefix(3);
    // The Reader reads the view once and returns a document holding its own strings.
    return Reader(markup).read();
}

} // namespace curve::rtf
