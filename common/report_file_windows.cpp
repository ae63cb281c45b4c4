// The whole-file writer on Windows: a temporary file in the same folder,
// flushed to the disk, then moved over the target in one step
// (MoveFileExW with MOVEFILE_REPLACE_EXISTING), so a reader sees the old file
// or the new one, never a part.  The temporary file is open without sharing
// while it is written, which marks it as in use: the clean-up of temporary
// files left by interrupted writes passes over it.  The file's access rights come from its folder,
// as for every file Windows creates.  Paths arrive in the encoding Qt gives
// native calls on Windows (the ANSI code page).
#ifdef _WIN32

#include "common/report_file.h"

#include <windows.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <regex>
#include <string>

namespace curve {

namespace {

std::wstring widened(const std::string& text) {
    if (text.empty())
        return {};
    const int size =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The system's text for an error, without its closing full stop and line break.
std::string reasonOf(DWORD error) {
    char* buffer = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length > 0 && buffer ? std::string(buffer, length)
                                            : "system error " + std::to_string(error);
    if (buffer)
        ::LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

// Closes the handle and removes the temporary file unless it was moved.
class TemporaryFile {
public:
    TemporaryFile(std::wstring path, HANDLE handle) : path_(std::move(path)), handle_(handle) {}
    ~TemporaryFile() {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
        if (!kept_)
            ::DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    HANDLE handle() const { return handle_; }
    const std::wstring& path() const { return path_; }
    bool close() {
        const bool ok = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }
    void keep() { kept_ = true; }

private:
    std::wstring path_;
    HANDLE handle_;
    bool kept_ = false;
};

// True when the process of that id has ended (or never ran).
bool processGone(DWORD id) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process)
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

} // namespace

std::string temporaryName(const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = kLetters[pick(random)];
    return "." + name + kTemporaryMark + std::to_string(::GetCurrentProcessId()) + "-" + suffix;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    static const std::regex ours("\\..+\\.curve-tmp-([0-9]{1,10})-[A-Za-z0-9]{6}");
    std::vector<std::string> removed;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(widened(folder)), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, ours))
            continue;
        const unsigned long long writer = std::stoull(match[1].str());
        if (writer == ::GetCurrentProcessId() || !it->is_regular_file(ec))
            continue;
        // Opened without sharing: fails while a write still has it open.
        HANDLE handle = ::CreateFileW(it->path().c_str(), GENERIC_READ | DELETE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            continue;
        FILETIME written{};
        ULARGE_INTEGER age{};
        bool old = false;
        if (::GetFileTime(handle, nullptr, nullptr, &written)) {
            FILETIME now{};
            ::GetSystemTimeAsFileTime(&now);
            ULARGE_INTEGER a{}, b{};
            a.LowPart = now.dwLowDateTime;
            a.HighPart = now.dwHighDateTime;
            b.LowPart = written.dwLowDateTime;
            b.HighPart = written.dwHighDateTime;
            age.QuadPart = a.QuadPart > b.QuadPart ? a.QuadPart - b.QuadPart : 0;
            old = age.QuadPart / 10000000ull > static_cast<unsigned long long>(kStaleAfterSeconds);
        }
        ::CloseHandle(handle);
        const bool stale = old || writer > 0xFFFFFFFFull || processGone(static_cast<DWORD>(writer));
        if (stale && ::DeleteFileW(it->path().c_str()))
            removed.push_back(it->path().string());
    }
    return removed;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::wstring target = widened(path);
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);

    const std::size_t cut = path.find_last_of("\\/");
    removeStaleTemporaries(cut == std::string::npos ? std::string() : path.substr(0, cut + 1));

    // A fresh name beside the target; CREATE_NEW never opens an existing file.
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring temporaryPath;
    DWORD error = ERROR_FILE_EXISTS;
    const std::string narrowName = cut == std::string::npos ? path : path.substr(cut + 1);
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporaryPath = folder + widened(temporaryName(narrowName));
        handle = ::CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                break;
        }
    }
    if (handle == INVALID_HANDLE_VALUE)
        throw FileError(path, reasonOf(error));
    TemporaryFile temporary(temporaryPath, handle);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(temporary.handle(), data, chunk, &written, nullptr))
            throw FileError(path, reasonOf(::GetLastError()));
        data += written;
        left -= written;
    }
    if (!::FlushFileBuffers(temporary.handle()))
        throw FileError(path, reasonOf(::GetLastError()));
    if (!temporary.close())
        throw FileError(path, reasonOf(::GetLastError()));
    if (!::MoveFileExW(temporary.path().c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw FileError(path, reasonOf(::GetLastError()));
    temporary.keep();
}

} // namespace curve

#endif
