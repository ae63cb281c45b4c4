#pragma once
// The core's texts (UTF-8 std::string) and the screens' texts (QString), both ways.
#include <QString>
#include <string>
#include <string_view>

namespace curve {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ss(const QString& text) {
    return text.toStdString();
}

} // namespace curve
