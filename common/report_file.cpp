#include "common/report_file.h"

#include <filesystem>
#include <random>
#include <regex>

#include "common/report_file_platform.h"

// The writer for Windows is in report_file_windows.cpp.
#ifndef _WIN32

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace curve {

#ifndef _WIN32
namespace {

std::string reasonOf(int error) {
    return std::strerror(error);
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    TemporaryFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_)
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int fd_;
    bool kept_ = false;
};

} // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    // The name itself is replaced, as a rename does: a symbolic link standing
    // there is replaced by the new file, and the file it pointed to, perhaps
    // outside this folder, is left alone.
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    removeStaleTemporaries(folder.string());

    const std::string name = target.filename().string();
    int fd = -1;
    std::string temporaryPath;
    // Created with the usual permissions (0666 less this process's umask);
    // the folder's default permissions apply as for any new file.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporaryPath = (folder / temporaryName(name)).string();
        fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    0666);
        if (fd < 0 && errno != EEXIST)
            throw FileError(path, reasonOf(errno));
    }
    if (fd < 0)
        throw FileError(path, reasonOf(EEXIST));
    TemporaryFile temporary(temporaryPath, fd);
    // Marks the file as being written (see removeStaleTemporaries).
    ::flock(fd, LOCK_EX | LOCK_NB);

    // A file being replaced keeps its permissions.
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        struct stat created {};
        const mode_t mode = old.st_mode & 07777;
        if (::fstat(fd, &created) != 0)
            throw FileError(path, reasonOf(errno));
        if ((created.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0)
            throw FileError(path, "its permissions could not be kept (" + reasonOf(errno) + ")");
    }

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(path, reasonOf(errno));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0 && errno != EINVAL)
        throw FileError(path, reasonOf(errno));
    if (temporary.close() != 0)
        throw FileError(path, reasonOf(errno));
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        throw FileError(path, reasonOf(errno));
    temporary.keep();
}

namespace report_file_platform {

unsigned long long currentProcessId() {
    return static_cast<unsigned long long>(::getpid());
}

std::filesystem::path nativePath(const std::string& path) {
    return path;
}

bool removeIfStale(const std::filesystem::path& file, unsigned long long writer) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    // Only a plain file of this user, that no one is writing now (the
    // writer holds a lock on it) and whose writer has gone (or that has
    // lain there untouched too long for any write).
    const bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                       info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ((::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH) ||
                        std::time(nullptr) - info.st_mtime > kStaleAfterSeconds);
    const bool removed = stale && ::unlink(file.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace report_file_platform
#endif

std::string temporaryName(const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = kLetters[pick(random)];
    return "." + name + kTemporaryMark + std::to_string(report_file_platform::currentProcessId()) +
           "-" + suffix;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    static const std::regex ours("\\..+\\.curve-tmp-([0-9]{1,10})-[A-Za-z0-9]{6}");
    std::vector<std::string> removed;
    std::error_code ec;
    fs::directory_iterator it(
        folder.empty() ? fs::path(".") : report_file_platform::nativePath(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, ours))
            continue;
        const unsigned long long writer = std::stoull(match[1].str());
        if (writer != report_file_platform::currentProcessId() &&
            report_file_platform::removeIfStale(it->path(), writer))
            removed.push_back(it->path().string());
    }
    return removed;
}

std::string reportNotWrittenMessage(const FileError& error) {
    return "The report could not be written to " + error.path() + ": " + error.reason() +
           ". An earlier report of that name is left as it was.";
}

} // namespace curve
