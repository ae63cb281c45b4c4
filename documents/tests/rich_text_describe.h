#pragma once
// A compact text form of a rich-text document for test tables:
// paragraphs joined by '|', a paragraph's properties in [..] before it,
// each formatted run as {properties:text}, default-format runs bare.
#include "documents/rich_text.h"

#include <cstdio>
#include <string>

namespace curve::rtf::test {

inline std::string describeColour(const Colour& c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", c.red, c.green, c.blue);
    return buffer;
}

inline std::string describe(const CharFormat& f) {
    static const char* const families[] = {"nil",    "roman", "swiss", "modern",
                                           "script", "decor", "tech"};
    std::string out;
    const auto add = [&](const std::string& item) { out += (out.empty() ? "" : " ") + item; };
    if (f.bold)
        add("b");
    if (f.italic)
        add("i");
    if (f.underline)
        add("ul");
    if (f.strike)
        add("strike");
    if (f.sizeHalfPoints != 24)
        add("fs" + std::to_string(f.sizeHalfPoints));
    if (!f.fontName.empty() || f.family != FontFamily::Nil)
        add("f=" + f.fontName + "/" + families[static_cast<int>(f.family)]);
    if (f.colour)
        add("cf=" + describeColour(*f.colour));
    if (f.background)
        add("bg=" + describeColour(*f.background));
    return out;
}

// With asLines, each paragraph is one line and tabs and line breaks show as
// \t and \n (the form of the golden files).
inline std::string describe(const RichDocument& document, bool asLines = false) {
    std::string out;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        const Paragraph& p = document.paragraphs[i];
        if (i > 0)
            out += asLines ? '\n' : '|';
        std::string props;
        const auto add = [&](const std::string& item) {
            props += (props.empty() ? "" : " ") + item;
        };
        if (p.alignment == Alignment::Centre)
            add("qc");
        if (p.alignment == Alignment::Right)
            add("qr");
        if (p.alignment == Alignment::Justify)
            add("qj");
        if (p.leftIndentTwips)
            add("li" + std::to_string(p.leftIndentTwips));
        if (p.rightIndentTwips)
            add("ri" + std::to_string(p.rightIndentTwips));
        if (p.firstIndentTwips)
            add("fi" + std::to_string(p.firstIndentTwips));
        if (!props.empty())
            out += "[" + props + "]";
        for (const Run& run : p.runs) {
            std::string text;
            for (const char c : run.text)
                text += !asLines    ? std::string(1, c)
                        : c == '\t' ? "\\t"
                        : c == '\n' ? "\\n"
                                    : std::string(1, c);
            const std::string format = describe(run.format);
            out += format.empty() ? text : "{" + format + ":" + text + "}";
        }
    }
    return out;
}

} // namespace curve::rtf::test
