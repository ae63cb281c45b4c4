// Reads any bytes as RTF; what was read must be in normal form and must
// survive being written and read again unchanged.  Any bytes as plain text
// must give a normal document too.  The same bytes also make a document
// directly (any text, names, sizes and indents, as a screen might hand over),
// which must be written so that it reads back as its normal form.
#include "documents/rich_text.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace curve::rtf;

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool asciiOnly(const std::string& markup) {
    for (const char c : markup)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Pieces separated by 0xFF: a short piece starts a paragraph with the
// alignment and indents it gives; a longer one is a run whose first four
// bytes give its format and the length of its font name.
RichDocument documentFrom(std::string_view bytes) {
    RichDocument d;
    d.paragraphs.emplace_back();
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\xFF', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view piece = bytes.substr(start, end - start);
        const auto at = [&](std::size_t i) { return static_cast<unsigned char>(piece[i]); };
        if (piece.size() < 4) {
            Paragraph p;
            if (!piece.empty())
                p.alignment = static_cast<Alignment>(at(0) % 4);
            if (piece.size() > 1)
                p.leftIndentTwips =
                    at(1) == 0 ? INT_MIN : (at(1) == 1 ? INT_MAX : (at(1) - 128) * 97);
            if (piece.size() > 2)
                p.firstIndentTwips = (at(2) - 128) * 31;
            p.rightIndentTwips = static_cast<int>(piece.size()) * 5;
            d.paragraphs.push_back(p);
        } else {
            Run run;
            const unsigned flags = at(0);
            run.format.bold = flags & 1;
            run.format.italic = flags & 2;
            run.format.underline = flags & 4;
            run.format.strike = flags & 8;
            if (flags & 16)
                run.format.colour = Colour{at(1), at(2), at(3)};
            if (flags & 32)
                run.format.background = Colour{at(3), at(1), 7};
            run.format.family = static_cast<FontFamily>(at(1) % 7);
            run.format.sizeHalfPoints = (static_cast<int>(at(2)) - 100) * 40;
            const std::size_t nameLength = std::min<std::size_t>(at(3) % 8, piece.size() - 4);
            run.format.fontName = std::string(piece.substr(4, nameLength));
            run.text = std::string(piece.substr(4 + nameLength));
            d.paragraphs.back().runs.push_back(std::move(run));
        }
        start = end + 1;
    }
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const RichDocument document = readRtf(bytes);
    check(normalised(document) == document);
    const std::string markup = writeRtf(document);
    check(asciiOnly(markup));
    check(readRtf(markup) == document);

    const RichDocument plain = fromPlainText(bytes);
    check(normalised(plain) == plain);
    check(readRtf(writeRtf(plain)) == plain);

    const RichDocument made = documentFrom(bytes);
    const RichDocument normal = normalised(made);
    check(normalised(normal) == normal);
    const std::string madeMarkup = writeRtf(made);
    check(asciiOnly(madeMarkup));
    check(readRtf(madeMarkup) == normal);
    return 0;
}
