/*
 * Implements SettingsStore over a registry export file, with every key path the caller gives
 * placed under HKEY_LOCAL_MACHINE. The document is parsed when first needed and cached. Each
 * change goes through modify, which reads the file again, applies the change to that fresh copy
 * and, only when something changed, writes the whole serialization through writeFileAtomically
 * before replacing the cache. writeFileAtomically writes a locked temporary file beside the
 * target, syncs it and renames it over the target, after clearing leftover temporaries that
 * removeStaleTemporaries picks out by name, owner, lock and age. Write failures go to the warn
 * callback and come back as false.
 */
#include "detector/file_settings_store.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <regex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

// Joined in front of every caller path: "Software\\X" is looked up as
// "HKEY_LOCAL_MACHINE\\Software\\X".
constexpr const char* kMachineRoot = "HKEY_LOCAL_MACHINE\\";
// A machine's registry export is a few megabytes; anything far larger is not one.
constexpr off_t kMaxStoreBytes = 256L * 1024 * 1024;

std::string fullPath(const std::string& path) {
    return kMachineRoot + path;
}

std::string errnoText() {
    return std::strerror(errno);
}

// Owns a POSIX descriptor and closes it when it goes out of scope, so every throw in readFile and
// writeFileAtomically leaves nothing open; a negative value means none is held. release hands the
// descriptor over so it can be closed by hand and the result checked.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The folder part of a path: "a/b" gives "a", "/b" gives "/", "b" gives ".".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

FileSettingsStore::FileSettingsStore(std::string path, std::function<void(const std::string&)> warn)
    : path_(std::move(path)), warn_(std::move(warn)) {}

// A missing file (ENOENT) reads as an empty document. Any other open error, a file that is not
// regular, an oversized file or a parse failure throws StoreFileError. The size is checked both
// with fstat and while reading, because the file can grow between the two.
RegistryDocument FileSettingsStore::readFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return RegistryDocument();
        }
        throw StoreFileError("cannot read the registry file " + path + ": " + errnoText());
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw StoreFileError("the registry file " + path + " is not a regular file");
    }
    if (info.st_size > kMaxStoreBytes) {
        throw StoreFileError("the registry file " + path + " is too large to be a registry export");
    }
    std::string bytes;
    char buffer[65536];
    // Reads in 64 KiB chunks until end of file and retries a read that a signal interrupted.
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw StoreFileError("cannot read the registry file " + path + ": " + errnoText());
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > static_cast<std::size_t>(kMaxStoreBytes)) {
            throw StoreFileError("the registry file " + path +
                                 " is too large to be a registry export");
        }
    }
    try {
        return RegistryDocument::parse(bytes);
    } catch (const RegistryFormatError& e) {
        throw StoreFileError("the registry file " + path +
                             " is not a registry export: " + e.what());
    }
}

void FileSettingsStore::load() {
    document_ = readFile(path_);
}

// Loads on first access only, and later calls get the cache, which modify refreshes after each
// change. A failed load throws and leaves the cache empty, so the next call tries again.
RegistryDocument& FileSettingsStore::document() {
    if (!document_) {
        load();
    }
    return *document_;
}

// An existing file must itself be writable; a missing one counts as writable when its folder is,
// because writing will create it.
bool FileSettingsStore::writable() const {
    if (::access(path_.c_str(), W_OK) == 0) {
        return true;
    }
    return errno == ENOENT && ::access(folderOf(path_).c_str(), W_OK) == 0;
}

// Because writability is part of the check, every read through queryValue also answers NoKey when
// the file cannot be written.
bool FileSettingsStore::openKey(const std::string& path) {
    // Keys are opened for reading and writing, so a store we may not change
    // shows no keys at all.
    return document().keyExists(fullPath(path)) && writable();
}

// The call to document() first makes sure a cache exists, and may throw if the file is unusable.
// Reading the file again keeps any hand edits made since the cache was loaded. A failed re-read or
// write is warned about and gives false, and the cache then keeps its old content.
bool FileSettingsStore::modify(const std::function<std::optional<bool>(RegistryDocument&)>& change,
                               const std::string& what) {
    document();
    RegistryDocument current;
    try {
        current = readFile(path_);
    } catch (const StoreFileError& e) {
        warn_(std::string("not written (") + what + "): " + e.what());
        return false;
    }
    std::optional<bool> changed = change(current);
    // When change gave no answer or changed nothing, nothing is written but the cache still takes
    // the fresh copy; the result is true for "nothing changed" and false for "could not apply".
    if (!changed || !*changed) {
        document_ = std::move(current);
        return changed.has_value();
    }
    try {
        writeFileAtomically(path_, current.serialize());
    } catch (const std::exception& e) {
        warn_(std::string("not written (") + what + "): " + e.what());
        return false;
    }
    document_ = std::move(current);
    return true;
}

// For an existing key nothing is written, and the answer only says whether the store could be
// changed; a new key goes through modify.
bool FileSettingsStore::createKey(const std::string& path) {
    if (document().keyExists(fullPath(path))) {
        return writable();
    }
    return modify(
        [&](RegistryDocument& doc) -> std::optional<bool> { return doc.createKey(fullPath(path)); },
        "create key " + path);
}

// capacity is compared with the stored bytes, including a terminating zero if the data has one:
// "1" written by setStringValue takes 2 bytes.
ValueRead FileSettingsStore::queryValue(const std::string& path, const std::string& name,
                                        std::size_t capacity) {
    ValueRead read;
    if (!openKey(path)) {
        read.status = ReadStatus::NoKey;
        return read;
    }
    const RegistryValue* value = document().findValue(fullPath(path), name);
    if (value == nullptr) {
        read.status = ReadStatus::NoValue;
    } else if (value->data.size() > capacity) {
        read.status = ReadStatus::TooLong;
    } else {
        read.status = ReadStatus::Ok;
        read.data = value->data;
    }
    return read;
}

bool FileSettingsStore::setStringValue(const std::string& path, const std::string& name,
                                       const std::string& text) {
    if (!openKey(path)) {
        return false;
    }
    // The text is stored as kRegSz data with a terminating zero byte, so "1" becomes two bytes.
    RegistryValue value{name, kRegSz, text + '\0'};
    return modify(
        [&](RegistryDocument& doc) {
            // The key may have been removed by hand meanwhile; writing a value
            // into it must not bring it back.
            if (!doc.keyExists(fullPath(path))) {
                // No answer makes modify return false without writing.
                return std::optional<bool>();
            }
            return std::optional<bool>(doc.setValue(fullPath(path), value));
        },
        "set " + path + "\\" + name);
}

bool FileSettingsStore::deleteValue(const std::string& path, const std::string& name) {
    // The cache is checked first, so deleting a value that is not there returns false without
    // reading the file again.
    if (!openKey(path) || document().findValue(fullPath(path), name) == nullptr) {
        return false;
    }
    return modify(
        [&](RegistryDocument& doc) -> std::optional<bool> {
            return doc.deleteValue(fullPath(path), name);
        },
        "delete " + path + "\\" + name);
}

bool FileSettingsStore::deleteKey(const std::string& path, const std::string& subkey) {
    std::string target = path + "\\" + subkey;
    // The parent must open, which includes writability, and the subkey must be in the cache before
    // the file is read again.
    if (!openKey(path) || !document().keyExists(fullPath(target))) {
        return false;
    }
    // As on the 9x family, the subkey goes with everything below it.
    return modify(
        [&](RegistryDocument& doc) -> std::optional<bool> {
            return doc.deleteKeyTree(fullPath(target));
        },
        "delete key " + target);
}

// Builds ".<name>.vxdetect-tmp-<pid>-<6 chars>", for example
// ".store.reg.vxdetect-tmp-4242-aZ3k9Q"; the process id lets removeStaleTemporaries tell whose
// file it is. The generator is seeded once per process.
std::string temporaryName(const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    // sizeof kLetters counts the terminating zero, so the highest index is size - 2, covering the
    // 62 letters and digits.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = kLetters[pick(random)];
    }
    return "." + name + kTemporaryMark + std::to_string(::getpid()) + "-" + suffix;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder) {
    // Matches exactly the form temporaryName builds and captures the writer's process id; any
    // other file name is left alone.
    static const std::regex ours("\\..+\\.vxdetect-tmp-([0-9]{1,10})-[A-Za-z0-9]{6}");
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return removed;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        std::smatch match;
        if (!std::regex_match(name, match, ours)) {
            continue;
        }
        // At most 10 digits always fit in long long, so stoll cannot overflow here.
        const long long writer = std::stoll(match[1].str());
        // This process's own temporaries are never touched.
        if (writer == ::getpid()) {
            continue;
        }
        const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + name;
        // O_NOFOLLOW makes the open fail on a symbolic link with a matching name, and O_NONBLOCK
        // keeps it from waiting on a special file; the file type is checked next.
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0) {
            continue;
        }
        struct stat info {};
        // Only a plain file of this user that no write holds locked, whose
        // writer has gone or that has lain untouched too long for any write.
        const bool stale = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
                           info.st_uid == ::geteuid() &&
                           ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
                           ((::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH) ||
                            std::time(nullptr) - info.st_mtime > kStaleAfterSeconds);
        // kill with signal 0 sends nothing and only asks whether the process exists, so ESRCH
        // means it does not, and any other error counts as alive. The lock attempt never waits, so
        // a file that a writer still holds locked is skipped.
        if (stale && ::unlink(path.c_str()) == 0) {
            removed.push_back(path);
        }
    }
    ::closedir(dir);
    return removed;
}

// If realpath fails on a link, target stays the link path and the rename replaces the link itself.
void writeFileAtomically(const std::string& path, const std::string& bytes) {
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat linkInfo {};
    // When path is a symbolic link that resolves, the file it points to is replaced and the link
    // stays as it is.
    if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr) {
        target = resolved;
    }
    const std::size_t slash = target.rfind('/');
    // The temporary is placed in the target's own folder so that the rename stays within one file
    // system: "/x" gives "/" and "x" gives ".".
    const std::string folder =
        slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    removeStaleTemporaries(folder);

    // A new file gets the usual permissions (0666 less the umask, applied by
    // the system as for any new file); a file being replaced keeps its own.
    std::string temp;
    int created = -1;
    // O_EXCL turns a name clash into EEXIST, which tries a new random suffix, up to 100 times; any
    // other error stops at once.
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temp = folder + "/" + temporaryName(name);
        created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (created < 0 && errno != EEXIST) {
            break;
        }
    }
    FileDescriptor fd(created);
    if (fd.get() < 0) {
        throw std::runtime_error("cannot create a temporary file beside " + target + ": " +
                                 errnoText());
    }
    // Marks the file as being written (see removeStaleTemporaries).
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    // Saves errno before unlink can change it, removes the temporary and throws; it is used for
    // every failure after creation, so no temporary is left behind.
    auto failWith = [&](const std::string& reason) {
        const std::string why = errnoText();
        ::unlink(temp.c_str());
        throw std::runtime_error(reason + " " + temp + ": " + why);
    };
    struct stat old {};
    // Only when an existing regular file is replaced are its permission bits (for example 0600)
    // copied to the temporary, and fchmod is skipped when they already match.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        struct stat made {};
        const mode_t mode = old.st_mode & 07777;
        if (::fstat(fd.get(), &made) != 0 ||
            ((made.st_mode & 07777) != mode && ::fchmod(fd.get(), mode) != 0)) {
            failWith("cannot give the permissions of " + target + " to");
        }
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped and retries
    // on EINTR.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            failWith("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename, so after a crash the target holds either the
    // old content or the new.
    if (::fsync(fd.get()) != 0) {
        failWith("cannot finish");
    }
    if (::close(fd.release()) != 0) {
        failWith("cannot close");
    }
    // The rename replaces the target in one step, so a reader sees either the whole old file or
    // the whole new one.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        failWith("cannot rename into place");
    }
}

} // namespace vx
