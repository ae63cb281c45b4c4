// The substitute resource library "VXDETECT.crl": a text file holding string
// resources and dialog templates, found and loaded at run time by file name.
#pragma once

#include "detector/services.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class LibraryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileResourceLibrary : public ResourceLibrary {
public:
    // Throws LibraryFormatError naming the line at fault.
    static FileResourceLibrary parse(std::string_view text);

    std::optional<std::string> loadString(int id) const override;
    std::optional<DialogTemplate> dialogTemplate(int id) const override;

private:
    std::map<int, std::string> strings_;
    std::map<int, DialogTemplate> dialogs_;
};

// The folders searched for the library, in order: the program's folder, then
// each folder of `searchPath` (colon-separated), then the installed one.
std::vector<std::string> librarySearchFolders(const std::string& programFolder,
                                              const std::string& searchPath);

// Where an install puts the library (share/vxdetect of the install prefix the
// build was configured for, /usr/share/vxdetect for the Debian package).
std::string installedLibraryFolder();

} // namespace vx
