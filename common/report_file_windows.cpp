// The whole-file writer on Windows: a temporary file in the same folder,
// flushed to the disk, then moved over the target in one step
// (MoveFileExW with MOVEFILE_REPLACE_EXISTING), so a reader sees the old file
// or the new one, never a part.  The file's access rights come from its folder,
// as for every file Windows creates.  Paths arrive in the encoding Qt gives
// native calls on Windows (the ANSI code page).
#ifdef _WIN32

#include "common/report_file.h"

#include <windows.h>

#include <string>

namespace curve {

namespace {

std::wstring widened(const std::string& text) {
    if (text.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0);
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
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.'))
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

} // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::wstring target = widened(path);
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);

    // A fresh name beside the target; CREATE_NEW never opens an existing file.
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring temporaryPath;
    DWORD error = ERROR_FILE_EXISTS;
    const DWORD seed = ::GetCurrentProcessId() ^ ::GetTickCount();
    for (DWORD attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporaryPath = folder + L"." + name + L"." + std::to_wstring(seed + attempt) + L".tmp";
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
