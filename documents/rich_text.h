#pragma once
// The rich-text document model of the report window and the help screens, and
// its RTF codec.  Plain C++: the screens turn a RichDocument into a
// QTextDocument and back (documents/rich_text_qt.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curve::rtf {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

enum class FontFamily { Nil, Roman, Swiss, Modern, Script, Decor, Tech };

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int sizeHalfPoints = 24;             // \fs, half-points (24 = 12 pt)
    std::string fontName;                // empty: the document's default face (no \f, no \deff)
    FontFamily family = FontFamily::Nil; // from the font table
    std::optional<Colour> colour;        // \cf; nothing: automatic
    std::optional<Colour> background;    // \cb or \highlight; nothing: none
    bool operator==(const CharFormat&) const = default;
};

struct Run {
    std::string text; // UTF-8; a tab is '\t', a line break inside a paragraph (\line) is '\n'
    CharFormat format;
    bool operator==(const Run&) const = default;
};

enum class Alignment { Left, Centre, Right, Justify };

struct Paragraph {
    Alignment alignment = Alignment::Left;
    int leftIndentTwips = 0;  // \li
    int rightIndentTwips = 0; // \ri
    int firstIndentTwips = 0; // \fi, may be negative
    std::vector<Run> runs;    // adjacent runs of equal format are merged
    bool operator==(const Paragraph&) const = default;
};

// The page a document is laid out on, as word processors read it from the
// markup.  Paper sizes are given as the sheet lies: a landscape page has the
// larger width.
inline constexpr int kMaxPageTwips = 31680; // 22 inches, the largest page
struct PageFormat {
    int paperWidthTwips = 11906; // A4
    int paperHeightTwips = 16838;
    int marginLeftTwips = 1800; // a word processor's own defaults
    int marginRightTwips = 1800;
    int marginTopTwips = 1440;
    int marginBottomTwips = 1440;
    bool landscape = false;
    bool operator==(const PageFormat&) const = default;
};

struct RichDocument {
    std::vector<Paragraph> paragraphs; // at least one after reading
    std::optional<PageFormat> page;    // nothing: the reader's own page
    bool operator==(const RichDocument&) const = default;
    // The text alone, paragraphs joined by '\n'.
    std::string plainText() const;
};

// True when the bytes begin with "{\rtf" (what decides between markup and plain text).
bool looksLikeRtf(std::string_view bytes);

// Reads RTF markup.  Never throws on malformed input: unbalanced braces,
// truncated files, huge parameters and deep nesting give whatever text was
// read so far.  Pictures, \* and unknown destinations are skipped.
RichDocument readRtf(std::string_view markup);

// Plain text (CR LF, CR or LF end a paragraph) as a document in the default format.
RichDocument fromPlainText(std::string_view text);

// The form every document read by readRtf has: text is valid UTF-8 (each bad
// byte becomes U+FFFD) without control characters other than '\t' and '\n',
// font names are trimmed, free of control characters and at most 255 bytes
// long (cut at a character boundary), sizes lie in
// 1..3276 half-points, empty runs are dropped, adjacent runs of equal format
// merged, and there is at least one paragraph.
RichDocument normalised(RichDocument document);

// Writes ASCII-only RTF (\ansi\ansicpg1252, a font table and a colour table,
// one \par per paragraph) that readRtf reads back to an equal document:
// readRtf(writeRtf(d)) == normalised(d).
std::string writeRtf(const RichDocument& document);

} // namespace curve::rtf
