#include "documents/report_window.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/number_text.h"
#include "common/quoted_record.h"

namespace curve::report {

std::string singleText(float value) {
    if (value == 0.0f)
        return "0"; // also for -0, which a position never means
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

float readSingle(std::string_view text, float fallback) {
    const std::optional<double> value = tryReadNumber(text);
    if (!value || !(std::fabs(*value) <= std::numeric_limits<float>::max()))
        return fallback;
    return static_cast<float>(*value);
}

int twipsToPixels(double twips, double dotsPerInch) {
    const double pixels = std::round(twips * dotsPerInch / kTwipsPerInch);
    // Far outside any screen; clamped so that the conversion stays defined.
    constexpr double limit = 1 << 24;
    if (!(pixels > -limit))
        return -static_cast<int>(limit);
    if (!(pixels < limit))
        return static_cast<int>(limit);
    return static_cast<int>(pixels);
}

float pixelsToTwips(int pixels, double dotsPerInch) {
    return static_cast<float>(pixels * kTwipsPerInch / dotsPerInch);
}

std::string documentCaption(std::int32_t counter) {
    return "Document " + std::to_string(counter);
}

bool needsFileName(std::string_view caption) {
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
    rtf::RichDocument document = rtf::fromPlainText(bytes);
    const rtf::CharFormat face = reportTextFormat();
    for (rtf::Paragraph& paragraph : document.paragraphs)
        for (rtf::Run& run : paragraph.runs)
            run.format = face;
    return document;
}

std::string readFailedMessage(std::string_view path, std::string_view reason) {
    return "The file \"" + std::string(path) + "\" could not be read: " + std::string(reason) + ".";
}

std::string saveFailedMessage(std::string_view path, std::string_view reason) {
    return "The file \"" + std::string(path) + "\" could not be saved: " + std::string(reason) +
           ". An older file of that name is left as it was.";
}

std::vector<std::string> readKeyWords(std::string_view data) {
    std::vector<std::string> words;
    FieldReader reader(data);
    while (std::optional<std::string> field = reader.next())
        words.push_back(std::move(*field));
    return words;
}

} // namespace curve::report
