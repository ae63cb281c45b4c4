// The substitute system services for Linux: the settings store in a registry
// export file, the machine's facts and display devices in a machine-state
// file, a POSIX named semaphore and the resource library "VXDETECT.crl".
// The dialog comes from a DialogBackend (a Qt one, or the headless one below).
#pragma once

#include "detector/file_settings_store.h"
#include "detector/machine_file.h"
#include "detector/services.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace vx {

// The substitute services cannot be set up (machine file unreadable, ...).
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kDefaultRegistryPath = "/var/lib/vxdetect/registry.reg";
inline constexpr const char* kDefaultMachinePath = "/etc/vxdetect/machine.txt";

struct LinuxConfig {
    std::string registryPath = kDefaultRegistryPath; // VXDETECT_REGISTRY
    std::string machinePath = kDefaultMachinePath;   // VXDETECT_MACHINE
    std::string librarySearchPath;                   // VXDETECT_LIBRARY_PATH
    std::string programFolder;
    std::string semaphoreName;   // VXDETECT_SEMAPHORE; empty: "VXDetect Semaphore"
    std::string semaphoreFolder; // VXDETECT_LOCK_DIR; empty: /dev/shm
    std::string dialogScript;    // VXDETECT_DIALOG_SCRIPT
    std::string dialogRecord;    // VXDETECT_DIALOG_RECORD

    static LinuxConfig fromEnvironment(const std::string& programFolder);
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual bool available() = 0;
    virtual DialogOutcome run(const DialogTemplate& dialog, const DialogSetup& setup) = 0;
    virtual void warningBox(const std::string& text, const std::string& title) = 0;
};

using Warn = std::function<void(const std::string&)>;

// Answers the dialog from the configured script only; without a script there
// is no dialog to show, and message boxes go to standard error.
class HeadlessDialogBackend : public DialogBackend {
public:
    HeadlessDialogBackend(const LinuxConfig& config, Warn warn);
    bool available() override;
    DialogOutcome run(const DialogTemplate& dialog, const DialogSetup& setup) override;
    void warningBox(const std::string& text, const std::string& title) override;

private:
    const LinuxConfig& config_;
    Warn warn_;
};

class LinuxServices : public Services {
public:
    // Reads the machine-state file; throws SetupError.
    LinuxServices(const LinuxConfig& config, DialogBackend& dialogs, Warn warn);

    SettingsStore& store() override; // throws SetupError when the file is unusable
    SystemFacts systemFacts() override;
    bool hasDisplayEnumeration() override;
    std::optional<DisplayDevice> enumDisplayDevice(unsigned index) override;
    std::unique_ptr<DeviceContext> createDeviceContext(const std::string& deviceName) override;
    std::unique_ptr<DeviceContext> screenContext() override;
    std::unique_ptr<NamedSemaphore> createSemaphore(const std::string& name) override;
    std::unique_ptr<ResourceLibrary> loadLibrary(const std::string& fileName) override;
    bool registerDialogClass(const ResourceLibrary* owner) override;
    DialogOutcome runDialog(const ResourceLibrary* library, int templateId,
                            const DialogSetup& setup) override;
    void warningBox(const std::string& text, const std::string& title) override;

private:
    const LinuxConfig& config_;
    DialogBackend& dialogs_;
    Warn warn_;
    MachineState machine_;
    FileSettingsStore store_;
    bool storeLoaded_ = false;
};

// The process's command line as one text: the program path, then the
// arguments, each separated by one blank; an argument that holds a blank or
// is empty is put in double quotes.
std::string joinCommandLine(int argc, const char* const* argv);

// The folder the running program was started from ("" when unknown).
std::string programFolder();

// What the programs say when the machine-state file `path` does not exist:
// what the file is, and how to make one from the documented example.
std::string missingMachineFileMessage(const std::string& path);

// Prints "VXDetect: <message>" on standard error.
void warnOnStandardError(const std::string& message);

// The whole program around the decision logic: builds the services and runs.
// Exit status 2 when the substitute services cannot be set up.
int runWithBackend(const LinuxConfig& config, DialogBackend& dialogs,
                   const std::string& commandLine);

} // namespace vx
