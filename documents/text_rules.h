#pragma once
// The rules of the rich-text model's normal form, shared by normalised(),
// the reader and the writer so that the three always agree.
#include <cstddef>
#include <string>
#include <string_view>

namespace curve::rtf {

inline constexpr int kDefaultSizeHalfPoints = 24;
inline constexpr int kMaxSizeHalfPoints = 3276; // 1638 pt

// A size as the model keeps it: none (zero or less) is the default size.
inline int modelSize(int halfPoints) {
    return halfPoints <= 0 ? kDefaultSizeHalfPoints
                           : (halfPoints > kMaxSizeHalfPoints ? kMaxSizeHalfPoints : halfPoints);
}

// Valid UTF-8 without the control characters the model leaves out.
std::string cleanText(std::string_view text);

inline constexpr std::size_t kMaxFontNameBytes = 255;

// A font name without control characters, tabs, line breaks and the blanks
// around it, cut to at most kMaxFontNameBytes of whole characters.
std::string cleanFontName(std::string_view name);

} // namespace curve::rtf
