// The parts of the rich-text model that are not the RTF codec itself.
#include "documents/rich_text.h"

#include "documents/code_pages.h"
#include "documents/text_rules.h"
#include "documents/utf8.h"

#include <algorithm>

namespace curve::rtf {
namespace {

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        // nextCodePoint advances pos itself and yields 0xFFFD for a bad sequence, so that result
        // counts as invalid only when the three bytes at that position differ from the literal
        // sequence compared here; text that already holds that character stays valid.
        if (nextCodePoint(text, pos) == 0xFFFD && text.substr(before, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

// Rebuilds the text character by character: NUL, whatever isDroppedControl rejects and, with
// keepBreaks false, tabs and line feeds are left out, and everything else is written again through
// appendUtf8, so a bad byte comes out as the character nextCodePoint gives for it.
std::string cleanText(std::string_view text, bool keepBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // Printable ASCII, nearly all of a report, goes over in one piece.
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= 0x20 && text[pos] < 0x7F)
            ++pos;
        out.append(text.substr(start, pos - start));
        // Stopping here keeps nextCodePoint from being called at the end of the text.
        if (pos == text.size())
            break;
        const char32_t c = nextCodePoint(text, pos);
        // continue leaves pos past the character nextCodePoint consumed, so a dropped character is
        // skipped, not read again.
        if (c == 0 || isDroppedControl(c) || (!keepBreaks && (c == '\t' || c == '\n')))
            continue;
        appendUtf8(out, c);
    }
    return out;
}

} // namespace

std::string cleanText(std::string_view text) {
    return cleanText(text, true);
}

// Tabs and line breaks go too, since a font name is one line; the name is then cut to
// kMaxFontNameBytes and trimmed of spaces, and an all-space name becomes empty.
std::string cleanFontName(std::string_view name) {
    std::string clean = cleanText(name, false);
    // Every run carries its font's name, so one long name repeated by many
    // short runs would take memory out of all proportion to the file.
    if (clean.size() > kMaxFontNameBytes) {
        std::size_t end = kMaxFontNameBytes;
        // Steps back over UTF-8 continuation bytes (bit pattern 10xxxxxx) so the cut falls on the
        // first byte of a character; if that byte is the second of a two-byte character, end moves
        // back by one and the whole character is dropped.
        while (end > 0 && (static_cast<unsigned char>(clean[end]) & 0xC0) == 0x80)
            --end;
        clean.resize(end);
    }
    // Only spaces are trimmed, after the cut, so a name cut in the middle also loses any spaces it
    // then ends with.
    const auto first = clean.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return clean.substr(first, clean.find_last_not_of(' ') - first + 1);
}

// n paragraphs give n - 1 separators, so a paragraph without runs still shows as an empty line
// between its neighbours.
std::string RichDocument::plainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += '\n';
        for (const Run& run : paragraphs[i].runs)
            out += run.text;
    }
    return out;
}

bool looksLikeRtf(std::string_view bytes) {
    return bytes.starts_with("{\\rtf");
}

RichDocument fromPlainText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // A file that is not UTF-8 is taken to be in the Windows code page that
    // reports and notes were written in.
    std::string decoded;
    // Validity is decided for the whole text: one bad byte makes every byte from 0x80 up go
    // through the 1252 table, even bytes that form valid UTF-8 sequences elsewhere.
    const bool utf8 = isValidUtf8(text);
    if (!utf8) {
        // The table covers bytes 0x80..0xFF, so it is indexed with byte - 0x80; bytes below 0x80
        // keep their value.
        const char16_t* high = codePageHighHalf(1252);
        for (const char ch : text) {
            const auto byte = static_cast<unsigned char>(ch);
            appendUtf8(decoded, byte < 0x80 ? char32_t{byte} : char32_t{high[byte - 0x80]});
        }
    }
    RichDocument document;
    const std::string_view all = utf8 ? text : std::string_view(decoded);
    // Each line becomes one paragraph in the default CharFormat, and an empty line becomes a
    // paragraph without runs.
    const auto addParagraph = [&](std::string_view line) {
        Paragraph paragraph;
        std::string clean = cleanText(line, true);
        if (!clean.empty())
            paragraph.runs.push_back(Run{std::move(clean), CharFormat{}});
        document.paragraphs.push_back(std::move(paragraph));
    };
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = start;
        while (end < all.size() && all[end] != '\r' && all[end] != '\n')
            ++end;
        if (end == all.size()) {
            addParagraph(all.substr(start));
            break;
        }
        addParagraph(all.substr(start, end - start));
        // CR LF counts as one break, and a lone CR or LF as one each: "a\r\n\nb" gives "a", an
        // empty paragraph and "b". A break at the very end adds no empty paragraph, because the
        // loop stops once start reaches the size.
        start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    // Empty input still yields the one paragraph every document has.
    if (document.paragraphs.empty())
        addParagraph({});
    return document;
}

RichDocument normalised(RichDocument document) {
    for (Paragraph& paragraph : document.paragraphs) {
        std::vector<Run> runs;
        runs.reserve(paragraph.runs.size());
        for (Run& run : paragraph.runs) {
            // Runs that clean to nothing are dropped before the merge, so the runs on either side
            // of a dropped run can join.
            run.text = cleanText(run.text);
            if (run.text.empty())
                continue;
            CharFormat& f = run.format;
            f.sizeHalfPoints = modelSize(f.sizeHalfPoints);
            f.fontName = cleanFontName(f.fontName);
            // The comparison uses the format after size and font name are normalised, so runs that
            // differed only in, for example, spaces around the font name merge here.
            if (!runs.empty() && runs.back().format == f)
                runs.back().text += run.text;
            else
                runs.push_back(std::move(run));
        }
        paragraph.runs = std::move(runs);
    }
    if (document.paragraphs.empty())
        document.paragraphs.emplace_back();
    // Only a page that is present is clamped, each length into 0..kMaxPageTwips; landscape is left
    // as it is.
    if (document.page)
        for (int* length : {&document.page->paperWidthTwips, &document.page->paperHeightTwips,
                            &document.page->marginLeftTwips, &document.page->marginRightTwips,
                            &document.page->marginTopTwips, &document.page->marginBottomTwips})
            *length = std::clamp(*length, 0, kMaxPageTwips);
    return document;
}

} // namespace curve::rtf
