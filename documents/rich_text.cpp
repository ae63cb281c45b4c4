// The parts of the rich-text model that are not the RTF codec itself.
#include "documents/rich_text.h"

#include "documents/code_pages.h"
#include "documents/utf8.h"

#include <algorithm>

namespace curve::rtf {
namespace {

constexpr int kDefaultSize = 24;
constexpr int kMaxSize = 3276;

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        if (nextCodePoint(text, pos) == 0xFFFD && text.substr(before, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

// Valid UTF-8 without the control characters the model leaves out; with
// keepBreaks false, tabs and line breaks go too (font names).
std::string cleanText(std::string_view text, bool keepBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextCodePoint(text, pos);
        if (c == 0 || isDroppedControl(c) || (!keepBreaks && (c == '\t' || c == '\n')))
            continue;
        appendUtf8(out, c);
    }
    return out;
}

} // namespace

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
    if (isValidUtf8(text)) {
        decoded.assign(text);
    } else {
        const char16_t* high = codePageHighHalf(1252);
        for (const char ch : text) {
            const auto byte = static_cast<unsigned char>(ch);
            appendUtf8(decoded, byte < 0x80 ? char32_t{byte} : char32_t{high[byte - 0x80]});
        }
    }
    RichDocument document;
    std::string line;
    const auto endLine = [&] {
        Paragraph paragraph;
        std::string clean = cleanText(line, true);
        if (!clean.empty())
            paragraph.runs.push_back(Run{std::move(clean), CharFormat{}});
        document.paragraphs.push_back(std::move(paragraph));
        line.clear();
    };
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char c = decoded[i];
        if (c == '\r') {
            if (i + 1 < decoded.size() && decoded[i + 1] == '\n')
                ++i;
            endLine();
        } else if (c == '\n') {
            endLine();
        } else {
            line += c;
        }
    }
    if (!line.empty() || document.paragraphs.empty())
        endLine();
    return document;
}

RichDocument normalised(RichDocument document) {
    for (Paragraph& paragraph : document.paragraphs) {
        std::vector<Run> runs;
        runs.reserve(paragraph.runs.size());
        for (Run& run : paragraph.runs) {
            run.text = cleanText(run.text, true);
            if (run.text.empty())
                continue;
            CharFormat& f = run.format;
            f.sizeHalfPoints = f.sizeHalfPoints <= 0 ? kDefaultSize : std::min(f.sizeHalfPoints, kMaxSize);
            f.fontName = cleanText(f.fontName, false);
            const auto first = f.fontName.find_first_not_of(' ');
            f.fontName = first == std::string::npos
                             ? std::string{}
                             : f.fontName.substr(first, f.fontName.find_last_not_of(' ') - first + 1);
            if (!runs.empty() && runs.back().format == f)
                runs.back().text += run.text;
            else
                runs.push_back(std::move(run));
        }
        paragraph.runs = std::move(runs);
    }
    if (document.paragraphs.empty())
        document.paragraphs.emplace_back();
    return document;
}

} // namespace curve::rtf
