// The machine-wide settings store kept in a registry export file: read when
// first needed, and on every change read again, changed and written back
// whole through a temporary file and a rename, so that a crash never leaves
// half a file and edits made meanwhile by hand are kept.
#pragma once

#include "detector/registry_file.h"
#include "detector/services.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx {

// The store file cannot be used at all (unreadable or malformed).
class StoreFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileSettingsStore : public SettingsStore {
public:
    // `warn` receives a message whenever a change could not be written.
    FileSettingsStore(std::string path, std::function<void(const std::string&)> warn);

    // Reads the file now; a missing file is an empty store.  Throws StoreFileError.
    void load();

    bool openKey(const std::string& path) override;
    bool createKey(const std::string& path) override;
    ValueRead queryValue(const std::string& path, const std::string& name,
                         std::size_t capacity) override;
    bool setStringValue(const std::string& path, const std::string& name,
                        const std::string& text) override;
    bool deleteValue(const std::string& path, const std::string& name) override;
    bool deleteKey(const std::string& path, const std::string& subkey) override;

private:
    RegistryDocument& document();
    static RegistryDocument readFile(const std::string& path);
    bool writable() const;
    // Reads the file again, applies `change` and writes the result back when
    // it changed anything.  `change` gives no answer when it cannot apply.
    bool modify(const std::function<std::optional<bool>(RegistryDocument&)>& change,
                const std::string& what);

    std::string path_;
    std::function<void(const std::string&)> warn_;
    std::optional<RegistryDocument> document_;
};

// Writes `bytes` to `path` through a temporary file in the same folder and a
// rename; a symbolic link at `path` is followed.  Temporary files that an
// interrupted write left in that folder are removed first.  Throws
// std::runtime_error.
void writeFileAtomically(const std::string& path, const std::string& bytes);

// The temporary files: ".<name>.vxdetect-tmp-<process id>-<6 letters or digits>".
inline constexpr const char* kTemporaryMark = ".vxdetect-tmp-";
std::string temporaryName(const std::string& name);
// A temporary file untouched for this long is stale even if a process of its
// writer's id is running (the id may have been given to another program).
inline constexpr long kStaleAfterSeconds = 600;
// Removes this user's temporary files in `folder` that no write is using any
// longer; gives the paths removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder);

} // namespace vx
