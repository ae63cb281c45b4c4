/*
 * Reads a small line-based script that decides how the dialog is answered when no one is at the
 * screen, and appends text records of each dialog or warning box shown to a record file.
 * parseDialogScript turns the text into a DialogScript, and loadDialogScript reads the file with a
 * size cap and puts its path in front of any error. appendDialogRecord and appendMessageBoxRecord
 * build "dialog" and "messagebox" blocks that end in "end", passing free text through
 * escapeRecordText, and both write through appendBlock.
 */
#include "detector/dialog_script.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "detector/text_lines.h"

namespace vx {

namespace {

// The cap on a script file; reading one byte past it shows whether a file is longer.
constexpr std::size_t kMaxScriptBytes = 65536;

// Splits on whitespace as stream extraction does, so a line of blanks gives an empty vector, which
// the parser skips.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

// Opens the file again for each block in append mode, so records from several dialogs or several
// runs pile up in order; a failed open or flush throws instead of losing a record silently.
void appendBlock(const std::string& path, const std::string& block) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) {
        throw std::runtime_error("cannot open the dialog record " + path + ": " +
                                 std::strerror(errno));
    }
    out << block;
    out.flush();
    if (!out) {
        throw std::runtime_error("cannot write the dialog record " + path);
    }
}

} // namespace

DialogScript parseDialogScript(std::string_view text) {
    DialogScript script;
    TextLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t lineNumber = lines.number();
        // Everything from the first '#' on is cut before splitting, so "press close # done" counts
        // as two words and a line that is only a comment is skipped.
        std::vector<std::string> ws = words(line.substr(0, line.find('#')));
        if (ws.empty()) {
            continue;
        }
        auto bad = [&](const std::string& reason) {
            throw ScriptFormatError("line " + std::to_string(lineNumber) + ": " + reason);
        };
        // Exactly two words are required; "check yes extra" is rejected and the message carries
        // the line number.
        if (ws.size() != 2) {
            bad("expected \"check yes|no\" or \"press ok|close\"");
        }
        // A repeated line overrides the earlier one: "check yes" then "check no" leaves check
        // false. With no check line at all, check stays empty and the box keeps the state it was
        // created with.
        if (ws[0] == "check" && (ws[1] == "yes" || ws[1] == "no")) {
            script.check = ws[1] == "yes";
        } else if (ws[0] == "press" && (ws[1] == "ok" || ws[1] == "close")) {
            script.close = ws[1] == "close";
        } else {
            bad("expected \"check yes|no\" or \"press ok|close\"");
        }
    }
    return script;
}

DialogScript loadDialogScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ScriptFormatError("cannot read the dialog script " + path + ": " +
                                std::strerror(errno));
    }
    // Reads up to kMaxScriptBytes + 1 bytes, so a 65536-byte file passes and a 65537-byte one is
    // reported as too long.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        throw ScriptFormatError("the dialog script " + path + " is too long");
    }
    try {
        return parseDialogScript(text);
    } catch (const ScriptFormatError& e) {
        throw ScriptFormatError("the dialog script " + path + ", " + e.what());
    }
}

// Escaping the backslash too keeps the mapping one-to-one: a real newline becomes \n, while a
// literal backslash followed by n becomes \\n.
std::string escapeRecordText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void appendDialogRecord(const std::string& path, const ShownDialog& dialog) {
    std::ostringstream block;
    // One "key=value" line per field between "dialog" and "end"; checked is written as 1 or 0.
    block << "dialog\n"
          << "caption=" << escapeRecordText(dialog.caption) << "\n"
          << "checkbox_text=" << escapeRecordText(dialog.checkboxText) << "\n"
          << "checked=" << (dialog.checked ? 1 : 0) << "\n"
          << "left=" << dialog.left << "\n"
          << "top=" << dialog.top << "\n"
          << "width=" << dialog.width << "\n"
          << "height=" << dialog.height << "\n"
          << "text=" << escapeRecordText(dialog.text) << "\n"
          << "button=" << dialog.button << "\n"
          << "result=" << dialog.result << "\n"
          << "end\n";
    appendBlock(path, block.str());
}

void appendMessageBoxRecord(const std::string& path, const std::string& title,
                            const std::string& text) {
    // Warning boxes are always recorded with the fixed line icon=warning.
    appendBlock(path, "messagebox\ntitle=" + escapeRecordText(title) +
                          "\nicon=warning\ntext=" + escapeRecordText(text) + "\nend\n");
}

} // namespace vx
