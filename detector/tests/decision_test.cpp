/*
 * Drives the detector through fake services, both end to end and one piece at a time. A table of
 * machine states feeds run() and checks the exit status, the message box, the dialog, and which
 * entries survive in the store. Smaller tests fix the behaviour of switch parsing, setting reads,
 * display probing, component detection, detail text, dialog placement, message lookup and
 * start-up. Most tests build a fresh FakeServices, seed its facts, devices, whole-screen escapes
 * and MemoryStore, call one entry point, then inspect what the fakes recorded: boxes, dialogs,
 * dialogTexts, events, writes and semaphore counters.
 */
#include "detector/detector.h"
#include "fake_services.h"

#include <gtest/gtest.h>

#include <climits>

namespace vx::test {
namespace {

// These are the escape sets a fake device or the whole screen answers. The Display tests show that
// kEscapeVersion12 alone yields 1, kEscapeVersion20 alone yields 2, and both together yield 3 in a
// device's two-bit field.
const std::set<int> kNone{};
const std::set<int> k12{kEscapeVersion12};
const std::set<int> k20{kEscapeVersion20};
const std::set<int> kBoth{kEscapeVersion12, kEscapeVersion20};

// Builds an attached primary device. The detached-device rows show that FakeDevice's second field
// marks the device attached and the third marks it primary; the escape set is moved in.
FakeDevice primary(std::set<int> escapes) {
    return {"\\\\.\\DISPLAY1", true, true, std::move(escapes)};
}
// Builds an attached non-primary device. The name has a default so a single secondary needs none,
// while the SecondaryDeviceRule rows pass distinct names to keep several apart.
FakeDevice secondary(std::set<int> escapes, const char* name = "\\\\.\\DISPLAY2") {
    return {name, true, false, std::move(escapes)};
}

// The four subkey names that make up the version-1 components. registerComponents creates them and
// countV1 counts them, so a count ranges from 0 to 4.
const std::string kV1[] = {"Vexlumen Color Correction", "Vexlumen Hotkey", "Vexlumen Monitor",
                           "Vexlumen Settings"};

// Registers the components of `flags` in both lists, and the hotkey entry.
void registerComponents(MemoryStore& store, int flags) {
    // Both list keys are created whatever flags holds. Bit 1 adds the four version-1 subkeys under
    // each list, so flags 3 gives eight of them plus the newer key.
    for (const char* list : {kDisplayList, kDeviceList}) {
        store.addKey(list);
        if (flags & 1) {
            for (const std::string& name : kV1) {
                store.addKey(std::string(list) + "\\" + name);
            }
        }
    }
    // Bit 2 adds the newer component under the device list only. Components.EitherListCounts shows
    // that either list is enough for it to be detected.
    if (flags & 2) {
        store.addKey(std::string(kDeviceList) + "\\Vexlumen 3.0");
    }
    // The hotkey Run value is written in every case. A table row with hotkeyLeft false therefore
    // means the run deleted it, not that it was never there.
    store.put(kRunKey, kHotkeyValue, "C:\\VX\\hotkey.exe");
}

// Counts how many kV1 subkeys exist under list. The table expects 4 when nothing was deleted, and
// 0 when the version-1 entries were removed or never registered.
int countV1(const MemoryStore& store, const char* list) {
    int n = 0;
    for (const std::string& name : kV1) {
        n += store.hasKey(std::string(list) + "\\" + name) ? 1 : 0;
    }
    return n;
}

// One row of the decision table. It holds the machine's platform, minor version, devices,
// whole-screen answer, registered components, tool settings and command line, followed by the
// observable results run() must produce.
struct MachineCase {
    const char* name;
    PlatformFamily platform;
    // On Windows9x the table uses 10 for the per-device path. It uses 0 where only the
    // whole-screen answer counts: the FirstRelease row has primary(k20) among the devices, yet the
    // k12 screen decides.
    int minor;
    std::vector<FakeDevice> devices;
    std::set<int> screen; // what the whole screen answers
    // Bit mask handed to registerComponents: 1 adds the version-1 subkeys, 2 adds the newer key,
    // and 3 adds both.
    int components;
    // Name-value pairs written under kToolKey before the run, such as kDontShowWarning or
    // kNtSupportEnabled.
    std::vector<std::pair<const char*, const char*>> settings;
    const char* commandLine;
    // Expected:
    int exitStatus;
    std::optional<std::string> box;     // message box text
    bool dialog;                        // a dialog was shown
    std::optional<std::string> message; // its message
    // Whether the hotkey value under kRunKey survives the run.
    bool hotkeyLeft;
    int displayV1Left; // version-1 subkeys left in the display list
};

// Lets gtest print a failing row by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const MachineCase& c) {
    return out << c.name;
}

// Value-parameterized fixture: each MachineCase becomes its own test instance.
class MachineStates : public ::testing::TestWithParam<MachineCase> {};

// Seeds every fake from the row, runs once, then checks each observable result. The store must be
// filled before run() reads it.
TEST_P(MachineStates, DecideActAndReport) {
    const MachineCase& c = GetParam();
    FakeServices services;
    services.facts.platform = c.platform;
    services.facts.minorVersion = c.minor;
    services.devices = c.devices;
    services.screenEscapes = c.screen;
    registerComponents(services.memory, c.components);
    // Settings are stored as text, and readSetting later parses them with leadingInteger, so "0"
    // and a missing value read alike.
    for (auto [name, value] : c.settings) {
        services.memory.put(kToolKey, name, value);
    }

    // run returns the process exit status. It is 1 on every supported path in this table and 0
    // where the platform is unsupported.
    EXPECT_EQ(run(services, c.commandLine), c.exitStatus);

    // In this table only unsupported platforms put up a box: its text is message 1 and its caption
    // is VXDETECT.
    if (c.box) {
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].first, *c.box);
        EXPECT_EQ(services.boxes[0].second, "VXDETECT");
    } else {
        EXPECT_TRUE(services.boxes.empty());
    }
    // ASSERT rather than EXPECT, so dialogs[0] is read only when exactly one dialog was recorded.
    ASSERT_EQ(services.dialogs.size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
        // An empty optional means the dialog carried only detail text, as with info after the
        // decision has already acted.
        EXPECT_EQ(services.dialogs[0].message, c.message);
    }
    EXPECT_EQ(services.memory.hasValue(kRunKey, kHotkeyValue), c.hotkeyLeft);
    // Only the display list loses subkeys. A 0 here with components 3 means all four were deleted.
    EXPECT_EQ(countV1(services.memory, kDisplayList), c.displayV1Left);
    // The device list is never touched.
    EXPECT_EQ(countV1(services.memory, kDeviceList), (c.components & 1) ? 4 : 0);
}

// NT counts as supported only when kNtSupportEnabled reads nonzero, and it then decides from the
// whole-screen answer. Win32s, NT without the setting, and NT with "0" exit 0 with message 1 in a
// box and no dialog, even when info is given.
const auto k9x = PlatformFamily::Windows9x;
// kDontShowWarning at 1 stops both the dialog and the deletions unless show_warning or info_only
// is given. info_only shows the dialog and deletes nothing. When no device answers on the
// per-device path, even the kBoth screen answer is not used and nothing happens.
const auto kNt = PlatformFamily::NT;

// With only version-1 components on the per-device path: a 1.2 primary beside an answering
// secondary, or a pair answering both, gives message 2 and keeps the hotkey. A 2.0 primary with a
// 1.2 secondary gives message 3. A lone 2.0 primary, or a silent primary with a 2.0 secondary,
// gives message 4. Messages 3 and 4 remove the hotkey. A lone 1.2 primary gives message 5 and
// keeps it. With the newer component added, the run removes the subkeys and hotkey silently unless
// info asks for the dialog.
INSTANTIATE_TEST_SUITE_P(
    Table, MachineStates,
    ::testing::Values(MachineCase{"V1OnlyPrimary12SecondaryAnswersGivesMessage2",
                                  k9x,
                                  10,
                                  {primary(k12), secondary(k20)},
                                  {},
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 2",
                                  true,
                                  4},
                      MachineCase{"V1OnlyPrimaryBothSecondaryBothGivesMessage2",
                                  k9x,
                                  10,
                                  {primary(kBoth), secondary(kBoth)},
                                  {},
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 2",
                                  true,
                                  4},
                      MachineCase{"V1OnlyPrimary20Secondary12RemovesHotkeyMessage3",
                                  k9x,
                                  10,
                                  {primary(k20), secondary(k12)},
                                  {},
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 3",
                                  false,
                                  4},
                      MachineCase{"V1OnlyPrimary20NoSecondaryRemovesHotkeyMessage4",
                                  k9x,
                                  10,
                                  {primary(k20)},
                                  {},
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 4",
                                  false,
                                  4},
                      MachineCase{"V1OnlyPrimarySilentSecondary20Message4",
                                  k9x,
                                  10,
                                  {primary(kNone), secondary(k20)},
                                  {},
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 4",
                                  false,
                                  4},
                      MachineCase{"V1OnlyPrimary12AloneMultiDisplayMessage5",
                                  k9x,
                                  10,
                                  {primary(k12)},
                                  {},
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 5",
                                  true,
                                  4},
                      MachineCase{"V1OnlyPrimary12AloneFirstReleaseNoWarning",
                                  k9x,
                                  0,
                                  {primary(k20)},
                                  k12,
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  true,
                                  4},
                      MachineCase{"V1OnlyPrimary12AloneWarnVx20Message5",
                                  k9x,
                                  0,
                                  {},
                                  k12,
                                  1,
                                  {{kWarnVx20, "1"}},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 5",
                                  true,
                                  4},
                      MachineCase{"V1AndNewerAnsweringRemovesV1FromDisplayListAndHotkey",
                                  k9x,
                                  10,
                                  {primary(k20), secondary(k12)},
                                  {},
                                  3,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  false,
                                  0},
                      MachineCase{"V1AndNewerWithInfoShowsDialogWithoutMessage",
                                  k9x,
                                  10,
                                  {primary(k12)},
                                  {},
                                  3,
                                  {},
                                  "VXDetect info",
                                  1,
                                  {},
                                  true,
                                  {},
                                  false,
                                  0},
                      MachineCase{"InfoOnlyDeletesNothingAndShowsDespiteDontShow",
                                  k9x,
                                  10,
                                  {primary(k12)},
                                  {},
                                  3,
                                  {{kDontShowWarning, "1"}},
                                  "VXDetect info_only",
                                  1,
                                  {},
                                  true,
                                  {},
                                  true,
                                  4},
                      MachineCase{"NoDeviceAnswersDeletesNothing",
                                  k9x,
                                  10,
                                  {primary(kNone), secondary(kNone)},
                                  kBoth,
                                  3,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  true,
                                  4},
                      MachineCase{"NoDeviceAnswersV1OnlyNothing",
                                  k9x,
                                  10,
                                  {primary(kNone)},
                                  {},
                                  1,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  true,
                                  4},
                      MachineCase{"NewerOnlyNothing",
                                  k9x,
                                  10,
                                  {primary(k12), secondary(k12)},
                                  {},
                                  2,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  true,
                                  0},
                      MachineCase{"NoComponentsNothing",
                                  k9x,
                                  10,
                                  {primary(k12)},
                                  {},
                                  0,
                                  {},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  true,
                                  0},
                      MachineCase{"DontShowWarningStopsEverything",
                                  k9x,
                                  10,
                                  {primary(k20)},
                                  {},
                                  3,
                                  {{kDontShowWarning, "1"}},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  true,
                                  4},
                      MachineCase{"ShowWarningOverridesDontShow",
                                  k9x,
                                  10,
                                  {primary(k20)},
                                  {},
                                  1,
                                  {{kDontShowWarning, "1"}},
                                  "VXDetect show_warning",
                                  1,
                                  {},
                                  true,
                                  "message 4",
                                  false,
                                  4},
                      MachineCase{"NtWithSupportUsesWholeScreen",
                                  kNt,
                                  0,
                                  {primary(k12), secondary(k12)},
                                  k20,
                                  1,
                                  {{kNtSupportEnabled, "1"}},
                                  "VXDetect",
                                  1,
                                  {},
                                  true,
                                  "message 4",
                                  false,
                                  4},
                      MachineCase{"NtWithSupportNeverWarns",
                                  kNt,
                                  1,
                                  {},
                                  k12,
                                  1,
                                  {{kNtSupportEnabled, "1"}},
                                  "VXDetect",
                                  1,
                                  {},
                                  false,
                                  {},
                                  true,
                                  4},
                      MachineCase{"NtWithoutSupportIsUnsupported",
                                  kNt,
                                  0,
                                  {primary(k20)},
                                  k20,
                                  1,
                                  {},
                                  "VXDetect info",
                                  0,
                                  "message 1",
                                  false,
                                  {},
                                  true,
                                  4},
                      MachineCase{"NtWithSupportZeroIsUnsupported",
                                  kNt,
                                  0,
                                  {},
                                  k20,
                                  1,
                                  {{kNtSupportEnabled, "0"}},
                                  "VXDetect",
                                  0,
                                  "message 1",
                                  false,
                                  {},
                                  true,
                                  4},
                      MachineCase{"Win32sIsUnsupported",
                                  PlatformFamily::Win32s,
                                  0,
                                  {},
                                  k20,
                                  1,
                                  {{kNtSupportEnabled, "1"}},
                                  "VXDetect",
                                  0,
                                  "message 1",
                                  false,
                                  {},
                                  true,
                                  4}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row gives a command line and the count of each switch it must yield. The counts are not
// flags: they tally how many blank-separated words start with each switch name, compared without
// regard to letter case. The first word is the program name. A quoted name ends at its closing
// quote, and an unquoted one ends at a blank or a control character. After the name only the blank
// separates words, so "info\tdefer" is one word that counts as info.
TEST(Switches, ParseAsTheCommandLineIsWritten) {
    struct Row {
        const char* line;
        int infoOnly, info, defer, showWarning;
    };
    // "informal" counts as info because only the prefix is compared. "-info", "/defer" and "xinfo"
    // count as nothing because the word must start with the switch. info_only is tried before
    // info, so "info_onlyx" counts once, as infoOnly, and "show_warnings" still counts as
    // show_warning.
    const Row rows[] = {
        {"VXDetect", 0, 0, 0, 0},
        {"VXDetect info", 0, 1, 0, 0},
        {"VXDetect INFO", 0, 1, 0, 0},
        {"VXDetect InFo_OnLy", 1, 0, 0, 0},
        {"VXDetect -info", 0, 0, 0, 0},
        {"VXDetect /defer", 0, 0, 0, 0},
        {"VXDetect informal", 0, 1, 0, 0},
        {"VXDetect info_onlyx deferred show_warnings", 1, 0, 1, 1},
        {"VXDetect info info info", 0, 3, 0, 0},
        {"VXDetect    defer     show_warning   ", 0, 0, 1, 1},
        {"VXDetect xinfo defer", 0, 0, 1, 0},
        {"VXDetect info\tdefer", 0, 1, 0, 0}, // only the blank separates
        {"VXDetect inf", 0, 0, 0, 0},         // too short to be a switch
        {"\"C:\\Program Files\\VXDetect.exe\" defer", 0, 0, 1, 0},
        {"\"C:\\Program Files\\VXDetect.exe\"defer", 0, 0, 1, 0},
        {"\"unterminated info", 0, 0, 0, 0}, // the quoted name runs to the end
        {"VXDetect\t\r\ninfo", 0, 1, 0, 0},  // control characters after the name
        {"info", 0, 0, 0, 0},                // the program name is never a switch
        {"", 0, 0, 0, 0},
    };
    // Streams the line into each failure so the wrong row can be found.
    for (const Row& row : rows) {
        Switches s = parseSwitches(row.line);
        EXPECT_EQ(s.infoOnly, row.infoOnly) << row.line;
        EXPECT_EQ(s.info, row.info) << row.line;
        EXPECT_EQ(s.defer, row.defer) << row.line;
        EXPECT_EQ(s.showWarning, row.showWarning) << row.line;
    }
}

// 400000 copies of " info_onlyish defer" make 7,600,000 characters. Then 8 MiB of x are appended
// straight onto the last "defer" with no blank, forming one huge word that still starts with
// defer. So infoOnly and defer each reach 400000, and nothing counts as info because info_only
// matches first.
TEST(Switches, ManyMegabytesOfCommandLine) {
    std::string line = "VXDetect";
    for (int i = 0; i < 400000; ++i) {
        line += " info_onlyish defer";
    }
    line += std::string(8 * 1024 * 1024, 'x');
    Switches s = parseSwitches(line);
    EXPECT_EQ(s.infoOnly, 400000);
    EXPECT_EQ(s.defer, 400000);
    EXPECT_EQ(s.info, 0);
}

// leadingInteger reads text the way atoi does: it skips leading whitespace, takes an optional
// sign, then reads digits up to the first non-digit. Out-of-range values clamp to INT_MAX or
// INT_MIN, as the 99999999999 rows show. Empty text, a word, or a sign followed by a blank gives
// 0.
TEST(Settings, LeadingIntegerAsAtoiReadsIt) {
    struct Row {
        const char* text;
        int value;
    };
    const Row rows[] = {{"1", 1},
                        {"0", 0},
                        {"", 0},
                        {"yes", 0},
                        {"  42abc", 42},
                        {"-7", -7},
                        {"+3", 3},
                        {"\t\n5", 5},
                        {"1.9", 1},
                        {"99999999999", INT_MAX},
                        {"-99999999999", INT_MIN},
                        {"- 1", 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(leadingInteger(row.text), row.value) << row.text;
    }
}

// readSetting returns 0 in four cases: kToolKey is missing, the value is missing, the text plus
// its terminator exceeds 20 bytes, or the key cannot be opened for writing. Otherwise it parses
// the text with leadingInteger, so "7" followed by 18 blanks reads 7.
TEST(Settings, MissingKeyValueOrTooLongReadsZero) {
    MemoryStore store;
    EXPECT_EQ(readSetting(store, kDontShowWarning), 0);
    store.addKey(kToolKey);
    EXPECT_EQ(readSetting(store, kDontShowWarning), 0);
    store.put(kToolKey, kDontShowWarning, "7" + std::string(18, ' ')); // 19 + NUL = 20 bytes
    EXPECT_EQ(readSetting(store, kDontShowWarning), 7);
    // At 21 bytes the value is ignored as a whole, not cut down to fit, so the leading 7 is lost.
    store.put(kToolKey, kDontShowWarning, "7" + std::string(19, ' ')); // 21 bytes
    EXPECT_EQ(readSetting(store, kDontShowWarning), 0);
    store.put(kToolKey, kDontShowWarning, "1");
    store.writable = false; // keys are opened for writing too
    EXPECT_EQ(readSetting(store, kDontShowWarning), 0);
}

// detectDisplays packs the primary's answer into bits 0-1 and the secondary's into bits 2-3, so a
// 1.2 primary with a 1.2 secondary gives 1 | (1 << 2) = 5. Devices that are detached or give no
// context add nothing. A later secondary answering 1.2 or both replaces an earlier 2.0-only one.
// An earlier 1.2 or both answer stays when a 2.0 one follows, and a silent later secondary
// replaces nothing. A later primary replaces the first one even when it answers nothing.
TEST(Display, SecondaryDeviceRule) {
    struct Row {
        const char* name;
        std::vector<FakeDevice> devices;
        int expected;
    };
    const Row rows[] = {
        {"first 2.0 then 1.2: the later replaces",
         {primary(k12), secondary(k20, "A"), secondary(k12, "B")},
         1 | (1 << 2)},
        {"first 1.2 then 2.0: the first stays",
         {primary(k12), secondary(k12, "A"), secondary(k20, "B")},
         1 | (1 << 2)},
        {"first both then 2.0: the first stays",
         {primary(kNone), secondary(kBoth, "A"), secondary(k20, "B")},
         3 << 2},
        {"first 2.0 then both", {secondary(k20, "A"), secondary(kBoth, "B")}, 3 << 2},
        {"silent secondary does not replace", {secondary(k20, "A"), secondary(kNone, "B")}, 2 << 2},
        {"detached devices are skipped",
         {FakeDevice{"P", false, true, k12}, FakeDevice{"S", false, false, k12}},
         0},
        {"a later primary replaces, even with 0",
         {primary(k12), FakeDevice{"P2", true, true, kNone}},
         0},
        {"a device without a context answers nothing",
         {FakeDevice{"P", true, true, k12, true}, secondary(k20)},
         2 << 2},
    };
    // Fresh services for each row, so no device carries over into the next case.
    for (const Row& row : rows) {
        FakeServices services;
        services.devices = row.devices;
        // The second argument true asks for per-device enumeration.
        EXPECT_EQ(detectDisplays(services, true), row.expected) << row.name;
    }
}

// When enumeration is unavailable, or the caller passes false, the whole-screen answer fills the
// primary bits and the devices are ignored. The 1.2-answering devices here change nothing: k20
// yields 2 in both calls.
TEST(Display, WithoutEnumerationTheWholeScreenIsPrimary) {
    FakeServices services;
    services.devices = {primary(k12), secondary(k12)};
    services.screenEscapes = k20;
    services.enumeration = false;
    EXPECT_EQ(detectDisplays(services, true), 2);
    services.enumeration = true;
    EXPECT_EQ(detectDisplays(services, false), 2);
}

// A driver that answers with one field wrong.
class OddContext : public DeviceContext {
public:
    // Answers every escape the same way: the call returns returned, field 3 gets answer and field
    // 4 gets supported.
    OddContext(int returned, std::int32_t answer, std::int32_t supported)
        : returned_(returned), answer_(answer), supported_(supported) {}
    int escape(int, EscapeRecord& record) override {
        // Each record is copied as it arrived, before the answer fields are overwritten, so the
        // test can inspect the request itself.
        seen.push_back(record);
        record.field[3] = answer_;
        record.field[4] = supported_;
        return returned_;
    }
    std::vector<EscapeRecord> seen;

private:
    int returned_;
    std::int32_t answer_, supported_;
};

// probeDevice gives 0 for a null context. Otherwise it sends two escapes, and the first request
// carries 1 in field 0 and kRequestTag in field 2. The good driver scores 3, one bit per escape. A
// zero or negative return, a wrong field 3 even with a return of 5, or 0 in field 4 scores 0,
// since the driver gives both escapes the same reply.
TEST(Display, AnEscapeCountsOnlyWithEveryFieldRight) {
    EXPECT_EQ(probeDevice(nullptr), 0);
    OddContext good(1, kAnswerValue, 1);
    EXPECT_EQ(probeDevice(&good), 3);
    ASSERT_EQ(good.seen.size(), 2u);
    EXPECT_EQ(good.seen[0].field[0], 1);
    EXPECT_EQ(good.seen[0].field[2], kRequestTag);
    OddContext failed(0, kAnswerValue, 1), negative(-1, kAnswerValue, 1), wrong(5, 1234, 1),
        unsupported(1, kAnswerValue, 0);
    EXPECT_EQ(probeDevice(&failed), 0);
    EXPECT_EQ(probeDevice(&negative), 0);
    EXPECT_EQ(probeDevice(&wrong), 0);
    EXPECT_EQ(probeDevice(&unsupported), 0);
}

// detectComponents sets bit 1 for a version-1 subkey and bit 2 for a newer-version key, found
// under either list. Names are compared without regard to letter case, so "vexlumen 2.0" counts.
TEST(Components, EitherListCounts) {
    MemoryStore store;
    EXPECT_EQ(detectComponents(store), 0);
    store.addKey(std::string(kDeviceList) + "\\Vexlumen Monitor");
    EXPECT_EQ(detectComponents(store), 1);
    store.addKey(std::string(kDisplayList) + "\\vexlumen 2.0"); // letter case does not matter
    EXPECT_EQ(detectComponents(store), 3);
    // An unrecognized version adds no bit, so the result stays 3.
    store.addKey(std::string(kDisplayList) + "\\Vexlumen 4.0");
    EXPECT_EQ(detectComponents(store), 3);
}

// The detail list runs in order: a heading, then "Vexlumen Detected:", then one line per detected
// component. Next comes the display line naming the primary and secondary answers as VX1.2, VX2.0,
// VXBoth or None, then one action line per version-1 name, then the hotkey line. dialogTexts shows
// that the dialog text is every line followed by \r\n, so a line already ending in \r gets \r\r\n.
TEST(Details, InfoLinesLetterForLetter) {
    FakeServices services;
    services.devices = {primary(k20), secondary(kBoth)};
    registerComponents(services.memory, 3);
    ASSERT_EQ(run(services, "VXDetect info"), 1);
    ASSERT_EQ(services.dialogs.size(), 1u);
    const std::vector<std::string> expected = {
        "\r\n--- Detection Detials ---\r\n",
        "Vexlumen Detected:",
        "  VX1.2\r",
        "  VX2.0\r",
        "Display Device:\r\n  Primary=VX2.0\r\n  Secondary=VXBoth",
        "Kill VX: Vexlumen Color Correction",
        "Kill VX: Vexlumen Hotkey",
        "Kill VX: Vexlumen Monitor",
        "Kill VX: Vexlumen Settings",
        "Kill Hotkey",
    };
    EXPECT_EQ(services.dialogs[0].detailLines, expected);
    EXPECT_EQ(services.dialogTexts[0],
              "\r\n--- Detection Detials ---\r\n\r\n"
              "Vexlumen Detected:\r\n"
              "  VX1.2\r\r\n"
              "  VX2.0\r\r\n"
              "Display Device:\r\n  Primary=VX2.0\r\n  Secondary=VXBoth\r\n"
              "Kill VX: Vexlumen Color Correction\r\n"
              "Kill VX: Vexlumen Hotkey\r\n"
              "Kill VX: Vexlumen Monitor\r\n"
              "Kill VX: Vexlumen Settings\r\n"
              "Kill Hotkey\r\n");
}

// With info_only the action lines read "Will kill" instead of "Kill", and nothing is deleted.
// checked reflects the seeded 1. Clearing writes after seeding leaves only what the run itself
// wrote.
TEST(Details, InfoOnlySaysWillKillAndRemovesNothing) {
    FakeServices services;
    services.devices = {primary(kNone), secondary(k20)};
    registerComponents(services.memory, 3);
    services.memory.put(kToolKey, kDontShowWarning, "1");
    services.memory.writes.clear();
    ASSERT_EQ(run(services, "VXDetect info_only"), 1);
    ASSERT_EQ(services.dialogs.size(), 1u);
    const std::vector<std::string>& lines = services.dialogs[0].detailLines;
    // Ten lines: heading, detected, VX1.2, VX2.0, display, four subkey lines, then the hotkey
    // line.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4], "Display Device:\r\n  Primary=None\r\n  Secondary=VX2.0");
    EXPECT_EQ(lines[5], "Will kill VX: Vexlumen Color Correction");
    EXPECT_EQ(lines[8], "Will kill VX: Vexlumen Settings");
    EXPECT_EQ(lines[9], "Will kill Hotkey");
    EXPECT_TRUE(services.dialogs[0].checked);
    // Only the dialog's answer is written.
    EXPECT_EQ(services.memory.writes,
              std::vector<std::string>{"set " + std::string(kToolKey) + "\\Dont Show Warning=1"});
}

// Action lines come from the four kV1 names, not from the subkeys present. The display list key
// exists with no subkeys, and all four lines still appear. The components are found in the device
// list, which the run leaves intact.
TEST(Details, ActionLinesEvenForMissingSubkeysButNotWithoutTheirKey) {
    FakeServices services;
    services.devices = {primary(k12)};
    services.memory.addKey(std::string(kDeviceList) + "\\Vexlumen Hotkey");
    services.memory.addKey(std::string(kDeviceList) + "\\Vexlumen 2.0");
    services.memory.addKey(kDisplayList);
    // No Run key: the hotkey line is left out.
    ASSERT_EQ(run(services, "VXDetect info"), 1);
    const std::vector<std::string>& lines = services.dialogs.at(0).detailLines;
    // Nine lines: heading, detected, VX1.2, VX2.0, display, then the four kill lines.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "  VX1.2\r");
    EXPECT_EQ(lines[8], "Kill VX: Vexlumen Settings");
    EXPECT_TRUE(services.memory.hasKey(std::string(kDeviceList) + "\\Vexlumen Hotkey"));
}

// The dialog's check-box answer is written back under kDontShowWarning as "0" or "1", replacing
// the seeded 1. show_warning is what lets a dialog appear past that seeded 1.
TEST(Dialog, CheckBoxIsWrittenBack) {
    for (int answer : {0, 1}) {
        FakeServices services;
        services.devices = {primary(k20)};
        registerComponents(services.memory, 1);
        services.memory.put(kToolKey, kDontShowWarning, "1");
        services.dialogAnswer = answer;
        ASSERT_EQ(run(services, "VXDetect show_warning"), 1);
        EXPECT_EQ(services.memory.text(kToolKey, kDontShowWarning), std::to_string(answer));
    }
    // The key is created when it was missing.
    FakeServices services;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 1);
    services.dialogAnswer = 1;
    // With no setting, a lone 2.0 primary leads to message 4 and a dialog, and its answer creates
    // kToolKey.
    ASSERT_EQ(run(services, "VXDetect"), 1);
    EXPECT_EQ(services.memory.text(kToolKey, kDontShowWarning), "1");
}

// The dialog setup carries the screen size from the facts. checked is true for any nonzero
// setting, here 5.
TEST(Dialog, SetupCarriesScreenAndCheckState) {
    FakeServices services;
    services.facts.screenWidth = 800;
    services.facts.screenHeight = 601;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 1);
    services.memory.put(kToolKey, kDontShowWarning, "5");
    ASSERT_EQ(run(services, "VXDetect info"), 1);
    const DialogSetup& setup = services.dialogs.at(0);
    EXPECT_TRUE(setup.checked);
    EXPECT_EQ(setup.screenWidth, 800);
    EXPECT_EQ(setup.screenHeight, 601);
    // The dialog text opens with the message, ahead of the detail lines.
    EXPECT_EQ(services.dialogTexts[0].substr(0, 9), "message 4");
    // The dialog left 1: the 5 is replaced.
    EXPECT_EQ(services.memory.text(kToolKey, kDontShowWarning), "1");
}

// centredPosition takes the screen width and height and the dialog width and height, and halves
// the differences with integer division. (1024-400)/2 = 312, and (1023-400)/2 = 623/2 = 311.
// (300-401)/2 = -101/2 gives -50, not -51, since C++ division truncates.
TEST(Dialog, CentredWithIntegerDivision) {
    EXPECT_EQ(centredPosition(1024, 768, 400, 300).left, 312);
    EXPECT_EQ(centredPosition(1024, 768, 400, 300).top, 234);
    EXPECT_EQ(centredPosition(1023, 767, 400, 300).left, 311);
    EXPECT_EQ(centredPosition(1023, 767, 400, 300).top, 233);
    EXPECT_EQ(centredPosition(300, 200, 401, 301).left, -50); // truncated toward zero
    EXPECT_EQ(centredPosition(300, 200, 401, 301).top, -50);
}

// If the dialog's window class cannot be registered, no dialog is recorded and nothing is written
// under kToolKey. The deletion decided before the dialog has already happened.
TEST(Dialog, FailedClassRegistrationSkipsDialogAndWrite) {
    FakeServices services;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 1);
    services.classRegisters = false;
    ASSERT_EQ(run(services, "VXDetect"), 1);
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_FALSE(services.memory.hasValue(kRunKey, kHotkeyValue)); // the decision acted
    EXPECT_FALSE(services.memory.hasKey(kToolKey));
}

// Without the message library no dialog is shown, yet the decision still removes the hotkey. On an
// unsupported platform the box falls back to the code "RC001".
TEST(Library, MissingLeavesRcFormsAndNoDialog) {
    FakeServices services;
    services.libraryPresent = false;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 1);
    ASSERT_EQ(run(services, "VXDetect info"), 1);
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_FALSE(services.memory.hasValue(kRunKey, kHotkeyValue));
    EXPECT_FALSE(services.memory.hasKey(kToolKey)); // nothing the user chose to write

    FakeServices unsupported;
    unsupported.libraryPresent = false;
    unsupported.facts.platform = PlatformFamily::NT;
    EXPECT_EQ(run(unsupported, "VXDetect"), 0);
    ASSERT_EQ(unsupported.boxes.size(), 1u);
    EXPECT_EQ(unsupported.boxes[0].first, "RC001");
}

// messageText looks up string 100 + n, cutting it to 1023 characters. It falls back to "RC" plus n
// as three digits when the library is null or lacks the string: 3 maps to string 103, while 4
// becomes "RC004".
TEST(Library, MessageTexts) {
    FakeLibrary library;
    library.strings[102] = std::string(2000, 'a');
    library.strings[103] = "three";
    EXPECT_EQ(messageText(&library, 2).size(), 1023u);
    EXPECT_EQ(messageText(&library, 3), "three");
    EXPECT_EQ(messageText(&library, 4), "RC004"); // a string the library lacks
    EXPECT_EQ(messageText(&library, 6), "RC006");
    EXPECT_EQ(messageText(&library, 0), "RC000");
    EXPECT_EQ(messageText(nullptr, 2), "RC002");
}

// Safe mode returns 0 before the semaphore, the store or the dialog is touched.
TEST(StartUp, SafeModeExitsAtOnce) {
    FakeServices services;
    services.facts.safeMode = true;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 3);
    EXPECT_EQ(run(services, "VXDetect info"), 0);
    EXPECT_EQ(services.semaphore.releases + services.semaphore.waits, 0);
    EXPECT_TRUE(services.memory.writes.empty());
    EXPECT_TRUE(services.dialogs.empty());
}

// When the semaphore already exists, this run releases it once, closes it and exits 0 without
// detecting or writing anything.
TEST(StartUp, SecondInstanceReleasesTheFirstAndExits) {
    FakeServices services;
    services.semaphore.existed = true;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 3);
    EXPECT_EQ(run(services, "VXDetect info"), 0);
    EXPECT_EQ(services.semaphore.releases, 1);
    EXPECT_TRUE(services.semaphore.closed);
    EXPECT_TRUE(services.memory.writes.empty());
    EXPECT_TRUE(services.dialogs.empty());
}

// With defer, the whole command line, quotes included, is stored as the RunOnce wakeup value. The
// recorded events show the run waits on the semaphore before the dialog appears. The semaphore is
// closed at the end.
TEST(StartUp, DeferWritesWakeupAndWaitsBeforeTheDialog) {
    FakeServices services;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 1);
    const char* line = "\"C:\\Program Files\\VXDetect.exe\" defer";
    EXPECT_EQ(run(services, line), 1);
    EXPECT_EQ(services.memory.text(kRunOnceKey, kWakeupValue), line);
    EXPECT_EQ(services.events, (std::vector<std::string>{"wait", "dialog"}));
    EXPECT_TRUE(services.semaphore.closed);
}

// When no device answers there is nothing to show, so defer neither writes the RunOnce key nor
// waits.
TEST(StartUp, DeferWithoutAnythingToShowDoesNotWait) {
    FakeServices services;
    services.devices = {primary(kNone)};
    registerComponents(services.memory, 1);
    EXPECT_EQ(run(services, "VXDetect defer"), 1);
    EXPECT_EQ(services.semaphore.waits, 0);
    EXPECT_FALSE(services.memory.hasKey(kRunOnceKey));
}

// If the RunOnce key cannot be opened or created, defer does not wait, but the dialog still
// appears. Reads also open keys for writing, so the component lines vanish and the display line
// follows the heading.
TEST(StartUp, DeferWithoutRunOnceKeyDoesNotWait) {
    FakeServices services;
    services.devices = {primary(k20)};
    registerComponents(services.memory, 1);
    services.memory.writable = false; // nothing can be opened or created
    EXPECT_EQ(run(services, "VXDetect defer info"), 1);
    EXPECT_EQ(services.semaphore.waits, 0);
    ASSERT_EQ(services.dialogs.size(), 1u);
    // A store that cannot be opened shows no components.
    EXPECT_EQ(services.dialogs[0].detailLines[1], "Vexlumen Detected:");
    EXPECT_EQ(services.dialogs[0].detailLines[2].substr(0, 15), "Display Device:");
}

} // namespace
} // namespace vx::test
