// The Windows services against a real registry and the real resource library
// (run under Wine by wine_scenarios.sh, or on Windows), and the removals of the
// decision logic carried out through them.  No display driver answers the
// escapes under Wine, so the devices here are scripted; everything else is
// the real system.
//   vxdetect_win32_tests.exe <path of detector/resources/VXDETECT.crl>
#include "detector/detector.h"
#include "detector/resource_library.h"
#include "detector/win32/win32_services.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Counts failed checks over every case; main turns it into the exit code.
int failures = 0;

// A failed check prints its line and expression and lets the case go on, so one run reports every
// failure.
void check(bool ok, const char* what, int line) {
    if (!ok) {
        std::printf("FAIL line %d: %s\n", line, what);
        ++failures;
    }
}
// #condition turns the expression into the text printed on failure.
#define CHECK(condition) check((condition), #condition, __LINE__)

// A key of its own, removed before each case and at the end of the run.
const std::string kScratch = "Software\\VXDetect Services Test";

// A scratch key and the keys the program works on, as a fresh machine has them.
void clearRegistry(vx::SettingsStore& store) {
    // Results are not checked: on a fresh machine most of these keys and values do not exist.
    store.deleteKey("Software", "VXDetect Services Test");
    store.deleteKey("Software\\Microsoft\\Windows\\CurrentVersion", "Controls Folder");
    store.deleteKey("Software", "Morvane Tech");
    store.deleteValue(vx::kRunKey, vx::kHotkeyValue);
    store.deleteValue(vx::kRunOnceKey, vx::kWakeupValue);
}

void storeReadsAndWritesValues() {
    vx::Win32SettingsStore store;
    clearRegistry(store);
    // Creating a key makes the missing keys above it too, as the open of its parent two lines down
    // shows.
    CHECK(store.createKey(kScratch + "\\a\\b"));
    CHECK(store.openKey(kScratch + "\\a\\b"));
    CHECK(store.openKey("SOFTWARE\\vxdetect services test\\A")); // names ignore letter case
    CHECK(!store.openKey(kScratch + "\\missing"));
    // Setting a value never creates its key.
    CHECK(!store.setStringValue(kScratch + "\\missing", "x", "1"));

    // A string counts with its NUL in the 20-byte buffer.
    const std::string fits(19, '7');
    // Worked example: 19 characters plus NUL fill the 20-byte buffer exactly; 20 characters need
    // 21 bytes and report TooLong.
    const std::string tooLong(20, '7');
    CHECK(store.setStringValue(kScratch, "fits", fits));
    CHECK(store.setStringValue(kScratch, "too long", tooLong));
    vx::ValueRead read = store.queryValue(kScratch, "fits", 20);
    // The data read includes the terminating NUL.
    CHECK(read.status == vx::ReadStatus::Ok && read.data == fits + '\0');
    CHECK(store.queryValue(kScratch, "too long", 20).status == vx::ReadStatus::TooLong);
    CHECK(store.queryValue(kScratch, "absent", 20).status == vx::ReadStatus::NoValue);
    // A missing key is told apart from a missing value.
    CHECK(store.queryValue(kScratch + "\\missing", "fits", 20).status == vx::ReadStatus::NoKey);

    CHECK(store.deleteValue(kScratch, "fits"));
    CHECK(store.queryValue(kScratch, "fits", 20).status == vx::ReadStatus::NoValue);
    // A value already deleted cannot be deleted again.
    CHECK(!store.deleteValue(kScratch, "fits"));
}

// deleteKey(parent, name) must remove a tree with subkeys and values, keep the sibling, and fail
// when the key or its parent is missing.
void deleteKeyTakesEverythingBelow() {
    vx::Win32SettingsStore store;
    clearRegistry(store);
    CHECK(store.createKey(kScratch + "\\tree\\child\\grandchild"));
    CHECK(store.createKey(kScratch + "\\tree\\second child"));
    CHECK(store.setStringValue(kScratch + "\\tree\\child", "value", "1"));
    CHECK(store.createKey(kScratch + "\\neighbour"));
    CHECK(store.deleteKey(kScratch, "tree"));
    CHECK(!store.openKey(kScratch + "\\tree"));
    CHECK(store.openKey(kScratch + "\\neighbour"));
    CHECK(!store.deleteKey(kScratch, "tree"));
    CHECK(!store.deleteKey(kScratch + "\\missing", "tree"));
}

class ScriptedContext : public vx::DeviceContext {
public:
    explicit ScriptedContext(std::vector<int> answers) : answers_(std::move(answers)) {}
    // Answers only a listed escape whose field 2 holds kRequestTag, filling fields 3 and 4 and
    // returning 1; anything else returns 0.
    int escape(int escapeNumber, vx::EscapeRecord& record) override {
        for (int answer : answers_) {
            if (answer == escapeNumber && record.field[2] == vx::kRequestTag) {
                record.field[3] = vx::kAnswerValue;
                record.field[4] = 1;
                return 1;
            }
        }
        return 0;
    }

private:
    std::vector<int> answers_;
};

// The real services with scripted display devices on a 9x system that walks
// them, and a dialog that only takes note of what it would show.
class ScriptedDisplays : public vx::Win32Services {
public:
    // The module handle of the test program itself.
    ScriptedDisplays() : Win32Services(GetModuleHandleA(nullptr)) {}

    std::map<std::string, std::vector<int>> answers; // device name -> escapes answered
    // Returned in order by enumDisplayDevice; an index past the end ends the walk.
    std::vector<vx::DisplayDevice> devices;
    // The setup of the last dialog runDialog was asked for; empty while none was.
    std::optional<vx::DialogSetup> shown;
    // Whether the library runDialog was given holds the requested template.
    bool templateFound = false;

    vx::SystemFacts systemFacts() override {
        // The real facts with platform, version and safe mode fixed, so the logic walks the
        // scripted devices.
        vx::SystemFacts facts = Win32Services::systemFacts();
        facts.platform = vx::PlatformFamily::Windows9x;
        facts.minorVersion = 10;
        facts.safeMode = false;
        return facts;
    }
    bool hasDisplayEnumeration() override { return true; }
    std::optional<vx::DisplayDevice> enumDisplayDevice(unsigned index) override {
        if (index >= devices.size()) {
            return std::nullopt;
        }
        return devices[index];
    }
    std::unique_ptr<vx::DeviceContext> createDeviceContext(const std::string& name) override {
        // operator[] adds an empty list for a device without scripted answers, so it answers no
        // escape.
        return std::make_unique<ScriptedContext>(answers[name]);
    }
    // No screen-wide context is offered.
    std::unique_ptr<vx::DeviceContext> screenContext() override { return nullptr; }
    // A class is registered once per process, and these cases share one.
    bool registerDialogClass(const vx::ResourceLibrary* owner) override {
        // The static keeps the first result, so only the first call registers the class.
        static const bool registered = Win32Services::registerDialogClass(owner);
        return registered;
    }
    vx::DialogOutcome runDialog(const vx::ResourceLibrary* library, int templateId,
                                const vx::DialogSetup& setup) override {
        templateFound = library != nullptr && library->dialogTemplate(templateId).has_value();
        shown = setup;
        // Nothing is shown; every dialog reports the same outcome.
        return {true, 1};
    }
};

// The version-1 items the cases register and expect removed or kept.
const char* const kVersion1[] = {"Vexlumen Color Correction", "Vexlumen Hotkey", "Vexlumen Monitor",
                                 "Vexlumen Settings"};

std::string displayItem(const std::string& name) {
    return std::string(vx::kDisplayList) + "\\" + name;
}
std::string deviceItem(const std::string& name) {
    return std::string(vx::kDeviceList) + "\\" + name;
}

// Version-1 components (one with a key below it) and, when asked, a newer one,
// the same in the device list, and the hotkey start-up entry.
void registerComponents(vx::SettingsStore& store, bool newer) {
    clearRegistry(store);
    for (const char* name : kVersion1) {
        CHECK(store.createKey(displayItem(name)));
    }
    // Monitor gets a subkey, so removing it must take a key that is not empty.
    CHECK(store.createKey(displayItem("Vexlumen Monitor") + "\\{clsid}"));
    // The same item in the device list, which the removals must leave alone.
    CHECK(store.createKey(deviceItem("Vexlumen Monitor")));
    if (newer) {
        CHECK(store.createKey(displayItem("Vexlumen 2.0")));
    }
    // The start-up entry a run may remove.
    CHECK(store.createKey(vx::kRunKey));
    CHECK(store.setStringValue(vx::kRunKey, vx::kHotkeyValue, "C:\\hotkey.exe"));
}

bool hotkeyEntryPresent(vx::SettingsStore& store) {
    // The entry counts as present only when it reads as Ok.
    return store.queryValue(vx::kRunKey, vx::kHotkeyValue, 260).status == vx::ReadStatus::Ok;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

void oneDevice(ScriptedDisplays& services, std::vector<int> answers) {
    services.devices = {{"\\\\.\\DISPLAY1", true, true}};
    services.answers["\\\\.\\DISPLAY1"] = std::move(answers);
}

void version1AndNewerRemovedFromTheDisplayListOnly() {
    ScriptedDisplays services;
    registerComponents(services.store(), true);
    // The device answers the version 1.2 escape, and a newer item is registered.
    oneDevice(services, {vx::kEscapeVersion12});
    CHECK(vx::run(services, "VXDetect.exe info") == 1);
    for (const char* name : kVersion1) {
        // Every version-1 item leaves the display list, while the newer one and the device-list
        // item stay.
        CHECK(!services.store().openKey(displayItem(name)));
    }
    CHECK(services.store().openKey(displayItem("Vexlumen 2.0")));
    CHECK(services.store().openKey(deviceItem("Vexlumen Monitor")));
    CHECK(!hotkeyEntryPresent(services.store()));
    // The dialog is shown without a message, listing each removal in its detail lines.
    CHECK(services.shown.has_value() && !services.shown->message);
    CHECK(services.templateFound);
    if (services.shown) {
        CHECK(hasLine(services.shown->detailLines, "Kill VX: Vexlumen Monitor"));
        CHECK(hasLine(services.shown->detailLines, "Kill Hotkey"));
    }
    vx::ValueRead written = services.store().queryValue(vx::kToolKey, vx::kDontShowWarning, 20);
    // Dont Show Warning is written as "1" with its NUL, two bytes.
    CHECK(written.status == vx::ReadStatus::Ok && written.data == std::string("1", 2));
}

void infoOnlyDeletesNothing() {
    ScriptedDisplays services;
    registerComponents(services.store(), true);
    oneDevice(services, {vx::kEscapeVersion12, vx::kEscapeVersion20});
    // info_only only lists what it would remove as "Will kill" lines; every item and the hotkey
    // entry stay.
    CHECK(vx::run(services, "VXDetect.exe info_only") == 1);
    for (const char* name : kVersion1) {
        CHECK(services.store().openKey(displayItem(name)));
    }
    CHECK(hotkeyEntryPresent(services.store()));
    CHECK(services.shown.has_value());
    if (services.shown) {
        CHECK(hasLine(services.shown->detailLines, "Will kill VX: Vexlumen Settings"));
        CHECK(hasLine(services.shown->detailLines, "Will kill Hotkey"));
    }
}

// Message 4 comes from the string table of the Windows library, which must say
// what the text library says, CR LF and all.
void version1OnlyWithoutItsEscapeRemovesTheHotkey(const std::string& textLibraryPath) {
    ScriptedDisplays services;
    registerComponents(services.store(), false);
    // Only the version 2.0 escape is answered and no newer item is registered: the hotkey entry
    // goes, the version-1 items stay.
    oneDevice(services, {vx::kEscapeVersion20});
    CHECK(vx::run(services, "VXDetect.exe") == 1);
    CHECK(!hotkeyEntryPresent(services.store()));
    CHECK(services.store().openKey(displayItem("Vexlumen Monitor")));

    std::ifstream in(textLibraryPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    CHECK(in.good());
    vx::FileResourceLibrary textLibrary = vx::FileResourceLibrary::parse(text.str());
    std::unique_ptr<vx::ResourceLibrary> library = services.loadLibrary(vx::kLibraryFileName);
    CHECK(library != nullptr);
    // Messages 1 to 5 must read the same from the Windows library and from the text library.
    for (int number = 1; number <= 5; ++number) {
        CHECK(vx::messageText(library.get(), number) == vx::messageText(&textLibrary, number));
    }
    // The dialog shows message 4.
    CHECK(services.shown.has_value() &&
          services.shown->message == vx::messageText(&textLibrary, 4));
}

} // namespace

int main(int argc, char** argv) {
    // The one argument is the text library path; anything else exits with 2.
    if (argc != 2) {
        std::printf("usage: vxdetect_win32_tests.exe <text VXDETECT.crl>\n");
        return 2;
    }
    storeReadsAndWritesValues();
    deleteKeyTakesEverythingBelow();
    version1AndNewerRemovedFromTheDisplayListOnly();
    infoOnlyDeletesNothing();
    version1OnlyWithoutItsEscapeRemovesTheHotkey(argv[1]);
    vx::Win32SettingsStore store;
    // Clears the registry again so no test key remains after the run.
    clearRegistry(store);
    std::printf("%s: %d failure(s)\n", argv[0], failures);
    // Exits with 1 on any failure.
    return failures == 0 ? 0 : 1;
}
