#pragma once
// Writing a whole file safely: the bytes go in one pass to a temporary file in
// the same folder, which is then renamed over the target.  A write that fails
// (read-only folder, disk full) leaves an older file of that name untouched
// and throws FileError naming the file and the reason.
//
// The name is replaced as a rename replaces it: a symbolic link of that name
// becomes a plain file, and the file it pointed to is not touched.  A file
// being replaced keeps its permissions; a new one gets the usual ones (0666
// less the umask).  Temporary files that an interrupted write (a killed
// program, a power cut) left in the folder are removed by the next write there.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace curve {

// A system's reason for a failed file operation as the middle of a sentence:
// without the full stop some systems end it with ("File not found.").
inline std::string reasonText(std::string reason) {
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ' ||
                               reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return reason;
}

class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reasonText(reason)), path_(path),
          reason_(reasonText(reason)) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// The report file every calculator writes, in the current working directory.
inline constexpr const char* kReportFileName = "OUTPUT";

void writeFileAtomically(const std::string& path, std::string_view bytes);

// The temporary files: ".<name>.curve-tmp-<process id>-<6 letters or digits>".
inline constexpr const char* kTemporaryMark = ".curve-tmp-";
std::string temporaryName(const std::string& name);
// A temporary file untouched for this long is stale even if a process of its
// writer's id is running (the id may have been given to another program).
inline constexpr long kStaleAfterSeconds = 600;
// Removes this user's temporary files in `folder` that no write is using any
// longer; gives the paths removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder);

// What a screen tells the user when its report could not be written.
std::string reportNotWrittenMessage(const FileError& error);

} // namespace curve
