#pragma once
// Where curve finds its files.  Two layouts:
//  - beside its files (the build tree, or a copy of the program in a folder
//    with its files): the program's folder holds the read-only files and is
//    also the folder the program writes in;
//  - installed (bin/curve with share/curve beside bin): read-only files come
//    from share/curve, and what the program writes goes to a per-user folder,
//    since the install's folders belong to the system.
// Plain C++ (std::filesystem), so that the rule is tested without a desktop.
#include <filesystem>
#include <vector>

namespace curve {

struct ProgramFolders {
    std::filesystem::path data;     // read-only files supplied with the program
    std::filesystem::path writable; // the program's own folder for the working directory
    bool installed = false;
};

// `programDir` is the folder of the executable, `dataFromProgram` the install's
// data folder relative to it (e.g. "../share/curve"), `userFolder` the
// per-user folder to write in when installed.
ProgramFolders locateProgramFolders(const std::filesystem::path& programDir,
                                    const std::filesystem::path& dataFromProgram,
                                    const std::filesystem::path& userFolder);

// The accounts files in the order they are looked up: installed, the system's
// override in `systemConfigFolder` (e.g. /etc/curve) first, then the one in the
// data folder; beside its files, only the one in the program's folder (so a
// copy of the program with accounts of its own never picks up the system's).
std::vector<std::filesystem::path>
accountsFileCandidates(const ProgramFolders& folders,
                       const std::filesystem::path& systemConfigFolder);

// The first candidate that exists, else the last one (whose absence the
// loader then reports by name).
std::filesystem::path firstExisting(const std::vector<std::filesystem::path>& candidates);

inline constexpr const char* kAccountsFileName = "curve-accounts.conf";

// The layout this build was configured with (install's data folder relative to
// the program's, and the system configuration folder of curve).
std::filesystem::path configuredDataFromProgram();
std::filesystem::path configuredSystemConfigFolder();

} // namespace curve
