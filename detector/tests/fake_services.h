// In-memory services for the decision tests: a settings store of keys and
// string values, scripted devices, and a dialog that records what it was given.
#pragma once

#include "detector/detector.h"
#include "detector/services.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vx::test {

// Lower-cases byte by byte; each char goes through unsigned char because std::tolower is undefined
// for negative values other than EOF, and plain char can hold them for bytes above 0x7F.
inline std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Settings store kept in two nested maps, with key paths and value names folded to lower case so
// every lookup ignores case. Each change appends a line to writes, letting a test assert the exact
// sequence of changes.
class MemoryStore : public SettingsStore {
public:
    // When false, openKey and createKey fail, so queries report NoKey and setStringValue fails;
    // deleteValue and deleteKey do not look at it.
    bool writable = true;
    std::map<std::string, std::map<std::string, std::string>> keys; // lower-case path -> values
    std::vector<std::string> writes;                                // every change, in order

    // operator[] creates an empty value map for a new path and leaves an existing key's values
    // alone.
    void addKey(const std::string& path) { keys[lower(path)]; }
    void put(const std::string& path, const std::string& name, const std::string& text) {
        // Stored with a terminating NUL, as a string value is read back with its terminator; "1"
        // takes 2 bytes, and queryValue compares that size with the caller's capacity.
        keys[lower(path)][lower(name)] = text + '\0';
    }
    // True for the path itself or for any stored path below it, so adding only "a\\b" makes "a"
    // exist; the backslash in the prefix test keeps "a\\bc" from making "a\\b" exist.
    bool hasKey(const std::string& path) const {
        std::string p = lower(path);
        return std::any_of(keys.begin(), keys.end(), [&](const auto& k) {
            return k.first == p || k.first.rfind(p + "\\", 0) == 0;
        });
    }
    bool hasValue(const std::string& path, const std::string& name) const {
        auto k = keys.find(lower(path));
        return k != keys.end() && k->second.count(lower(name)) != 0;
    }
    // Cuts the data at its first NUL; at() throws std::out_of_range when the key or the value is
    // missing.
    std::string text(const std::string& path, const std::string& name) const {
        const std::string& data = keys.at(lower(path)).at(lower(name));
        return data.substr(0, data.find('\0'));
    }

    bool openKey(const std::string& path) override { return writable && hasKey(path); }
    // Logs "create" only for a path not yet present; an existing key still returns true, with no
    // log entry.
    bool createKey(const std::string& path) override {
        if (!writable) {
            return false;
        }
        if (!hasKey(path)) {
            writes.push_back("create " + path);
            addKey(path);
        }
        return true;
    }
    // Checks run in the order NoKey, NoValue, TooLong. A path that exists only as the parent of a
    // stored key passes openKey but has no map entry, so it reports NoValue. Data comes back with
    // its NUL, so "1" needs a capacity of 2.
    ValueRead queryValue(const std::string& path, const std::string& name,
                         std::size_t capacity) override {
        if (!openKey(path)) {
            return {ReadStatus::NoKey, ""};
        }
        auto k = keys.find(lower(path));
        if (k == keys.end() || k->second.count(lower(name)) == 0) {
            return {ReadStatus::NoValue, ""};
        }
        const std::string& data = k->second.at(lower(name));
        if (data.size() > capacity) {
            return {ReadStatus::TooLong, ""};
        }
        return {ReadStatus::Ok, data};
    }
    // Needs the key to exist already and never creates it; the log keeps the caller's spelling of
    // path and name while the stored name is lower-cased.
    bool setStringValue(const std::string& path, const std::string& name,
                        const std::string& value) override {
        if (!openKey(path)) {
            return false;
        }
        writes.push_back("set " + path + "\\" + name + "=" + value);
        put(path, name, value);
        return true;
    }
    bool deleteValue(const std::string& path, const std::string& name) override {
        // Logged before the lookup, so failed deletions also appear in writes.
        writes.push_back("delete value " + path + "\\" + name);
        auto k = keys.find(lower(path));
        return k != keys.end() && k->second.erase(lower(name)) != 0;
    }
    // Removes the subkey and every path nested under it; returns false when nothing matched, but
    // still logs the attempt.
    bool deleteKey(const std::string& path, const std::string& subkey) override {
        writes.push_back("delete key " + path + "\\" + subkey);
        std::string p = lower(path + "\\" + subkey);
        bool any = false;
        for (auto it = keys.begin(); it != keys.end();) {
            if (it->first == p || it->first.rfind(p + "\\", 0) == 0) {
                it = keys.erase(it);
                any = true;
            } else {
                ++it;
            }
        }
        return any;
    }
};

// Scripted display: enumDisplayDevice reports name, attached and primary; escapes is the set of
// escape numbers its context answers; contextFails makes createDeviceContext return null for it.
struct FakeDevice {
    std::string name;
    bool attached = true;
    bool primary = false;
    std::set<int> escapes;
    bool contextFails = false;
};

// Answers an escape the way a driver of the interface does.
class FakeContext : public DeviceContext {
public:
    explicit FakeContext(std::set<int> escapes) : escapes_(std::move(escapes)) {}
    // Answers only an escape number in the set whose record has 1 in field 0 and kRequestTag in
    // field 2. It then writes kAnswerValue and 1 into fields 3 and 4 and returns 1; otherwise it
    // returns 0 and leaves the record alone.
    int escape(int number, EscapeRecord& record) override {
        if (escapes_.count(number) == 0 || record.field[0] != 1 || record.field[2] != kRequestTag) {
            return 0;
        }
        record.field[3] = kAnswerValue;
        record.field[4] = 1;
        return 1;
    }

private:
    std::set<int> escapes_;
};

// FakeSemaphore keeps only a reference to this log, so the counts and the closed flag stay
// readable after the semaphore itself is destroyed.
struct SemaphoreLog {
    bool existed = false;
    int releases = 0;
    int waits = 0;
    bool closed = false;
    // When set, each wait appends "wait" to the same list that runDialog writes "dialog" into, so
    // a test can check their order.
    std::vector<std::string>* events = nullptr;
};

class FakeSemaphore : public NamedSemaphore {
public:
    explicit FakeSemaphore(SemaphoreLog& log) : log_(log) {}
    // Marks the log closed when the owner destroys the semaphore.
    ~FakeSemaphore() override { log_.closed = true; }
    bool alreadyExisted() const override { return log_.existed; }
    void release() override { ++log_.releases; }
    void wait() override {
        ++log_.waits;
        if (log_.events) {
            log_.events->push_back("wait");
        }
    }

private:
    SemaphoreLog& log_;
};

class FakeLibrary : public ResourceLibrary {
public:
    std::map<int, std::string> strings;
    std::optional<DialogTemplate> dialog;
    std::optional<std::string> loadString(int id) const override {
        auto it = strings.find(id);
        return it == strings.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<DialogTemplate> dialogTemplate(int id) const override {
        // Only kDialogTemplateId yields a template; any other id gives nullopt.
        return id == kDialogTemplateId ? dialog : std::nullopt;
    }
};

class FakeServices : public Services {
public:
    MemoryStore memory;
    SystemFacts facts{PlatformFamily::Windows9x, 10, false, 1024, 768};
    bool enumeration = true;
    std::vector<FakeDevice> devices;
    std::set<int> screenEscapes;
    SemaphoreLog semaphore;
    bool libraryPresent = true;
    FakeLibrary library;
    bool classRegisters = true;
    int dialogAnswer = -1; // the check-box state the user leaves; -1: unchanged

    std::vector<DialogSetup> dialogs;
    std::vector<std::string> dialogTexts; // field 1000 as the dialog procedure set it
    std::vector<std::pair<std::string, std::string>> boxes;
    std::vector<std::string> events;

    FakeServices() {
        // Points the semaphore log at events so waits and dialogs land in one ordered list.
        semaphore.events = &events;
        // String ids 101 to 105 get the texts "message 1" to "message 5".
        for (int n = 1; n <= 5; ++n) {
            library.strings[100 + n] = "message " + std::to_string(n);
        }
        library.dialog = DialogTemplate{"Caption", "", "Do not show", "OK", 400, 300};
    }

    SettingsStore& store() override { return memory; }
    SystemFacts systemFacts() override { return facts; }
    bool hasDisplayEnumeration() override { return enumeration; }
    std::optional<DisplayDevice> enumDisplayDevice(unsigned index) override {
        if (index >= devices.size()) {
            return std::nullopt;
        }
        const FakeDevice& d = devices[index];
        return DisplayDevice{d.name, d.attached, d.primary};
    }
    // Uses the first device with the given name; an unknown name, or a device with contextFails,
    // gives null.
    std::unique_ptr<DeviceContext> createDeviceContext(const std::string& name) override {
        for (const FakeDevice& d : devices) {
            if (d.name == name) {
                return d.contextFails ? nullptr : std::make_unique<FakeContext>(d.escapes);
            }
        }
        return nullptr;
    }
    std::unique_ptr<DeviceContext> screenContext() override {
        return std::make_unique<FakeContext>(screenEscapes);
    }
    // The name is ignored; every semaphore shares the one log.
    std::unique_ptr<NamedSemaphore> createSemaphore(const std::string&) override {
        return std::make_unique<FakeSemaphore>(semaphore);
    }
    // Hands out a copy of library, so changes made to library after loading do not reach the
    // loaded copy; a missing library or any other file name gives null.
    std::unique_ptr<ResourceLibrary> loadLibrary(const std::string& fileName) override {
        if (!libraryPresent || fileName != kLibraryFileName) {
            return nullptr;
        }
        return std::make_unique<FakeLibrary>(library);
    }
    bool registerDialogClass(const ResourceLibrary*) override { return classRegisters; }
    // Without a library or template it returns a default outcome and records nothing. Otherwise it
    // records the setup and the text dialogFieldText builds from the template. It answers with
    // dialogAnswer or, when that is negative, with the check-box state from the setup as 1 or 0.
    DialogOutcome runDialog(const ResourceLibrary* lib, int templateId,
                            const DialogSetup& setup) override {
        if (lib == nullptr || !lib->dialogTemplate(templateId)) {
            return {};
        }
        events.push_back("dialog");
        dialogs.push_back(setup);
        dialogTexts.push_back(dialogFieldText(lib->dialogTemplate(templateId)->text, setup));
        return {true, dialogAnswer < 0 ? (setup.checked ? 1 : 0) : dialogAnswer};
    }
    void warningBox(const std::string& text, const std::string& title) override {
        boxes.emplace_back(text, title);
    }
};

} // namespace vx::test
