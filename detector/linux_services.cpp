/*
 * Implements the Services interface on Linux without a display. The machine to examine comes from
 * a machine-state file, the settings from a registry export file, the resource library from a list
 * of search folders, and the dialog from a DialogBackend. LinuxConfig::fromEnvironment collects
 * the paths from environment variables. LinuxServices parses the machine file when it is built and
 * loads the store on first use, and HeadlessDialogBackend answers the dialog from a script and can
 * record what was shown. runWithBackend passes these to run and turns any exception into a printed
 * message and exit status 2.
 */
#include "detector/linux_services.h"

#include "detector/detector.h"
#include "detector/dialog_script.h"
#include "detector/posix_semaphore.h"
#include "detector/resource_library.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

// The cap for the machine-state file and the resource library; reading one byte more shows whether
// a file is larger.
constexpr std::size_t kMaxSmallFileBytes = 1024 * 1024;

// An empty variable counts as unset, so VXDETECT_REGISTRY= with no value falls back to the default
// path.
std::string environment(const char* name, const std::string& fallback = "") {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? std::string(value) : fallback;
}

// Reads a small text file whole; throws SetupError naming `what`.
std::string readSmallFile(const std::string& path, const std::string& what) {
    struct stat info {};
    // stat comes first so that a missing file, a folder or a device gets a clear message before
    // any read.
    if (::stat(path.c_str(), &info) != 0) {
        throw SetupError("cannot read the " + what + " " + path + ": " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw SetupError("the " + what + " " + path + " is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SetupError("cannot read the " + what + " " + path + ": " + std::strerror(errno));
    }
    std::string text(kMaxSmallFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts as an error, because reaching end of file before the buffer is full sets
    // failbit, which is the normal case here.
    if (in.bad()) {
        throw SetupError("cannot read the " + what + " " + path);
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSmallFileBytes) {
        throw SetupError("the " + what + " " + path + " is too large");
    }
    return text;
}

// Describes what the dialog would have shown: its position centred on the screen, field 1000 as
// the dialog procedure sets it, the button named by the script, and a result from the script's
// check line or, without one, the box's initial state. For example, a box created checked and a
// script with no check line give result 1.
ShownDialog describeScripted(const DialogTemplate& dialog, const DialogSetup& setup,
                             const DialogScript& script) {
    ShownDialog shown;
    shown.caption = dialog.caption;
    shown.checkboxText = dialog.checkboxText;
    shown.checked = setup.checked;
    Point at = centredPosition(setup.screenWidth, setup.screenHeight, dialog.width, dialog.height);
    shown.left = at.left;
    shown.top = at.top;
    shown.width = dialog.width;
    shown.height = dialog.height;
    shown.text = dialogFieldText(dialog.text, setup);
    shown.button = script.close ? "close" : "ok";
    shown.result = script.check.value_or(setup.checked) ? 1 : 0;
    return shown;
}

} // namespace

std::string missingMachineFileMessage(const std::string& path) {
    std::string message = "there is no machine-state file " + path +
                          ": it describes the machine to examine (system, screen, display "
                          "devices and the escapes they answer).  Make one";
    std::string example;
    // The first of the two example files that exists as a regular file is named in the message.
    for (const char* candidate : {VXDETECT_EXAMPLE_MACHINE_FILE, VXDETECT_SOURCE_MACHINE_FILE}) {
        struct stat info {};
        if (::stat(candidate, &info) == 0 && S_ISREG(info.st_mode)) {
            example = candidate;
            break;
        }
    }
    if (!example.empty()) {
        message += " from the documented example: cp " + example + " " + path +
                   " and edit it to describe the machine";
    } else {
        message += " as VXDetect(1) describes";
    }
    return message + "; or name another file in VXDETECT_MACHINE.";
}

LinuxConfig LinuxConfig::fromEnvironment(const std::string& programFolder) {
    LinuxConfig config;
    config.registryPath = environment("VXDETECT_REGISTRY", kDefaultRegistryPath);
    config.machinePath = environment("VXDETECT_MACHINE", kDefaultMachinePath);
    config.librarySearchPath = environment("VXDETECT_LIBRARY_PATH");
    config.programFolder = programFolder;
    config.semaphoreName = environment("VXDETECT_SEMAPHORE");
    config.semaphoreFolder = environment("VXDETECT_LOCK_DIR");
    config.dialogScript = environment("VXDETECT_DIALOG_SCRIPT");
    config.dialogRecord = environment("VXDETECT_DIALOG_RECORD");
    return config;
}

HeadlessDialogBackend::HeadlessDialogBackend(const LinuxConfig& config, Warn warn)
    : config_(config), warn_(std::move(warn)) {}

// With no script no dialog can be answered, so the warning says how to supply one and the caller
// gets false.
bool HeadlessDialogBackend::available() {
    if (config_.dialogScript.empty()) {
        warn_("no dialog can be shown here (no display; set VXDETECT_DIALOG_SCRIPT to answer it)");
        return false;
    }
    return true;
}

// The script is read again on every call, so an edited script takes effect on the next dialog. A
// bad script is warned about and gives a default outcome, while a failed record write is only
// warned about and the outcome still stands.
DialogOutcome HeadlessDialogBackend::run(const DialogTemplate& dialog, const DialogSetup& setup) {
    DialogScript script;
    try {
        script = loadDialogScript(config_.dialogScript);
    } catch (const ScriptFormatError& e) {
        warn_(e.what());
        return {};
    }
    ShownDialog shown = describeScripted(dialog, setup, script);
    if (!config_.dialogRecord.empty()) {
        try {
            appendDialogRecord(config_.dialogRecord, shown);
        } catch (const std::exception& e) {
            warn_(e.what());
        }
    }
    return {true, shown.result};
}

// The warning always goes to warn with its title in front, and it is also appended to the record
// file when one is named.
void HeadlessDialogBackend::warningBox(const std::string& text, const std::string& title) {
    warn_(title + ": " + text);
    if (!config_.dialogRecord.empty()) {
        try {
            appendMessageBoxRecord(config_.dialogRecord, title, text);
        } catch (const std::exception& e) {
            warn_(e.what());
        }
    }
}

LinuxServices::LinuxServices(const LinuxConfig& config, DialogBackend& dialogs, Warn warn)
    : config_(config), dialogs_(dialogs), warn_(warn), store_(config.registryPath, warn) {
    // Only a missing file gets the guidance message; other stat failures go on to readSmallFile,
    // which reports them.
    struct stat info {};
    if (::stat(config.machinePath.c_str(), &info) != 0 && errno == ENOENT) {
        throw SetupError(missingMachineFileMessage(config.machinePath));
    }
    std::string text = readSmallFile(config.machinePath, "machine-state file");
    try {
        machine_ = parseMachineState(text);
    } catch (const MachineFormatError& e) {
        throw SetupError("the machine-state file " + config.machinePath + ", " + e.what());
    }
}

// The store is loaded once, on first request, so a run that never asks for settings needs no
// readable registry file; a load failure becomes a SetupError, and storeLoaded_ stays false so
// that a later call tries again.
SettingsStore& LinuxServices::store() {
    if (!storeLoaded_) {
        try {
            store_.load();
        } catch (const StoreFileError& e) {
            throw SetupError(e.what());
        }
        storeLoaded_ = true;
    }
    return store_;
}

SystemFacts LinuxServices::systemFacts() {
    return machine_.facts;
}

bool LinuxServices::hasDisplayEnumeration() {
    return machine_.displayEnumeration;
}

// Devices are numbered in file order, and an index past the last one ends the enumeration.
std::optional<DisplayDevice> LinuxServices::enumDisplayDevice(unsigned index) {
    if (index >= machine_.devices.size()) {
        return std::nullopt;
    }
    return machine_.devices[index].device;
}

// The first device whose name matches exactly supplies its escape set; no match gives null.
std::unique_ptr<DeviceContext> LinuxServices::createDeviceContext(const std::string& deviceName) {
    for (const MachineDevice& device : machine_.devices) {
        if (device.device.name == deviceName) {
            return std::make_unique<SubstituteDeviceContext>(device.escapes);
        }
    }
    return nullptr;
}

// Screen escapes listed in the file come first; otherwise the first primary device's escapes are
// used, and with neither the context is built from an empty escape set.
std::unique_ptr<DeviceContext> LinuxServices::screenContext() {
    if (machine_.screenEscapes) {
        return std::make_unique<SubstituteDeviceContext>(*machine_.screenEscapes);
    }
    for (const MachineDevice& device : machine_.devices) {
        if (device.device.primary) {
            return std::make_unique<SubstituteDeviceContext>(device.escapes);
        }
    }
    return std::make_unique<SubstituteDeviceContext>(std::set<int>{});
}

std::unique_ptr<NamedSemaphore> LinuxServices::createSemaphore(const std::string& name) {
    std::string error;
    // When VXDETECT_SEMAPHORE is set, it replaces the name the program asks for; on failure the
    // reason is warned about and null comes back.
    auto semaphore =
        PosixNamedSemaphore::open(config_.semaphoreName.empty() ? name : config_.semaphoreName,
                                  error, config_.semaphoreFolder);
    if (!semaphore) {
        warn_(error);
    }
    return semaphore;
}

// Folders are tried in the order librarySearchFolders gives. The first folder holding a file of
// that name decides, and a file there that cannot be read or parsed gives null without trying
// later folders.
std::unique_ptr<ResourceLibrary> LinuxServices::loadLibrary(const std::string& fileName) {
    for (const std::string& folder :
         librarySearchFolders(config_.programFolder, config_.librarySearchPath)) {
        std::string path = folder + "/" + fileName;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            continue;
        }
        try {
            return std::make_unique<FileResourceLibrary>(
                FileResourceLibrary::parse(readSmallFile(path, "resource library")));
        } catch (const SetupError& e) {
            warn_(e.what());
        } catch (const LibraryFormatError& e) {
            warn_("the resource library " + path + " cannot be loaded, " + e.what());
        }
        return nullptr; // the first file found is the library, usable or not
    }
    warn_("the resource library " + fileName + " was not found");
    return nullptr;
}

bool LinuxServices::registerDialogClass(const ResourceLibrary*) {
    return dialogs_.available();
}

DialogOutcome LinuxServices::runDialog(const ResourceLibrary* library, int templateId,
                                       const DialogSetup& setup) {
    std::optional<DialogTemplate> dialog;
    if (library != nullptr) {
        dialog = library->dialogTemplate(templateId);
    }
    if (!dialog) {
        warn_("the dialog cannot be created: the resource library holds no dialog " +
              std::to_string(templateId));
        return {};
    }
    return dialogs_.run(*dialog, setup);
}

void LinuxServices::warningBox(const std::string& text, const std::string& title) {
    dialogs_.warningBox(text, title);
}

// Rebuilds a single command line for run, quoting empty arguments and any with a space: {"vx", "a
// b", ""} gives vx "a b" "". A null argument is treated as empty, and quotes inside an argument
// are copied as they are.
std::string joinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (i > 0) {
            line += ' ';
        }
        if (arg.empty() || arg.find(' ') != std::string_view::npos) {
            line += '"';
            line += arg;
            line += '"';
        } else {
            line += arg;
        }
    }
    return line;
}

// The folder of the running executable, read from /proc/self/exe, for the library search:
// "/usr/bin/vx" gives "/usr/bin", "/vx" gives "/", and a failure gives "". readlink adds no
// terminating zero, so the string is built from the length it returns.
std::string programFolder() {
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) {
        return "";
    }
    std::string path(buffer, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

// std::endl flushes, so each warning appears at once.
void warnOnStandardError(const std::string& message) {
    std::cerr << "VXDetect: " << message << std::endl;
}

// Any exception, including a SetupError thrown while LinuxServices is built, is printed and gives
// exit status 2; otherwise run's own status is returned.
int runWithBackend(const LinuxConfig& config, DialogBackend& dialogs,
                   const std::string& commandLine) {
    try {
        LinuxServices services(config, dialogs, warnOnStandardError);
        return run(services, commandLine);
    } catch (const std::exception& e) {
        warnOnStandardError(e.what());
        return 2;
    }
}

} // namespace vx
