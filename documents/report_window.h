#pragma once
// What the report window and the help viewer decide, without Qt: the frame's
// stored geometry (twips as single-precision texts), document captions, how a
// file's bytes become a document, and the help viewer's key words.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/rich_text.h"

namespace curve::report {

// Settings of the frame: section, keys and defaults (twips).
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kLeftKey = "MainLeft";
inline constexpr const char* kTopKey = "MainTop";
inline constexpr const char* kWidthKey = "MainWidth";
inline constexpr const char* kHeightKey = "MainHeight";
inline constexpr float kDefaultLeft = 1000.0f;
inline constexpr float kDefaultTop = 1000.0f;
inline constexpr float kDefaultWidth = 6500.0f;
inline constexpr float kDefaultHeight = 6500.0f;

inline constexpr double kTwipsPerInch = 1440.0;

// The decimal text of a single-precision number: the shortest that reads back
// to the same float, without exponent ("1000", "1066.6666", "-15").
std::string singleText(float value);
// A stored text read back through single precision; `fallback` when the text
// is no number (strict reading) or lies outside the float range.
float readSingle(std::string_view text, float fallback);

// Twips to whole pixels at `dotsPerInch` logical dots per inch, rounded to
// the nearest pixel, and back.
int twipsToPixels(double twips, double dotsPerInch);
float pixelsToTwips(int pixels, double dotsPerInch);

// "Document 7".
std::string documentCaption(std::int32_t counter);
// True when Save has to ask for a file name: the caption's first eight
// characters are exactly "Document".
bool needsFileName(std::string_view caption);

// The face of report text: fixed pitch, so that the report's columns stay
// aligned on screen, in a saved file and on paper.
rtf::CharFormat reportTextFormat();

// A file's bytes as a document: rich-text markup with its formatting when the
// bytes begin with "{\rtf", else the text unchanged (quotes kept, each line a
// paragraph) in the report face.
rtf::RichDocument documentFromBytes(std::string_view bytes);

// The messages for a file that cannot be read (Open, the report at
// opening) or written (Save, Save As).
std::string readFailedMessage(std::string_view path, std::string_view reason);
std::string saveFailedMessage(std::string_view path, std::string_view reason);

// The help viewer's key words: every field of the key-word file, in order.
std::vector<std::string> readKeyWords(std::string_view data);

} // namespace curve::report
