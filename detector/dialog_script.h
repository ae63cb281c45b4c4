// Answering the dialog from a script and recording what it showed, so that
// tests can run the program end to end without anybody at the screen.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vx {

class ScriptFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "check yes|no" (optional: the state the check box is left in) and
// "press ok|close" (default ok); "#" starts a comment.
struct DialogScript {
    std::optional<bool> check;
    bool close = false;
};

DialogScript parseDialogScript(std::string_view text);
// Throws ScriptFormatError when the file cannot be read or is malformed.
DialogScript loadDialogScript(const std::string& path);

struct ShownDialog {
    std::string caption;
    std::string checkboxText;
    bool checked = false; // as the dialog was created
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text;   // field 1000, as the dialog procedure set it
    std::string button; // "ok" or "close"
    int result = 0;     // the new "Dont Show Warning" value
};

// CR, LF and backslash written as \r, \n and \\, so that one record line is one line.
std::string escapeRecordText(std::string_view text);

// Append one block to the record file; throw std::runtime_error on failure.
void appendDialogRecord(const std::string& path, const ShownDialog& dialog);
void appendMessageBoxRecord(const std::string& path, const std::string& title,
                            const std::string& text);

} // namespace vx
