/*
 * Chooses between the installed layout and the beside-its-files layout, and lists where the
 * accounts file may be. Call locateProgramFolders first. Its result feeds accountsFileCandidates,
 * whose list firstExisting narrows to one path. The two configured values come from build-time
 * macros, with the defaults below.
 */
#include "platform/program_folders.h"

#include <system_error>

#ifndef CURVE_DATA_FROM_PROGRAM
// Either default is replaced by defining the macro when building.
#define CURVE_DATA_FROM_PROGRAM "../share/curve"
#endif
#ifndef CURVE_SYSTEM_CONFIG_FOLDER
#define CURVE_SYSTEM_CONFIG_FOLDER "/etc/curve"
#endif

namespace curve {

namespace fs = std::filesystem;

ProgramFolders locateProgramFolders(const fs::path& programDir, const fs::path& dataFromProgram,
                                    const fs::path& userFolder) {
    // The error_code overloads report failures through error instead of throwing, so a folder that
    // cannot be read counts as absent.
    std::error_code error;
    // For example, /opt/x/bin with ../share/curve gives /opt/x/share/curve.
    const fs::path installedData = (programDir / dataFromProgram).lexically_normal();
    // An empty relative path never counts as installed, even though programDir itself is a folder.
    if (!dataFromProgram.empty() && fs::is_directory(installedData, error))
        return {installedData, userFolder, true};
    return {programDir, programDir, false};
}

std::vector<fs::path> accountsFileCandidates(const ProgramFolders& folders,
                                             const fs::path& systemConfigFolder) {
    if (!folders.installed)
        return {folders.data / kAccountsFileName};
    return {systemConfigFolder / kAccountsFileName, folders.data / kAccountsFileName};
}

fs::path firstExisting(const std::vector<fs::path>& candidates) {
    std::error_code error;
    for (const fs::path& candidate : candidates) {
        if (fs::exists(candidate, error))
            return candidate;
    }
    // If no candidate exists, the last one is returned; if there are no candidates, an empty path.
    return candidates.empty() ? fs::path{} : candidates.back();
}

fs::path configuredDataFromProgram() {
    return CURVE_DATA_FROM_PROGRAM;
}

fs::path configuredSystemConfigFolder() {
    return CURVE_SYSTEM_CONFIG_FOLDER;
}

} // namespace curve
