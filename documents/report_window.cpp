/*
 * Holds the report window's decisions that need no Qt. documentFromBytes turns a file into a
 * document. isReportText and widestLine feed fitColumns, which fittedToPage uses to set each run's
 * size and the paper's orientation before saving, with turned doing the side swap. The other
 * functions convert the frame's stored geometry, make captions, build the failure messages and
 * check and read the help viewer's key-word file.
 */
#include "documents/report_window.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/number_text.h"
#include "common/quoted_record.h"
#include "common/report_file.h"
#include "documents/text_rules.h"

namespace curve::report {

std::string singleText(float value) {
    if (value == 0.0f)
        return "0"; // also for -0, which a position never means
    char buffer[64];
    // The fixed format with no precision gives the shortest digits that round-trip and never an
    // exponent; a failed conversion falls back to "0", as zero does.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

float readSingle(std::string_view text, float fallback) {
    const std::optional<double> value = tryReadNumber(text);
    // The negated comparison also rejects NaN, since any comparison with it is false; "1e39"
    // exceeds the float range and yields `fallback`.
    if (!value || !(std::fabs(*value) <= std::numeric_limits<float>::max()))
        return fallback;
    return static_cast<float>(*value);
}

int twipsToPixels(double twips, double dotsPerInch) {
    // 1000 twips at 96 dots per inch is 1000 * 96 / 1440 = 66.67, rounded to 67 pixels.
    const double pixels = std::round(twips * dotsPerInch / kTwipsPerInch);
    // Far outside any screen; clamped so that the conversion stays defined.
    constexpr double limit = 1 << 24;
    // A NaN product fails this test and lands on the lower clamp.
    if (!(pixels > -limit))
        return -static_cast<int>(limit);
    if (!(pixels < limit))
        return static_cast<int>(limit);
    return static_cast<int>(pixels);
}

float pixelsToTwips(int pixels, double dotsPerInch) {
    // No rounding here, so the round trip drifts: 67 pixels at 96 dots per inch gives 1005 twips,
    // not the 1000 first converted.
    return static_cast<float>(pixels * kTwipsPerInch / dotsPerInch);
}

std::string documentCaption(std::int32_t counter) {
    return "Document " + std::to_string(counter);
}

bool needsFileName(std::string_view caption) {
    // substr clamps to the caption's length, so a shorter caption compares unequal; "Documents"
    // also matches.
    return caption.substr(0, 8) == "Document";
}

rtf::CharFormat reportTextFormat() {
    rtf::CharFormat format;
    format.fontName = "Courier New";
    format.family = rtf::FontFamily::Modern;
    format.sizeHalfPoints = 20;
    return format;
}

rtf::RichDocument documentFromBytes(std::string_view bytes) {
    if (rtf::looksLikeRtf(bytes))
        return rtf::readRtf(bytes);
    // Each plain paragraph's runs are forced into the report face, so a plain file with text later
    // counts as report text.
    rtf::RichDocument document = rtf::fromPlainText(bytes);
    const rtf::CharFormat face = reportTextFormat();
    for (rtf::Paragraph& paragraph : document.paragraphs)
        for (rtf::Run& run : paragraph.runs)
            run.format = face;
    return document;
}

std::string readFailedMessage(std::string_view path, std::string_view reason) {
    return "The file \"" + std::string(path) + "\" could not be read: " + reasonText(std::string(reason)) + ".";
}

std::string saveFailedMessage(std::string_view path, std::string_view reason) {
    return "The file \"" + std::string(path) + "\" could not be saved: " + reasonText(std::string(reason)) +
           ". An older file of that name is left as it was.";
}

namespace {

bool isFixedPitch(const rtf::CharFormat& format) {
    return format.family == rtf::FontFamily::Modern || format.fontName == "Courier New" ||
           format.fontName == "Courier" || format.fontName.find("Mono") != std::string::npos;
}

int printableWidth(const rtf::PageFormat& page) {
    return page.paperWidthTwips - page.marginLeftTwips - page.marginRightTwips;
}

// The largest size in half-points at which `columns` characters fit `twips`.
int fittingSize(std::size_t columns, int twips) {
    if (columns == 0)
        return rtf::kMaxSizeHalfPoints;
    // A point is 20 twips; a half-point 10.
    return static_cast<int>(std::floor(twips / (10.0 * kFixedPitchAdvance * columns)));
}

} // namespace

bool isReportText(const rtf::RichDocument& document) {
    // A document with no runs at all is not report text, so fittedToPage leaves its sizes alone.
    bool any = false;
    for (const rtf::Paragraph& paragraph : document.paragraphs)
        for (const rtf::Run& run : paragraph.runs) {
            if (!isFixedPitch(run.format))
                return false;
            any = true;
        }
    return any;
}

std::size_t widestLine(const rtf::RichDocument& document) {
    std::size_t widest = 0;
    for (const rtf::Paragraph& paragraph : document.paragraphs) {
        std::size_t column = 0;
        for (const rtf::Run& run : paragraph.runs)
            for (const char c : run.text) {
                if (c == '\n') {
                    column = 0;
                } else if (c == '\t') {
                    // Tabs stop at multiples of 8: column 3 goes to 8 and column 8 to 16.
                    column = (column / 8 + 1) * 8;
                } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                    ++column; // one per character, not per UTF-8 byte
                }
                widest = std::max(widest, column);
            }
    }
    return widest;
}

rtf::PageFormat defaultPage() {
    rtf::PageFormat page;
    constexpr int tenMillimetres = 567;
    page.marginLeftTwips = page.marginRightTwips = tenMillimetres;
    page.marginTopTwips = page.marginBottomTwips = tenMillimetres;
    return page;
}

rtf::PageFormat turned(const rtf::PageFormat& page, bool landscape) {
    // Only the paper's sides are swapped; the four margins are copied unchanged.
    rtf::PageFormat result = page;
    const int shorter = std::min(page.paperWidthTwips, page.paperHeightTwips);
    const int longer = std::max(page.paperWidthTwips, page.paperHeightTwips);
    result.paperWidthTwips = landscape ? longer : shorter;
    result.paperHeightTwips = landscape ? shorter : longer;
    result.landscape = landscape;
    return result;
}

PageFit fitColumns(std::size_t columns, int ownSizeHalfPoints, const rtf::PageFormat& page) {
    PageFit fit;
    fit.landscape = page.landscape;
    int size = fittingSize(columns, printableWidth(turned(page, page.landscape)));
    // Landscape is tried only when upright paper forces the text below its own size, and taken
    // only when it gives a larger size.
    if (size < ownSizeHalfPoints && !page.landscape) {
        const int across = fittingSize(columns, printableWidth(turned(page, true)));
        if (across > size) {
            fit.landscape = true;
            size = across;
        }
    }
    // `fits` is judged on the unclamped size, while the size used is clamped to 14 to own: with
    // own 20, upright 16 and landscape 24, landscape is chosen at 20.
    fit.fits = size >= kSmallestReportHalfPoints;
    fit.sizeHalfPoints = std::max(kSmallestReportHalfPoints, std::min(size, ownSizeHalfPoints));
    return fit;
}

rtf::RichDocument fittedToPage(rtf::RichDocument document, const rtf::PageFormat& page) {
    if (!isReportText(document)) {
        // Non-report text keeps its sizes and only takes the page in its current orientation.
        document.page = turned(page, page.landscape);
        return document;
    }
    // The text's own size is its largest run after modelSize; each run is then capped at the
    // fitted size, so runs already smaller keep theirs.
    int own = 0;
    for (const rtf::Paragraph& paragraph : document.paragraphs)
        for (const rtf::Run& run : paragraph.runs)
            own = std::max(own, rtf::modelSize(run.format.sizeHalfPoints));
    const PageFit fit = fitColumns(widestLine(document), own, page);
    for (rtf::Paragraph& paragraph : document.paragraphs)
        for (rtf::Run& run : paragraph.runs)
            run.format.sizeHalfPoints =
                std::min(rtf::modelSize(run.format.sizeHalfPoints), fit.sizeHalfPoints);
    document.page = turned(page, fit.landscape);
    return document;
}

std::optional<std::string> keyWordFileProblem(std::size_t size, std::string_view head) {
    // The size test uses the whole file's size, while the control-byte scan covers only `head`;
    // the byte position reported counts from 1.
    if (size > kMaxKeyWordFileBytes)
        return "it holds " + std::to_string(size) +
               " bytes, more than a key-word list of at most " +
               std::to_string(kMaxKeyWordFileBytes / 1024) + " KB";
    for (std::size_t i = 0; i < head.size(); ++i) {
        const auto c = static_cast<unsigned char>(head[i]);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return "it is not text (a control byte " + std::to_string(c) + " at byte " +
                   std::to_string(i + 1) + ")";
    }
    return std::nullopt;
}

std::string keyWordFileMessage(std::string_view path, std::string_view problem) {
    return "The key-word list \"" + std::string(path) + "\" is not shown: " + std::string(problem) +
           ".";
}

std::string printFailedMessage(std::string_view caption) {
    return "The document \"" + std::string(caption) +
           "\" could not be printed: the printer reported an error.";
}

std::vector<std::string> readKeyWords(std::string_view data) {
    std::vector<std::string> words;
    FieldReader reader(data);
    // Fields are gathered until the reader returns an empty optional.
    while (std::optional<std::string> field = reader.next())
        words.push_back(std::move(*field));
    return words;
}

} // namespace curve::report
