#pragma once
// Text placed in HTML or XML, as element content or attribute value: the
// markup characters become entities, and control characters (which XML 1.0
// cannot carry, and which would break a line or a cell) become blanks.
#include <string>
#include <string_view>

namespace curve {

inline void appendMarkupText(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
        }
    }
}

inline std::string markupText(std::string_view text) {
    std::string out;
    appendMarkupText(out, text);
    return out;
}

} // namespace curve
