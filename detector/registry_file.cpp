/*
 * Reads and writes a registry export text as a RegistryDocument that keeps the lines it read.
 * parse finds the encoding from a byte order mark, splits lines, checks the header, and turns key
 * lines into Sections and every other line into Entries that remember their raw text. The lookups
 * and edits compare key paths and value names without regard to ASCII case. serialize writes back
 * the raw lines of untouched entries and formats only entries whose raw lines were cleared, then
 * re-encodes as the file was read, so loading, editing and saving changes only the edited values.
 */
#include "detector/registry_file.h"

#include <algorithm>
#include <cstdint>

#include "detector/text_lines.h"

namespace vx {

namespace {

// These are the only two header lines accepted. The second marks a Unicode export, in which hex
// data of string types is UTF-16LE.
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
// The first component of every key path must be one of these, compared without case.
constexpr std::string_view kRoots[] = {"HKEY_LOCAL_MACHINE",  "HKEY_CURRENT_USER",
                                       "HKEY_CLASSES_ROOT",   "HKEY_USERS",
                                       "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

[[noreturn]] void fail(std::size_t lineNumber, const std::string& reason) {
    throw RegistryFormatError("line " + std::to_string(lineNumber) + ": " + reason);
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// True when candidate is path or lies below it, ignoring case. With path "HKEY_USERS\A",
// "hkey_users\a\b" matches but "HKEY_USERS\AB" does not, because the next character must be a
// backslash.
bool isPathOrBelow(std::string_view candidate, std::string_view path) {
    if (candidate.size() < path.size() ||
        !equalIgnoringCase(candidate.substr(0, path.size()), path)) {
        return false;
    }
    return candidate.size() == path.size() || candidate[path.size()] == '\\';
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    // Writes one to four bytes depending on the range. For example, U+00E9 becomes 0xC3 (0xC0|3)
    // followed by 0xA9 (0x80|0x29).
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Unpaired surrogates become U+FFFD; an odd last byte is dropped.
std::string utf16leToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        // A high surrogate followed by a low one forms one code point. D83D then DE00 give 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600, and both units are consumed.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

void appendUtf16le(std::string& out, std::uint32_t cp) {
    auto put = [&](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    // Code points above U+FFFF become a surrogate pair, the reverse of utf16leToUtf8. 0x1F600
    // gives 0xF600, then D800+0x3D = D83D and DC00+0x200 = DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        put(0xD800 + (cp >> 10));
        put(0xDC00 + (cp & 0x3FF));
    } else {
        put(cp);
    }
}

// Bytes that are not valid UTF-8 are taken as Latin-1 characters.
std::string utf8ToUtf16le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char b = byte(i);
        // The lead byte sets the count of continuation bytes: C2–DF one, E0–EF two, F0–F4 three.
        // ASCII, stray continuation bytes, C0, C1 and F5–FF take none and go out as one Latin-1
        // character.
        int extra = b >= 0xF5 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : 0;
        // All continuation bytes must be inside the text, so a sequence cut off at the end falls
        // back to byte-by-byte Latin-1.
        if (extra > 0 && i + extra < text.size()) {
            bool ok = true;
            // 0x3F >> extra leaves 5, 4 or 3 payload bits of the lead byte for one, two or three
            // continuation bytes.
            std::uint32_t cp = b & (0x3F >> extra);
            for (int k = 1; ok && k <= extra; ++k) {
                if ((byte(i + k) & 0xC0) != 0x80) {
                    ok = false;
                } else {
                    cp = (cp << 6) | (byte(i + k) & 0x3F);
                }
            }
            if (ok) {
                appendUtf16le(out, cp);
                i += static_cast<std::size_t>(extra) + 1;
                continue;
            }
        }
        appendUtf16le(out, b);
        ++i;
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reads the quoted text starting at s[pos] == '"'; leaves pos after the closing quote.
std::string readQuoted(std::string_view s, std::size_t& pos, std::size_t lineNumber) {
    std::string out;
    ++pos;
    while (pos < s.size() && s[pos] != '"') {
        if (s[pos] == '\\' && pos + 1 < s.size() && (s[pos + 1] == '\\' || s[pos + 1] == '"')) {
            ++pos;
        }
        out += s[pos++];
    }
    if (pos >= s.size()) {
        fail(lineNumber, "a quoted text has no closing quote");
    }
    ++pos;
    return out;
}

std::string quote(std::string_view text) {
    // This is the inverse of readQuoted: only backslash and double quote get a backslash in front.
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string hexList(std::string_view bytes) {
    // Bytes are written as lowercase two-digit hex joined by commas, with no line continuation;
    // bytes 01 AB give "01,ab".
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) {
            out += ',';
        }
        auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The type of "hex(type):" as the export format writes it: hex digits, no leading zeros.
std::string hexNumber(std::uint32_t v) {
    // The do-while still emits one digit for zero, so 0 gives "0" and 0x20000 gives "20000".
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[v & 15]);
        v >>= 4;
    } while (v != 0);
    return out;
}

bool isStringType(std::uint32_t type) {
    // The hex data of these types is treated as text: in a Unicode export it is converted between
    // UTF-16LE in the file and UTF-8 in memory.
    return type == 1 || type == 2 || type == 7;
}

} // namespace

RegistryDocument::RegistryDocument() = default;

RegistryDocument RegistryDocument::parse(std::string_view fileBytes) {
    RegistryDocument doc;
    std::string decoded;
    std::string_view text = fileBytes;
    // An FF FE mark means the rest is decoded to UTF-8 and the encoding is remembered for
    // serialize. decoded lives in this scope because text and every line view point into it.
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF &&
        static_cast<unsigned char>(text[1]) == 0xFE) {
        doc.encoding_ = Encoding::Utf16Le;
        decoded = utf16leToUtf8(text.substr(2));
        text = decoded;
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFE &&
               static_cast<unsigned char>(text[1]) == 0xFF) {
        fail(1, "big-endian UTF-16 is not supported");
    } else if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        doc.encoding_ = Encoding::Utf8Bom;
        text.remove_prefix(3);
    }
    // The error's line number counts the newlines before the first NUL.
    if (text.find('\0') != std::string_view::npos) {
        fail(1 + static_cast<std::size_t>(
                     std::count(text.begin(), text.begin() + text.find('\0'), '\n')),
             "the file holds a NUL character (not a text file?)");
    }

    std::vector<std::string_view> lines;
    bool sawCrLf = false;
    bool sawLf = false;
    // '\n' ends a line, and one trailing '\r' is stripped. A final '\n' adds no empty last line,
    // because the loop stops once start reaches the end.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end != std::string_view::npos) {
            sawLf = true;
        }
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            sawCrLf = true;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Output uses "\n" only when lines ended in LF and none in CRLF. Any CRLF, or a one-line file
    // without a newline, gives "\r\n".
    doc.eol_ = (sawLf && !sawCrLf) ? "\n" : "\r\n";

    std::size_t i = 0;
    // Blank lines before the header are skipped and are not kept for output.
    while (i < lines.size() && trimBlanks(lines[i]).empty()) {
        ++i;
    }
    if (i == lines.size()) {
        fail(
            1,
            "the file is empty: expected \"REGEDIT4\" or \"Windows Registry Editor Version 5.00\"");
    }
    std::string_view header = trimBlanks(lines[i]);
    if (header == kHeader5) {
        doc.unicode_ = true;
    } else if (header != kHeader4) {
        fail(i + 1, "expected \"REGEDIT4\" or \"Windows Registry Editor Version 5.00\"");
    }
    doc.header_ = std::string(lines[i]);
    ++i;

    for (; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        std::string_view line = trimBlanks(lines[i]);
        // Blank and ';' comment lines are kept verbatim: in the preamble before the first key,
        // later as non-value entries of the current section, so they move and vanish with that
        // section.
        if (line.empty() || line.front() == ';') {
            Entry other;
            other.rawLines.emplace_back(lines[i]);
            if (doc.sections_.empty()) {
                doc.preamble_.emplace_back(lines[i]);
            } else {
                doc.sections_.back().entries.push_back(std::move(other));
            }
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                fail(lineNumber, "a key line must end with ']'");
            }
            // Trailing backslashes are dropped from the path, so "[HKEY_USERS\A\]" is stored as
            // "HKEY_USERS\A", while rawHeader keeps the line as written.
            std::string_view path = trimBlanks(line.substr(1, line.size() - 2));
            if (!path.empty() && path.front() == '-') {
                fail(lineNumber, "key deletions (\"[-...]\") do not describe a machine state");
            }
            while (!path.empty() && path.back() == '\\') {
                path.remove_suffix(1);
            }
            // The root is the text before the first backslash, or the whole path when there is
            // none.
            std::string_view root = path.substr(0, path.find('\\'));
            if (std::none_of(std::begin(kRoots), std::end(kRoots),
                             [&](std::string_view r) { return equalIgnoringCase(r, root); })) {
                fail(lineNumber, "a key must begin with a root such as HKEY_LOCAL_MACHINE");
            }
            // A doubled backslash would leave an empty component between them.
            if (path.find("\\\\") != std::string_view::npos) {
                fail(lineNumber, "a key name is empty");
            }
            Section section;
            section.path = std::string(path);
            section.rawHeader = std::string(lines[i]);
            doc.sections_.push_back(std::move(section));
            continue;
        }
        if (doc.sections_.empty()) {
            fail(lineNumber, "a value stands before the first key line");
        }

        Entry entry;
        entry.isValue = true;
        entry.rawLines.emplace_back(lines[i]);
        std::size_t pos = 0;
        // '@' is the default value, stored with an empty name. formatValue writes any empty name
        // back as '@'.
        if (line.front() == '@') {
            pos = 1;
        } else if (line.front() == '"') {
            entry.value.name = readQuoted(line, pos, lineNumber);
        } else {
            fail(lineNumber, "expected a key line, a value line, a comment or a blank line");
        }
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) {
            ++pos;
        }
        if (pos >= line.size() || line[pos] != '=') {
            fail(lineNumber, "expected '=' after the value name");
        }
        std::string_view data = trimBlanks(line.substr(pos + 1));
        if (data.empty()) {
            fail(lineNumber, "the value has no data");
        }
        if (data.front() == '"') {
            std::size_t dpos = 0;
            std::string textValue = readQuoted(data, dpos, lineNumber);
            if (!trimBlanks(data.substr(dpos)).empty()) {
                fail(lineNumber, "unexpected text after the closing quote");
            }
            entry.value.type = kRegSz;
            // Quoted text is stored as kRegSz with a terminating NUL byte appended.
            entry.value.data = textValue + '\0';
        } else if (data == "-") {
            fail(lineNumber, "value deletions (\"=-\") do not describe a machine state");
        } else if (data.size() > 6 && equalIgnoringCase(data.substr(0, 6), "dword:")) {
            std::string_view digits = data.substr(6);
            if (digits.size() > 8) {
                fail(lineNumber, "a dword has more than eight hex digits");
            }
            std::uint32_t v = 0;
            for (char c : digits) {
                int d = hexDigit(c);
                if (d < 0) {
                    fail(lineNumber, "a dword must be written in hex digits");
                }
                v = (v << 4) | static_cast<std::uint32_t>(d);
            }
            entry.value.type = kRegDword;
            for (int k = 0; k < 4; ++k) {
                entry.value.data += static_cast<char>((v >> (8 * k)) & 0xFF);
            }
        } else if (data.size() >= 4 && equalIgnoringCase(data.substr(0, 3), "hex")) {
            std::size_t colon = data.find(':');
            std::string_view kind = data.substr(3, colon == std::string_view::npos ? 0 : colon - 3);
            std::uint32_t type = kRegBinary;
            if (colon == std::string_view::npos) {
                fail(lineNumber, "expected ':' after hex");
            }
            if (!kind.empty()) {
                if (kind.size() < 3 || kind.front() != '(' || kind.back() != ')' ||
                    kind.size() > 10) {
                    fail(lineNumber, "expected hex(type):");
                }
                type = 0;
                for (char c : kind.substr(1, kind.size() - 2)) {
                    int d = hexDigit(c);
                    if (d < 0) {
                        fail(lineNumber, "the type of hex(type) must be a hex number");
                    }
                    type = (type << 4) | static_cast<std::uint32_t>(d);
                }
            }
            std::string list(data.substr(colon + 1));
            // While the trimmed list ends in a backslash, the backslash is dropped and the next
            // trimmed line is appended. That line also joins rawLines so the entry serializes as
            // written, and i moves past it so the outer loop skips it.
            while (!list.empty() && trimBlanks(list).size() > 0 &&
                   trimBlanks(list).back() == '\\') {
                std::string_view t = trimBlanks(list);
                list = std::string(t.substr(0, t.size() - 1));
                if (i + 1 >= lines.size()) {
                    fail(lineNumber, "the file ends inside a continued hex list");
                }
                ++i;
                entry.rawLines.emplace_back(lines[i]);
                list += std::string(trimBlanks(lines[i]));
            }
            std::string bytes;
            std::string_view rest = trimBlanks(list);
            while (!rest.empty()) {
                std::size_t comma = rest.find(',');
                // Each item holds one or two hex digits, so "1" is byte 01, and an empty item as
                // in "01,,02" fails. Errors name line i + 1, which for a continued list is its
                // last line.
                std::string_view item = trimBlanks(rest.substr(0, comma));
                if (item.empty() || item.size() > 2 || hexDigit(item[0]) < 0 ||
                    (item.size() == 2 && hexDigit(item[1]) < 0)) {
                    fail(i + 1, "a hex list must be two-digit hex bytes separated by commas");
                }
                int b = hexDigit(item[0]);
                if (item.size() == 2) {
                    b = b * 16 + hexDigit(item[1]);
                }
                bytes += static_cast<char>(b);
                if (comma == std::string_view::npos) {
                    break;
                }
                rest = rest.substr(comma + 1);
                if (trimBlanks(rest).empty()) {
                    fail(i + 1, "a hex list ends with a comma");
                }
            }
            entry.value.type = type;
            // In a Unicode export the bytes of string types are decoded so data holds UTF-8; a
            // REGEDIT4 file keeps the bytes unchanged.
            entry.value.data = (doc.unicode_ && isStringType(type)) ? utf16leToUtf8(bytes) : bytes;
        } else {
            fail(lineNumber, "the data must be a quoted text, dword:, hex: or hex(type):");
        }
        doc.sections_.back().entries.push_back(std::move(entry));
    }
    return doc;
}

std::string RegistryDocument::formatValue(const RegistryValue& value) const {
    // A value is written as quoted text only when it is kRegSz, ends in NUL and holds no control
    // character other than tab before that NUL. A four-byte kRegDword is written as eight digits,
    // most significant first, so 1F 00 00 00 gives "dword:0000001f". Everything else becomes a hex
    // list, with string types re-encoded to UTF-16LE in a Unicode document.
    std::string out = value.name.empty() ? "@" : quote(value.name);
    out += '=';
    const std::string& data = value.data;
    bool plainText = value.type == kRegSz && !data.empty() && data.back() == '\0' &&
                     std::none_of(data.begin(), data.end() - 1, [](char c) {
                         return static_cast<unsigned char>(c) < 0x20 && c != '\t';
                     });
    if (plainText) {
        out += quote(std::string_view(data).substr(0, data.size() - 1));
    } else if (value.type == kRegDword && data.size() == 4) {
        static constexpr char digits[] = "0123456789abcdef";
        out += "dword:";
        for (int k = 3; k >= 0; --k) {
            auto b = static_cast<unsigned char>(data[static_cast<std::size_t>(k)]);
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    } else {
        out += value.type == kRegBinary ? std::string("hex:") : "hex(" + hexNumber(value.type) + "):";
        out += hexList((unicode_ && isStringType(value.type)) ? utf8ToUtf16le(data) : data);
    }
    return out;
}

std::string RegistryDocument::serialize() const {
    // Writes the header, then the preamble, then each section's raw header, or "[path]" for
    // sections appendSection made, then its entries, each line ending in the line end that was
    // read. The text is then given the BOM, or converted whole to UTF-16LE behind FF FE, as it was
    // found.
    std::string text = header_ + eol_;
    for (const std::string& line : preamble_) {
        text += line + eol_;
    }
    for (const Section& section : sections_) {
        text += (section.rawHeader.empty() ? "[" + section.path + "]" : section.rawHeader) + eol_;
        for (const Entry& entry : section.entries) {
            if (entry.rawLines.empty()) {
                text += formatValue(entry.value) + eol_;
            } else {
                for (const std::string& line : entry.rawLines) {
                    text += line + eol_;
                }
            }
        }
    }
    switch (encoding_) {
    case Encoding::Utf8:
        return text;
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + text;
    case Encoding::Utf16Le:
        return "\xFF\xFE" + utf8ToUtf16le(text);
    }
    return text;
}

bool RegistryDocument::keyExists(std::string_view path) const {
    // A key counts as existing when any section is it or lies below it, so a key implied only by a
    // deeper section counts.
    return std::any_of(sections_.begin(), sections_.end(),
                       [&](const Section& s) { return isPathOrBelow(s.path, path); });
}

const RegistryValue* RegistryDocument::findValue(std::string_view path,
                                                 std::string_view name) const {
    // Only sections of exactly this path are searched. Across all of them, the last matching
    // definition is returned.
    const RegistryValue* found = nullptr;
    for (const Section& section : sections_) {
        if (!equalIgnoringCase(section.path, path)) {
            continue;
        }
        for (const Entry& entry : section.entries) {
            if (entry.isValue && equalIgnoringCase(entry.value.name, name)) {
                found = &entry.value; // a later definition wins, as on import
            }
        }
    }
    return found;
}

bool RegistryDocument::createKey(std::string_view path) {
    // Returns false when the key or any key below it is already present; otherwise it appends an
    // empty section.
    if (keyExists(path)) {
        return false;
    }
    appendSection(path);
    return true;
}

void RegistryDocument::appendSection(std::string_view path) {
    Section section;
    section.path = std::string(path);
    // If the previous last section does not already end in a blank entry, one is added so the new
    // key line is set off by a blank line. Non-value entries always hold at least one raw line, so
    // rawLines[0] is there.
    if (!sections_.empty()) {
        std::vector<Entry>& last = sections_.back().entries;
        bool endsBlank =
            !last.empty() && !last.back().isValue && trimBlanks(last.back().rawLines[0]).empty();
        if (!endsBlank) {
            Entry blank;
            blank.rawLines.emplace_back();
            last.push_back(std::move(blank));
        }
    }
    sections_.push_back(std::move(section));
}

bool RegistryDocument::deleteKeyTree(std::string_view path) {
    // Removes the section at path and every section below it, wherever they stand in the file,
    // along with their comments and blank lines.
    auto removed = std::remove_if(sections_.begin(), sections_.end(),
                                  [&](const Section& s) { return isPathOrBelow(s.path, path); });
    bool changed = removed != sections_.end();
    sections_.erase(removed, sections_.end());
    return changed;
}

bool RegistryDocument::deleteValue(std::string_view path, std::string_view name) {
    bool changed = false;
    // Removes every matching value in every section of this exact path. Comments and blank lines
    // stay.
    for (Section& section : sections_) {
        if (!equalIgnoringCase(section.path, path)) {
            continue;
        }
        auto removed =
            std::remove_if(section.entries.begin(), section.entries.end(), [&](const Entry& e) {
                return e.isValue && equalIgnoringCase(e.value.name, name);
            });
        changed = changed || removed != section.entries.end();
        section.entries.erase(removed, section.entries.end());
    }
    return changed;
}

bool RegistryDocument::setValue(std::string_view path, const RegistryValue& value) {
    Entry* existing = nullptr;
    Section* lastSection = nullptr;
    // Finds the same definition findValue would return: the last one across all sections of the
    // path. A new value goes into the last such section.
    for (Section& section : sections_) {
        if (!equalIgnoringCase(section.path, path)) {
            continue;
        }
        lastSection = &section;
        for (Entry& entry : section.entries) {
            if (entry.isValue && equalIgnoringCase(entry.value.name, value.name)) {
                existing = &entry;
            }
        }
    }
    if (existing != nullptr) {
        // Unchanged type and data return false and keep the raw line. Otherwise the name keeps its
        // stored spelling, and clearing rawLines makes serialize format the line anew.
        if (existing->value.type == value.type && existing->value.data == value.data) {
            return false;
        }
        existing->value.type = value.type;
        existing->value.data = value.data;
        existing->rawLines.clear();
        return true;
    }
    if (lastSection == nullptr) {
        appendSection(path);
        lastSection = &sections_.back();
    }
    Entry entry;
    entry.isValue = true;
    entry.value = value;
    // Keep the blank lines that separate this key from the next one after it.
    auto insertAt = lastSection->entries.end();
    // Steps back over trailing blank entries but not over comments. For example, entries [a,
    // blank] become [a, new, blank].
    while (insertAt != lastSection->entries.begin() && !(insertAt - 1)->isValue &&
           trimBlanks((insertAt - 1)->rawLines[0]).empty()) {
        --insertAt;
    }
    lastSection->entries.insert(insertAt, std::move(entry));
    return true;
}

} // namespace vx
