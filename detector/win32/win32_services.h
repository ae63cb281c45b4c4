// The detector's system services on Windows itself: the registry under the
// machine-wide root, the system facts, display devices and their escapes, the
// named semaphore, the resource library "VXDETECT.crl" and the dialog.
#pragma once

#include "detector/services.h"

#include <windows.h>

namespace vx {

// The resource library loaded as a data file: resources only, no code run.
class Win32ResourceLibrary : public ResourceLibrary {
public:
    explicit Win32ResourceLibrary(HMODULE module) : module_(module) {}
    ~Win32ResourceLibrary() override;
    Win32ResourceLibrary(const Win32ResourceLibrary&) = delete;
    Win32ResourceLibrary& operator=(const Win32ResourceLibrary&) = delete;

    std::optional<std::string> loadString(int id) const override;
    // The system builds the dialog from the template itself, so only the
    // template's presence is reported here.
    std::optional<DialogTemplate> dialogTemplate(int id) const override;

    HMODULE module() const { return module_; }

private:
    HMODULE module_;
};

class Win32SettingsStore : public SettingsStore {
public:
    bool openKey(const std::string& path) override;
    bool createKey(const std::string& path) override;
    ValueRead queryValue(const std::string& path, const std::string& name,
                         std::size_t capacity) override;
    bool setStringValue(const std::string& path, const std::string& name,
                        const std::string& text) override;
    bool deleteValue(const std::string& path, const std::string& name) override;
    // As on the 9x family, the subkey goes with everything below it.
    bool deleteKey(const std::string& path, const std::string& subkey) override;
};

class Win32Services : public Services {
public:
    // `program` is the module whose icon 102 the dialog class carries.
    explicit Win32Services(HINSTANCE program);

    SettingsStore& store() override { return store_; }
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
    using EnumDisplayDevicesFn = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);

    HINSTANCE program_;
    Win32SettingsStore store_;
    EnumDisplayDevicesFn enumDisplayDevices_ = nullptr;
    bool enumLookedUp_ = false;
};

} // namespace vx
