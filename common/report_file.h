#pragma once
// Writing a whole file safely: the bytes go in one pass to a temporary file in
// the same folder, which is then renamed over the target.  A write that fails
// (read-only folder, disk full) leaves an older file of that name untouched
// and throws FileError naming the file and the reason.
#include <stdexcept>
#include <string>
#include <string_view>

namespace curve {

class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// The report file every calculator writes, in the current working directory.
inline constexpr const char* kReportFileName = "OUTPUT";

void writeFileAtomically(const std::string& path, std::string_view bytes);

// What a screen tells the user when its report could not be written.
std::string reportNotWrittenMessage(const FileError& error);

} // namespace curve
