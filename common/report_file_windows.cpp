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
#include "common/report_file_platform.h"

#include <windows.h>

#include <ctime>
#include <filesystem>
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

namespace report_file_platform {

unsigned long long currentProcessId() {
    return ::GetCurrentProcessId();
}

std::filesystem::path nativePath(const std::string& path) {
    return widened(path);
}

bool removeIfStale(const std::filesystem::path& file, unsigned long long writer) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    // Opened without sharing: fails while a write still has it open.
    HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    FILETIME written{};
    bool old = false;
    if (::GetFileTime(handle, nullptr, nullptr, &written)) {
        FILETIME now{};
        ::GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER a{}, b{}, age{};
        a.LowPart = now.dwLowDateTime;
        a.HighPart = now.dwHighDateTime;
        b.LowPart = written.dwLowDateTime;
        b.HighPart = written.dwHighDateTime;
        age.QuadPart = a.QuadPart > b.QuadPart ? a.QuadPart - b.QuadPart : 0;
        old = age.QuadPart / 10000000ull > static_cast<unsigned long long>(kStaleAfterSeconds);
    }
    ::CloseHandle(handle);
    const bool stale = old || writer > 0xFFFFFFFFull || processGone(static_cast<DWORD>(writer));
    return stale && ::DeleteFileW(file.c_str());
}

} // namespace report_file_platform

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
