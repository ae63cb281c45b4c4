// The RTF writer.  Output is 7-bit ASCII so that it survives any transport;
// characters of Windows-1252 are written as \'hh, the rest as \uN with a '?'
// for readers that do not know \u.
#include "documents/code_pages.h"
#include "documents/rich_text.h"
#include "documents/utf8.h"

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
    case FontFamily::Roman: return "\\froman";
    case FontFamily::Swiss: return "\\fswiss";
    case FontFamily::Modern: return "\\fmodern";
    case FontFamily::Script: return "\\fscript";
    case FontFamily::Decor: return "\\fdecor";
    case FontFamily::Tech: return "\\ftech";
    case FontFamily::Nil: break;
    }
    return "\\fnil";
}

void appendWord(std::string& out, const char* word, int parameter) {
    out += word;
    out += std::to_string(parameter);
}

bool hasFont(const CharFormat& f) { return !f.fontName.empty() || f.family != FontFamily::Nil; }

struct Tables {
    std::map<std::pair<std::string, FontFamily>, int> fontIndex;
    std::vector<std::pair<std::string, FontFamily>> fonts; // table entries 1...
    std::map<std::tuple<int, int, int>, int> colourIndex;
    std::vector<Colour> colours; // table entries 1...; entry 0 is "automatic"

    int font(const CharFormat& f) {
        const auto key = std::make_pair(f.fontName, f.family);
        const auto [it, added] = fontIndex.emplace(key, static_cast<int>(fonts.size()) + 1);
        if (added)
            fonts.push_back(key);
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

} // namespace

std::string writeRtf(const RichDocument& source) {
    const RichDocument document = normalised(source);
    Tables tables;
    for (const Paragraph& paragraph : document.paragraphs)
        for (const Run& run : paragraph.runs) {
            if (hasFont(run.format))
                tables.font(run.format);
            if (run.format.colour)
                tables.colour(*run.format.colour);
            if (run.format.background)
                tables.colour(*run.format.background);
        }

    std::string body;
    for (const Paragraph& paragraph : document.paragraphs) {
        body += "\\pard";
        switch (paragraph.alignment) {
        case Alignment::Left: break;
        case Alignment::Centre: body += "\\qc"; break;
        case Alignment::Right: body += "\\qr"; break;
        case Alignment::Justify: body += "\\qj"; break;
        }
        if (paragraph.leftIndentTwips != 0)
            appendWord(body, "\\li", paragraph.leftIndentTwips);
        if (paragraph.rightIndentTwips != 0)
            appendWord(body, "\\ri", paragraph.rightIndentTwips);
        if (paragraph.firstIndentTwips != 0)
            appendWord(body, "\\fi", paragraph.firstIndentTwips);
        body += ' ';
        // Each run is a group, so its properties end with it and the next run
        // starts from the default format again.
        for (const Run& run : paragraph.runs) {
            const CharFormat& f = run.format;
            if (f == CharFormat{}) {
                appendEscaped(body, run.text, false);
                continue;
            }
            body += '{';
            if (hasFont(f))
                appendWord(body, "\\f", tables.font(f));
            if (f.sizeHalfPoints != CharFormat{}.sizeHalfPoints)
                appendWord(body, "\\fs", f.sizeHalfPoints);
            if (f.bold)
                body += "\\b";
            if (f.italic)
                body += "\\i";
            if (f.underline)
                body += "\\ul";
            if (f.strike)
                body += "\\strike";
            if (f.colour)
                appendWord(body, "\\cf", tables.colour(*f.colour));
            if (f.background)
                appendWord(body, "\\highlight", tables.colour(*f.background));
            body += ' ';
            appendEscaped(body, run.text, false);
            body += '}';
        }
        body += "\\par\n";
    }

    // Font 0 is the default face: without a name, a word processor shows its
    // own default there, as the screens do, and it reads back as no font.
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset0 ;}";
    for (std::size_t i = 0; i < tables.fonts.size(); ++i) {
        out += "{";
        appendWord(out, "\\f", static_cast<int>(i) + 1);
        out += familyWord(tables.fonts[i].second);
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
    out += body;
    out += "}\n";
    return out;
}

} // namespace curve::rtf
