#pragma once
// What the whole-file writer needs from the system it runs on, one
// definition for POSIX systems (report_file.cpp) and one for Windows
// (report_file_windows.cpp).  The rest (the temporary names, finding the
// temporary files of other writes) is written once, in report_file.cpp.
#include <filesystem>
#include <string>

namespace curve::report_file_platform {

unsigned long long currentProcessId();

// A path as the program's strings hold it (on Windows, in the encoding Qt
// gives native calls), for the file system.
std::filesystem::path nativePath(const std::string& path);

// Removes `file`, a temporary file of ours that process `writer` made, when
// no write is using it any longer: its writer has ended (or it has lain
// untouched for kStaleAfterSeconds) and nothing holds it open for writing.
// True when it was removed.
bool removeIfStale(const std::filesystem::path& file, unsigned long long writer);

} // namespace curve::report_file_platform
