/*
 * Turns the text of the resource library into maps of string resources and dialog templates, and
 * lists the folders in which the library is looked for. parse walks the text one line at a time:
 * the first line must be the magic line, then section headers switch between the strings part and
 * one dialog's part, and each "key = text" line is unescaped and stored in the current part.
 * loadString and dialogTemplate only look up what parse stored. librarySearchFolders builds the
 * ordered folder list, ending with installedLibraryFolder, whose path is fixed when the program is
 * built.
 */
#include "detector/resource_library.h"

#include <charconv>

#include "detector/text_lines.h"

#ifndef VXDETECT_INSTALLED_LIBRARY_FOLDER
// A build may define this macro to choose the installed folder; this path is used only when it
// does not.
#define VXDETECT_INSTALLED_LIBRARY_FOLDER "/usr/share/vxdetect"
#endif

namespace vx {

namespace {

constexpr std::string_view kMagic = "VXDETECT resource library 1";
constexpr std::size_t kMaxLineBytes = 65536;

// Every format error passes through here, so each message begins with "line N: ".
[[noreturn]] void fail(std::size_t lineNumber, const std::string& reason) {
    throw LibraryFormatError("line " + std::to_string(lineNumber) + ": " + reason);
}

// Accepts only a whole decimal word: "" and "12a" give nullopt, and so does a number too large for
// an int.
std::optional<int> number(std::string_view word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// A text is trimmed before it comes here, so "\s" is the only way to keep a leading or trailing
// space; "\sa\\b" becomes " a\b".
std::string unescape(std::string_view text, std::size_t lineNumber) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            fail(lineNumber, "a text ends with a lone backslash");
        }
        switch (text[i]) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            fail(lineNumber, "unknown escape \\" + std::string(1, text[i]));
        }
    }
    return out;
}

} // namespace

FileResourceLibrary FileResourceLibrary::parse(std::string_view text) {
    FileResourceLibrary library;
    enum class Part { None, Strings, Dialog } part = Part::None;
    int dialogId = 0;
    TextLines lines(text);
    std::string_view line;
    bool sawMagic = false;
    while (lines.next(line)) {
        const std::size_t lineNumber = lines.number();
        // These checks also apply to the magic line.
        if (line.size() > kMaxLineBytes) {
            fail(lineNumber, "the line is too long");
        }
        if (line.find('\0') != std::string_view::npos) {
            fail(lineNumber, "the line holds a NUL character");
        }
        // The magic line must match exactly, untrimmed, so even a blank or comment line before it
        // is an error.
        if (!sawMagic) {
            if (line != kMagic) {
                fail(lineNumber, "the first line must be \"" + std::string(kMagic) + "\"");
            }
            sawMagic = true;
            continue;
        }
        std::string_view t = trimBlanks(line);
        if (t.empty() || t.front() == '#') {
            continue;
        }
        if (t.front() == '[') {
            if (t == "[strings]") {
                part = Part::Strings;
            } else if (t.size() > 9 && t.substr(0, 8) == "[dialog " && t.back() == ']') {
                std::optional<int> id = number(trimBlanks(t.substr(8, t.size() - 9)));
                if (!id || *id < 1 || *id > 65535) {
                    fail(lineNumber, "a dialog needs an id from 1 to 65535");
                }
                part = Part::Dialog;
                dialogId = *id;
                // A repeated header for the same id resets that dialog to these defaults and drops
                // its earlier keys.
                library.dialogs_[dialogId] = DialogTemplate{"", "", "", "OK", 360, 200};
            } else {
                fail(lineNumber, "expected [strings] or [dialog <id>]");
            }
            continue;
        }
        // The split is at the first '=', so the text may hold more of them.
        std::size_t eq = t.find('=');
        if (eq == std::string_view::npos) {
            fail(lineNumber, "expected <key> = <text>");
        }
        std::string_view key = trimBlanks(t.substr(0, eq));
        std::string value = unescape(trimBlanks(t.substr(eq + 1)), lineNumber);
        if (part == Part::Strings) {
            std::optional<int> id = number(key);
            if (!id || *id < 0 || *id > 65535) {
                fail(lineNumber, "a string id must be a number from 0 to 65535");
            }
            // When a string id appears twice, the later line wins.
            library.strings_[*id] = value;
        } else if (part == Part::Dialog) {
            DialogTemplate& dialog = library.dialogs_[dialogId];
            if (key == "caption") {
                dialog.caption = value;
            } else if (key == "text") {
                dialog.text = value;
            } else if (key == "checkbox") {
                dialog.checkboxText = value;
            } else if (key == "ok") {
                dialog.okText = value;
            } else if (key == "width" || key == "height") {
                // The size is read from the unescaped text; "\s" around it makes the number check
                // fail.
                std::optional<int> size = number(value);
                if (!size || *size < 50 || *size > 4000) {
                    fail(lineNumber, std::string(key) + " must be a number from 50 to 4000");
                }
                (key == "width" ? dialog.width : dialog.height) = *size;
            } else {
                fail(lineNumber, "a dialog takes caption, text, checkbox, ok, width and height");
            }
        } else {
            fail(lineNumber, "a text stands before [strings] or [dialog <id>]");
        }
    }
    // Reached only when the loop read no line, so the magic check never ran.
    if (!sawMagic) {
        fail(1, "the file is empty");
    }
    return library;
}

std::optional<std::string> FileResourceLibrary::loadString(int id) const {
    auto it = strings_.find(id);
    if (it == strings_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<DialogTemplate> FileResourceLibrary::dialogTemplate(int id) const {
    auto it = dialogs_.find(id);
    if (it == dialogs_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> librarySearchFolders(const std::string& programFolder,
                                              const std::string& searchPath) {
    std::vector<std::string> folders;
    if (!programFolder.empty()) {
        folders.push_back(programFolder);
    }
    std::size_t pos = 0;
    // An empty searchPath skips the loop; empty pieces are dropped, so "a::b:" adds "a" and then
    // "b".
    while (pos <= searchPath.size() && !searchPath.empty()) {
        std::size_t colon = searchPath.find(':', pos);
        std::string folder =
            searchPath.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
        if (!folder.empty()) {
            folders.push_back(folder);
        }
        if (colon == std::string::npos) {
            break;
        }
        pos = colon + 1;
    }
    // The installed folder always comes last, and a folder listed twice is not removed.
    folders.push_back(installedLibraryFolder());
    return folders;
}

std::string installedLibraryFolder() {
    return VXDETECT_INSTALLED_LIBRARY_FOLDER;
}

} // namespace vx
