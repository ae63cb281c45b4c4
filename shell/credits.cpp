/*
 * Turns the text of a credits file into the Credits that the about, contact and acknowledgement
 * screens show. loadCredits reads the file within a size limit and hands its text to parseCredits.
 * parseCredits checks that the whole text is UTF-8, starts from the built-in credits and
 * overwrites one field for each key line. It maps each key to its field through field and decodes
 * each value through unescaped. Every parse error is thrown as a CreditsError that names the line,
 * and loadCredits turns it, like any read failure, into the built-in credits, so the screens get a
 * full set either way.
 */
#include "shell/credits.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace curve {

namespace {

// Room for a long acknowledgement; anything bigger is not a credits file.
constexpr std::uintmax_t kMaxCreditsBytes = 64 * 1024;

// Only spaces and tabs count as blanks; parseCredits strips a trailing carriage return before it
// trims.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void fail(int line, const std::string& what) {
    throw CreditsError("credits line " + std::to_string(line) + ": " + what);
}

// Each character is checked before it is decoded, so a raw tab or other control byte is rejected.
// For example, the value a\nb becomes a, a line break, then b.
std::string unescaped(std::string_view value, int line) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (static_cast<unsigned char>(c) < 0x20)
            fail(line, "control character in value");
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash in the last place has nothing to escape.
        if (i + 1 == value.size())
            fail(line, "value ends in a lone backslash");
        const char next = value[++i];
        if (next == 'n')
            out += '\n';
        else if (next == '\\')
            out += '\\';
        else
            fail(line, std::string("unknown escape \\") + next);
    }
    return out;
}

// Checks that the text is UTF-8, so that what the screens show is what was written.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        std::uint32_t code = 0;
        // A byte below 0x80 is a complete one-byte character and needs no further check.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The continuation bytes must sit at i+1 up to i+more, so i+more must be a valid index; a
        // two-byte lead byte in the last place fails here.
        if (i + more >= s.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (t & 0x3F);
        }
        // The smallest code point that each length may encode. A longer form of a smaller value is
        // rejected, such as C0 80, which decodes to 0 but is below 0x80. Values above 0x10FFFF and
        // the surrogates D800 to DFFF are rejected too.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// Returns null for an unknown key, which parseCredits reports. The key is compared trimmed but
// with its letter case as written.
std::string* field(Credits& credits, std::string_view key) {
    if (key == "licence")
        return &credits.licence;
    if (key == "maintainers")
        return &credits.maintainers;
    if (key == "contact")
        return &credits.contact;
    if (key == "acknowledgement")
        return &credits.acknowledgement;
    // The length check leaves at least one character after "contactN.", and the digit picks the
    // row: "contact2.email" gives contacts[1].email. "contact4.name" and "contact1name" fall
    // through to null.
    if (key.size() > 9 && key.substr(0, 7) == "contact" && key[7] >= '1' && key[7] <= '3' &&
        key[8] == '.') {
        CreditsContact& row = credits.contacts[static_cast<std::size_t>(key[7] - '1')];
        const std::string_view part = key.substr(9);
        if (part == "name")
            return &row.name;
        if (part == "detail")
            return &row.detail;
        if (part == "email")
            return &row.email;
    }
    return nullptr;
}

} // namespace

// Rows 2 and 3 of contacts are left empty here, so with these credits the contact screen shows one
// row.
Credits builtInCredits() {
    Credits credits;
    credits.licence = "Distributed under the licence terms supplied with this program.";
    credits.maintainers = "The curve maintainers";
    credits.contact = "Questions, problems and suggestions: the project's issue tracker";
    credits.contacts[0] = {"The curve maintainers", "Calculations, screens and reports",
                           "through the project's issue tracker"};
    credits.acknowledgement =
        "The calculations of this program follow the permanent-way practice that national "
        "railway standards bodies publish for broad and metre gauge track: the limits of cant, "
        "cant deficiency and cant excess, the rates of change of cant and cant deficiency, the "
        "maximum permissible speed on curves and the minimum radius for a speed, transition "
        "curves laid out as cubic parabolas, and vertical curves between two gradients with "
        "their minimum radii.\n\n"
        "The formulas are those of the standard textbooks and track manuals of railway "
        "engineering. The limits supplied with the program are examples: check them against "
        "the edition of the standards that applies to your railway before you rely on a "
        "result.";
    return credits;
}

Credits parseCredits(std::string_view text) {
    if (!validUtf8(text))
        throw CreditsError("credits file is not UTF-8 text");
    // Starting from the built-in text is what lets a file set only some of the keys.
    Credits credits = builtInCredits();
    std::vector<std::string> keysSeen;
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        // The last line need not end in a newline: find returns npos, substr takes the rest, and
        // text becomes empty.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Accepts CR LF line endings as well as LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        const std::size_t eq = content.find('=');
        if (eq == std::string_view::npos)
            fail(lineNo, "expected key = value");
        const std::string_view key = trimmed(content.substr(0, eq));
        std::string* target = field(credits, key);
        if (!target)
            fail(lineNo, "unknown key \"" + std::string(key) + "\"");
        // Duplicates are checked after unknown keys, so a repeated unknown key is reported as
        // unknown. A repeat is an error even when both values are equal.
        for (const std::string& k : keysSeen)
            if (k == key)
                fail(lineNo, "key \"" + std::string(key) + "\" given twice");
        keysSeen.emplace_back(key);
        *target = unescaped(trimmed(content.substr(eq + 1)), lineNo);
    }
    return credits;
}

Credits loadCredits(const std::filesystem::path& file) {
    try {
        std::error_code error;
        // The error_code overload reports a missing file through error instead of throwing; a file
        // over 64 KiB is refused before it is read.
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error || size > kMaxCreditsBytes)
            return builtInCredits();
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return builtInCredits();
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad())
            return builtInCredits();
        return parseCredits(text.str());
    } catch (const std::exception&) {
        return builtInCredits();
    }
}

} // namespace curve
