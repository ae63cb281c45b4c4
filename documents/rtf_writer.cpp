// The RTF writer.  Output is 7-bit ASCII so that it survives any transport;
// characters of Windows-1252 are written as \'hh, the rest as \uN with a '?'
// for readers that do not know \u.
#include "documents/code_pages.h"
#include "documents/rich_text.h"
#include "documents/text_rules.h"
#include "documents/utf8.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace curve::rtf {
namespace {

// The Windows-1252 byte of a character, or 0 when it has none.
unsigned char windows1252Byte(char32_t c) {
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    const char16_t* high = codePageHighHalf(1252);
    for (int i = 0; i < 0x20; ++i)
        if (c != 0xFFFD && high[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

void appendHex(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

void appendUnicodeUnit(std::string& out, char32_t unit) {
    const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    out += "\\u";
    out += std::to_string(value);
    out += '?';
}

// Escapes text for the body (inFontTable false) or a font table entry, where
// a ';' would end the name and breaks have no meaning.
void appendEscaped(std::string& out, std::string_view text, bool inFontTable) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= 0x20 && text[pos] < 0x7F && text[pos] != '\\' &&
               text[pos] != '{' && text[pos] != '}' && !(inFontTable && text[pos] == ';'))
            ++pos;
        out.append(text.substr(start, pos - start));
        if (pos == text.size())
            break;
        const char32_t c = nextCodePoint(text, pos);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t' || c == '\n') {
            if (!inFontTable)
                out += c == '\t' ? "\\tab " : "\\line ";
        } else if (c == ';' && inFontTable) {
            appendHex(out, ';');
        } else if (c == 0 || isDroppedControl(c)) {
            // not part of any document
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const unsigned char byte = windows1252Byte(c)) {
            appendHex(out, byte);
        } else if (c > 0xFFFF) {
            appendUnicodeUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            appendUnicodeUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            appendUnicodeUnit(out, c);
        }
    }
}

const char* familyWord(FontFamily family) {
    switch (family) {
    case FontFamily::Roman:
        return "\\froman";
    case FontFamily::Swiss:
        return "\\fswiss";
    case FontFamily::Modern:
        return "\\fmodern";
    case FontFamily::Script:
        return "\\fscript";
    case FontFamily::Decor:
        return "\\fdecor";
    case FontFamily::Tech:
        return "\\ftech";
    case FontFamily::Nil:
        break;
    }
    return "\\fnil";
}

void appendWord(std::string& out, const char* word, int parameter) {
    out += word;
    out += std::to_string(parameter);
}

struct Tables {
    std::map<std::pair<std::string, FontFamily>, int> fontIndex;
    std::vector<std::pair<std::string, FontFamily>> fonts; // table entries 1...
    std::map<std::tuple<int, int, int>, int> colourIndex;
    std::vector<Colour> colours; // table entries 1...; entry 0 is "automatic"
    std::vector<int> runFonts;   // per run in document order; 0: none

    int font(const CharFormat& f) {
        auto key = std::make_pair(cleanFontName(f.fontName), f.family);
        if (key.first.empty() && key.second == FontFamily::Nil)
            return 0;
        const auto [it, added] = fontIndex.emplace(key, static_cast<int>(fonts.size()) + 1);
        if (added)
            fonts.push_back(std::move(key));
        return it->second;
    }
    int colour(const Colour& c) {
        const auto key = std::make_tuple(int{c.red}, int{c.green}, int{c.blue});
        const auto [it, added] = colourIndex.emplace(key, static_cast<int>(colours.size()) + 1);
        if (added)
            colours.push_back(c);
        return it->second;
    }
};

void appendRun(std::string& out, const Run& run, int font, Tables& tables) {
    const CharFormat& f = run.format;
    const int size = modelSize(f.sizeHalfPoints);
    if (font == 0 && size == kDefaultSizeHalfPoints && !f.bold && !f.italic && !f.underline &&
        !f.strike && !f.colour && !f.background) {
        appendEscaped(out, run.text, false);
        return;
    }
    // A group, so that the run's properties end with it and the next run
    // starts from the default format again.
    out += '{';
    if (font != 0)
        appendWord(out, "\\f", font);
    if (size != kDefaultSizeHalfPoints)
        appendWord(out, "\\fs", size);
    if (f.bold)
        out += "\\b";
    if (f.italic)
        out += "\\i";
    if (f.underline)
        out += "\\ul";
    if (f.strike)
        out += "\\strike";
    if (f.colour)
        appendWord(out, "\\cf", tables.colour(*f.colour));
    if (f.background)
        appendWord(out, "\\highlight", tables.colour(*f.background));
    out += ' ';
    appendEscaped(out, run.text, false);
    out += '}';
}

} // namespace

// Text is cleaned, sizes clamped and font names trimmed here as normalised()
// does; runs are not merged, since reading merges equal neighbours anyway.
std::string writeRtf(const RichDocument& document) {
    Tables tables;
    std::size_t textBytes = 0;
    for (const Paragraph& paragraph : document.paragraphs)
        for (const Run& run : paragraph.runs) {
            tables.runFonts.push_back(tables.font(run.format));
            if (run.format.colour)
                tables.colour(*run.format.colour);
            if (run.format.background)
                tables.colour(*run.format.background);
            textBytes += run.text.size();
        }

    // Text without a face of its own names no font at all (no \\deff, no
    // font 0), so that a word processor shows its own default face there, as
    // the screens do; an unnamed font would arrive under a made-up name.
    std::string out;
    out.reserve(textBytes + textBytes / 8 +
                32 * (document.paragraphs.size() + tables.runFonts.size()) + 256);
    out += "{\\rtf1\\ansi\\ansicpg1252\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < tables.fonts.size(); ++i) {
        out += "{";
        appendWord(out, "\\f", static_cast<int>(i) + 1);
        out += familyWord(tables.fonts[i].second);
        // A fixed pitch as well, for readers that pick a face by pitch.
        if (tables.fonts[i].second == FontFamily::Modern)
            out += "\\fprq1";
        out += "\\fcharset0 ";
        appendEscaped(out, tables.fonts[i].first, true);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const Colour& c : tables.colours) {
        appendWord(out, "\\red", c.red);
        appendWord(out, "\\green", c.green);
        appendWord(out, "\\blue", c.blue);
        out += ';';
    }
    out += "}\n";
    if (document.page) {
        const PageFormat& page = *document.page;
        appendWord(out, "\\paperw", std::clamp(page.paperWidthTwips, 0, kMaxPageTwips));
        appendWord(out, "\\paperh", std::clamp(page.paperHeightTwips, 0, kMaxPageTwips));
        appendWord(out, "\\margl", std::clamp(page.marginLeftTwips, 0, kMaxPageTwips));
        appendWord(out, "\\margr", std::clamp(page.marginRightTwips, 0, kMaxPageTwips));
        appendWord(out, "\\margt", std::clamp(page.marginTopTwips, 0, kMaxPageTwips));
        appendWord(out, "\\margb", std::clamp(page.marginBottomTwips, 0, kMaxPageTwips));
        if (page.landscape)
            out += "\\landscape";
        out += "\n";
    }

    std::size_t runIndex = 0;
    for (const Paragraph& paragraph : document.paragraphs) {
        out += "\\pard";
        switch (paragraph.alignment) {
        case Alignment::Left:
            break;
        case Alignment::Centre:
            out += "\\qc";
            break;
        case Alignment::Right:
            out += "\\qr";
            break;
        case Alignment::Justify:
            out += "\\qj";
            break;
        }
        if (paragraph.leftIndentTwips != 0)
            appendWord(out, "\\li", paragraph.leftIndentTwips);
        if (paragraph.rightIndentTwips != 0)
            appendWord(out, "\\ri", paragraph.rightIndentTwips);
        if (paragraph.firstIndentTwips != 0)
            appendWord(out, "\\fi", paragraph.firstIndentTwips);
        out += ' ';
        for (const Run& run : paragraph.runs)
            appendRun(out, run, tables.runFonts[runIndex++], tables);
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

} // namespace curve::rtf
