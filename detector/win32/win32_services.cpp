/*
 * Maps the detector's services onto the Win32 API. Settings go to keys under HKEY_LOCAL_MACHINE,
 * and system facts come from the version and the system metrics. Display devices are listed
 * through a function looked up at run time. Device contexts, semaphores and resource libraries are
 * handed out as owning objects whose destructors free the handle. Every settings call opens and
 * closes its key through the scoped RegistryKey, so no key stays open between calls.
 */
#include "detector/win32/win32_services.h"

#include <vector>

namespace vx {

namespace {

// Keys are opened for reading and writing, also when only read: a key the
// program could not change counts as absent.
constexpr REGSAM kKeyAccess = KEY_READ | KEY_WRITE;

// The registry nests at most 512 levels; deeper means something is wrong.
constexpr int kMaxKeyDepth = 512;

// Owns one registry key handle from a successful open or create until destruction; copying is
// deleted so the handle is closed exactly once.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // True only when the call returns ERROR_SUCCESS; the reason for a failure is not kept.
    bool open(HKEY parent, const std::string& path) {
        return RegOpenKeyExA(parent, path.c_str(), 0, kKeyAccess, &key_) == ERROR_SUCCESS;
    }
    // RegCreateKeyExA also opens the key when it already exists, so this succeeds for a present
    // key as well as a new one; REG_OPTION_NON_VOLATILE keeps it across restarts.
    bool create(HKEY parent, const std::string& path) {
        return RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               kKeyAccess, nullptr, &key_, nullptr) == ERROR_SUCCESS;
    }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Deletes name under parent along with all its descendants, depth first. depth counts levels below
// the key first asked for, so a chain deeper than kMaxKeyDepth stops with false before any handle
// is opened. A failure part way through leaves the children already deleted gone.
bool deleteKeyTree(HKEY parent, const std::string& name, int depth) {
    if (depth > kMaxKeyDepth) {
        return false;
    }
    {
        RegistryKey key;
        if (!key.open(parent, name)) {
            return false;
        }
        // NT deletes only childless keys: take the children first.  The index
        // stays 0 because each deletion moves the next child there.
        char child[256];
        // child holds 256 bytes, one past the 255-character limit on a key name; length is reset
        // on each pass because the call overwrites it with the name's length.
        for (;;) {
            DWORD length = sizeof child;
            if (RegEnumKeyExA(key.get(), 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                break;
            }
            // A child that cannot be deleted ends the whole walk; otherwise the loop would find
            // the same child at index 0 forever.
            if (!deleteKeyTree(key.get(), child, depth + 1)) {
                return false;
            }
        }
    }
    // The inner block has already closed the key's handle by the time the key is deleted from its
    // parent.
    return RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS;
}

class Win32DeviceContext : public DeviceContext {
public:
    // A context of GetDC is released, one of CreateDCA deleted.
    Win32DeviceContext(HDC dc, bool fromGetDC) : dc_(dc), fromGetDC_(fromGetDC) {}
    ~Win32DeviceContext() override {
        if (fromGetDC_) {
            ReleaseDC(nullptr, dc_);
        } else {
            DeleteDC(dc_);
        }
    }
    Win32DeviceContext(const Win32DeviceContext&) = delete;
    Win32DeviceContext& operator=(const Win32DeviceContext&) = delete;

    // Returns ExtEscape's result unchanged; the driver writes its reply over record, so the caller
    // reads the answer from the same object it filled in.
    int escape(int escapeNumber, EscapeRecord& record) override {
        // One buffer in and out, as the driver interface has it.
        return ExtEscape(dc_, escapeNumber, sizeof record, reinterpret_cast<LPCSTR>(&record),
                         sizeof record, reinterpret_cast<LPSTR>(&record));
    }

private:
    HDC dc_;
    bool fromGetDC_;
};

// Closes its handle on destruction; existed_ records whether CreateSemaphoreA found the name
// already in use, letting a caller tell whether another holder of the name came first.
class Win32Semaphore : public NamedSemaphore {
public:
    Win32Semaphore(HANDLE handle, bool existed) : handle_(handle), existed_(existed) {}
    ~Win32Semaphore() override { CloseHandle(handle_); }
    Win32Semaphore(const Win32Semaphore&) = delete;
    Win32Semaphore& operator=(const Win32Semaphore&) = delete;

    bool alreadyExisted() const override { return existed_; }
    // Adds one count; with the maximum of 1 set at creation, a release while the count is already
    // 1 fails and is ignored.
    void release() override { ReleaseSemaphore(handle_, 1, nullptr); }
    // Blocks with no timeout until a count is available, then takes it; a new semaphore starts at
    // 0, so the first wait lasts until some release.
    void wait() override { WaitForSingleObject(handle_, INFINITE); }

private:
    HANDLE handle_;
    bool existed_;
};

} // namespace

// The module is owned and is freed once, here, which ends every resource read through it.
Win32ResourceLibrary::~Win32ResourceLibrary() {
    FreeLibrary(module_);
}

// Returns nullopt when the string is missing or empty, since LoadStringA gives 0 for both; the
// text is copied from the buffer by the returned length, without its terminator.
std::optional<std::string> Win32ResourceLibrary::loadString(int id) const {
    std::vector<char> buffer(1024);
    int length =
        LoadStringA(module_, static_cast<UINT>(id), buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<DialogTemplate> Win32ResourceLibrary::dialogTemplate(int id) const {
    if (FindResourceA(module_, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5) /* RT_DIALOG */) ==
        nullptr) {
        return std::nullopt;
    }
    return DialogTemplate{};
}

// Opens the key and closes it at once, so the result says only whether the key exists and can be
// opened for reading and writing.
bool Win32SettingsStore::openKey(const std::string& path) {
    RegistryKey key;
    return key.open(HKEY_LOCAL_MACHINE, path);
}

bool Win32SettingsStore::createKey(const std::string& path) {
    RegistryKey key;
    return key.create(HKEY_LOCAL_MACHINE, path);
}

// capacity bounds the bytes read: a larger value comes back as TooLong with empty data rather than
// cut short. For a 5-byte value and capacity 8, size becomes 5 and data is cut to those 5 bytes.
ValueRead Win32SettingsStore::queryValue(const std::string& path, const std::string& name,
                                         std::size_t capacity) {
    RegistryKey key;
    if (!key.open(HKEY_LOCAL_MACHINE, path)) {
        return {ReadStatus::NoKey, ""};
    }
    std::string data(capacity, '\0');
    DWORD size = static_cast<DWORD>(capacity);
    LONG status = RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(data.data()), &size);
    if (status == ERROR_MORE_DATA) {
        return {ReadStatus::TooLong, ""};
    }
    if (status != ERROR_SUCCESS) {
        return {ReadStatus::NoValue, ""};
    }
    data.resize(size < capacity ? size : capacity);
    return {ReadStatus::Ok, data};
}

// Stores REG_SZ data with size() + 1 bytes so the terminator goes too: "abc" is written as 4
// bytes. The key must already exist; this never creates it.
bool Win32SettingsStore::setStringValue(const std::string& path, const std::string& name,
                                        const std::string& text) {
    RegistryKey key;
    if (!key.open(HKEY_LOCAL_MACHINE, path)) {
        return false;
    }
    return RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool Win32SettingsStore::deleteValue(const std::string& path, const std::string& name) {
    RegistryKey key;
    if (!key.open(HKEY_LOCAL_MACHINE, path)) {
        return false;
    }
    return RegDeleteValueA(key.get(), name.c_str()) == ERROR_SUCCESS;
}

// Opens path first, then removes subkey beneath it through deleteKeyTree starting at depth 0;
// false when path is absent or any part of the tree remains.
bool Win32SettingsStore::deleteKey(const std::string& path, const std::string& subkey) {
    RegistryKey key;
    if (!key.open(HKEY_LOCAL_MACHINE, path)) {
        return false;
    }
    return deleteKeyTree(key.get(), subkey, 0);
}

Win32Services::Win32Services(HINSTANCE program) : program_(program) {}

// platform starts as Win32s and stays so when GetVersionExA fails or reports neither the 9x nor
// the NT id; minorVersion is set only when the call succeeded.
SystemFacts Win32Services::systemFacts() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    // The platform family is the point here, which no newer call reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = GetVersionExA(&version);
#pragma GCC diagnostic pop
    SystemFacts facts;
    facts.platform = PlatformFamily::Win32s;
    if (known) {
        if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
            facts.platform = PlatformFamily::Windows9x;
        } else if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
            facts.platform = PlatformFamily::NT;
        }
        facts.minorVersion = static_cast<int>(version.dwMinorVersion);
    }
    facts.safeMode = GetSystemMetrics(SM_CLEANBOOT) != 0;
    facts.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    facts.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    return facts;
}

// enumLookedUp_ is set before the lookup, so a failed lookup is not retried and later calls only
// test the cached pointer.
bool Win32Services::hasDisplayEnumeration() {
    if (!enumLookedUp_) {
        enumLookedUp_ = true;
        // Missing from the first release of the 9x family and from the first NT
        // releases, so it is looked up rather than linked.
        if (HMODULE user32 = GetModuleHandleA("USER32")) {
            enumDisplayDevices_ = reinterpret_cast<EnumDisplayDevicesFn>(
                reinterpret_cast<void*>(GetProcAddress(user32, "EnumDisplayDevicesA")));
        }
    }
    return enumDisplayDevices_ != nullptr;
}

// index counts from 0; past the last device the system returns false, which ends a caller's scan
// with nullopt. strnlen keeps the copy within DeviceName even when the name fills it.
std::optional<DisplayDevice> Win32Services::enumDisplayDevice(unsigned index) {
    if (!hasDisplayEnumeration()) {
        return std::nullopt;
    }
    DISPLAY_DEVICEA device{};
    device.cb = sizeof device;
    if (!enumDisplayDevices_(nullptr, index, &device, 0)) {
        return std::nullopt;
    }
    DisplayDevice out;
    out.name.assign(device.DeviceName, strnlen(device.DeviceName, sizeof device.DeviceName));
    out.attachedToDesktop = (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0;
    out.primary = (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
    return out;
}

// The returned object owns the context and deletes it; nullptr when no context could be made for
// the named device.
std::unique_ptr<DeviceContext> Win32Services::createDeviceContext(const std::string& deviceName) {
    HDC dc = CreateDCA(deviceName.c_str(), nullptr, nullptr, nullptr);
    if (dc == nullptr) {
        return nullptr;
    }
    return std::make_unique<Win32DeviceContext>(dc, false);
}

// GetDC(nullptr) gives the whole screen, so the object releases it with ReleaseDC rather than
// deleting it.
std::unique_ptr<DeviceContext> Win32Services::screenContext() {
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) {
        return nullptr;
    }
    return std::make_unique<Win32DeviceContext>(dc, true);
}

// Created with count 0 and maximum 1. GetLastError is read right after the call, because a
// successful open of an existing name leaves ERROR_ALREADY_EXISTS there.
std::unique_ptr<NamedSemaphore> Win32Services::createSemaphore(const std::string& name) {
    HANDLE handle = CreateSemaphoreA(nullptr, 0, 1, name.c_str());
    if (handle == nullptr) {
        return nullptr;
    }
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    return std::make_unique<Win32Semaphore>(handle, existed);
}

// Loaded as a data file, so none of the module's code runs; the returned library owns the module
// and frees it.
std::unique_ptr<ResourceLibrary> Win32Services::loadLibrary(const std::string& fileName) {
    HMODULE module = LoadLibraryExA(fileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return nullptr;
    }
    return std::make_unique<Win32ResourceLibrary>(module);
}

} // namespace vx
