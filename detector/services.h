// The system services the detector's decision logic runs on, named by what they
// do.  The Linux substitutes live beside this file; a Windows implementation of
// the same interface needs no change to the logic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// The driver escape record: five 32-bit fields, sent and received in one buffer.
struct EscapeRecord {
    std::array<std::int32_t, 5> field{};
};
static_assert(sizeof(EscapeRecord) == 20);

enum class PlatformFamily { Win32s, Windows9x, NT };

struct SystemFacts {
    PlatformFamily platform = PlatformFamily::Windows9x;
    int minorVersion = 0;
    bool safeMode = false;
    int screenWidth = 1024; // pixels
    int screenHeight = 768; // pixels
};

struct DisplayDevice {
    std::string name;
    bool attachedToDesktop = false;
    bool primary = false;
};

// A device context; releasing it is destroying it.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    // The escape call: returns what the driver returns (positive when handled).
    virtual int escape(int escapeNumber, EscapeRecord& record) = 0;
};

enum class ReadStatus { Ok, NoKey, NoValue, TooLong };

struct ValueRead {
    ReadStatus status = ReadStatus::NoKey;
    std::string data; // the bytes the store returns, a string's terminating NUL included
};

// The machine-wide settings store.  Paths are relative to the machine-wide
// root and use backslashes; names compare without regard to letter case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // True when the key exists and can be opened for reading and writing.
    virtual bool openKey(const std::string& path) = 0;
    // Creates the key (and its parents) when missing; true when it exists afterwards.
    virtual bool createKey(const std::string& path) = 0;
    // Reads a value into a buffer of `capacity` bytes (a string counts with its NUL).
    virtual ValueRead queryValue(const std::string& path, const std::string& name,
                                 std::size_t capacity) = 0;
    virtual bool setStringValue(const std::string& path, const std::string& name,
                                const std::string& text) = 0;
    virtual bool deleteValue(const std::string& path, const std::string& name) = 0;
    virtual bool deleteKey(const std::string& path, const std::string& subkey) = 0;
};

class NamedSemaphore {
public:
    virtual ~NamedSemaphore() = default; // closes the handle
    // True when another live instance had created the semaphore already.
    virtual bool alreadyExisted() const = 0;
    // Count +1, never above the maximum of 1.
    virtual void release() = 0;
    // Waits without time limit until the count is positive, then takes one.
    virtual void wait() = 0;
};

// A dialog template of the resource library.
struct DialogTemplate {
    std::string caption;
    std::string text;         // initial text of the field (control 1000)
    std::string checkboxText; // control 1001
    std::string okText;       // control 1
    int width = 0;            // pixels
    int height = 0;           // pixels
};

class ResourceLibrary {
public:
    virtual ~ResourceLibrary() = default; // unloads the library
    virtual std::optional<std::string> loadString(int id) const = 0;
    virtual std::optional<DialogTemplate> dialogTemplate(int id) const = 0;
};

// What the dialog procedure is given when the dialog is created.
struct DialogSetup {
    bool checked = false;                 // initial state of the check box
    std::optional<std::string> message;   // replaces the field's text when set
    std::vector<std::string> detailLines; // appended, each followed by "\r\n"
    int screenWidth = 0;                  // pixels, primary screen
    int screenHeight = 0;
};

// How a shown dialog ended.
struct DialogOutcome {
    bool shown = false; // false: the dialog could not be created
    int dontShowWarning = 0;
};

class Services {
public:
    virtual ~Services() = default;

    virtual SettingsStore& store() = 0;
    virtual SystemFacts systemFacts() = 0;

    // Display devices; the enumeration may be missing on older systems.
    virtual bool hasDisplayEnumeration() = 0;
    virtual std::optional<DisplayDevice> enumDisplayDevice(unsigned index) = 0;
    virtual std::unique_ptr<DeviceContext> createDeviceContext(const std::string& deviceName) = 0;
    virtual std::unique_ptr<DeviceContext> screenContext() = 0;

    // Null when the semaphore could not be created or opened.
    virtual std::unique_ptr<NamedSemaphore> createSemaphore(const std::string& name) = 0;

    // Null when the library cannot be loaded.
    virtual std::unique_ptr<ResourceLibrary> loadLibrary(const std::string& fileName) = 0;

    // The dialog class, owned by the library (which may be null).
    virtual bool registerDialogClass(const ResourceLibrary* owner) = 0;
    // Runs the modal dialog built from template `templateId` of `library`.
    virtual DialogOutcome runDialog(const ResourceLibrary* library, int templateId,
                                    const DialogSetup& setup) = 0;
    // A message box with a warning icon and an OK button.
    virtual void warningBox(const std::string& text, const std::string& title) = 0;
};

} // namespace vx
