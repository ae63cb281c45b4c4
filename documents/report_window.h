#pragma once
// What the report window and the help viewer decide, without Qt: the frame's
// stored geometry (twips as single-precision texts), document captions, how a
// file's bytes become a document, and the help viewer's key words.
#include <cstddef>
#include <cstdint>
#include <optional>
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
// The messages for a print that could not be done.
inline constexpr const char* kNoPrinterMessage =
    "No printer is installed, so the document cannot be printed.";
std::string printFailedMessage(std::string_view caption);

// True for a document made of report text: text whose every run is in a
// fixed-pitch face (a plain-text report is read so).  Such a document is shown
// and printed without wrapping its lines, so that its columns stay aligned.
bool isReportText(const rtf::RichDocument& document);
// The characters of the widest line of a document (a tab counts to the next
// multiple of 8).
std::size_t widestLine(const rtf::RichDocument& document);

// Paper as the page setup gives it: A4 upright with 10 mm margins unless the
// user chose otherwise.
rtf::PageFormat defaultPage();

// How report text is set on paper.  `landscape` is chosen when the widest line
// needs it; the size is the largest not above the text's own size at which
// that line fits the printable width, but never below 7 pt: a line that does
// not fit even then is wrapped (`fits` false).
inline constexpr int kSmallestReportHalfPoints = 14;
// The advance of a fixed-pitch face, in ems (the widest of the faces used).
inline constexpr double kFixedPitchAdvance = 0.602;
struct PageFit {
    bool landscape = false;
    int sizeHalfPoints = 0;
    bool fits = true;
};
PageFit fitColumns(std::size_t columns, int ownSizeHalfPoints, const rtf::PageFormat& page);
// `page` with the orientation of `fit`: the paper's sides swapped when it
// turns, margins staying with their edges of the printed text.
rtf::PageFormat turned(const rtf::PageFormat& page, bool landscape);

// A document as it is saved: on the page of the page setup, and report text
// set at the size and orientation fitColumns chooses, so that a word
// processor shows every report line on one line.
rtf::RichDocument fittedToPage(rtf::RichDocument document, const rtf::PageFormat& page);

// The help viewer's key words: every field of the key-word file, in order.
std::vector<std::string> readKeyWords(std::string_view data);
// The key-word file is a short list of words: larger files and files that are
// not text are refused, with the reason (nothing when the file is fine).
inline constexpr std::size_t kMaxKeyWordFileBytes = 64 * 1024;
std::optional<std::string> keyWordFileProblem(std::size_t size, std::string_view head);
std::string keyWordFileMessage(std::string_view path, std::string_view problem);

} // namespace curve::report
