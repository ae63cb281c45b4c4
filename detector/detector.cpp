/*
 * Decides from the command line, stored settings, display probing and installed components whether
 * to remove components, which message to show and whether to show the dialog. run checks safe mode
 * and a single-instance semaphore, reads three settings and the platform, parses the switches,
 * then probes displays and component keys. decideAndAct turns those bit codes into a message
 * number and performs removals unless info_only is set. The dialog's check-box state is written
 * back only when the dialog was actually shown.
 */
#include "detector/detector.h"

#include <climits>
#include <cstdio>

namespace vx {

namespace {

// Pairs a switch word with the Switches counter it increments, held as a pointer to member.
struct SwitchName {
    const char* text;
    int Switches::*counter;
};
// The order matters: "info_only" must be tried before "info".
constexpr SwitchName kSwitchNames[] = {
    {"info_only", &Switches::infoOnly},
    {"info", &Switches::info},
    {"defer", &Switches::defer},
    {"show_warning", &Switches::showWarning},
};

// Lowers ASCII letters only, independent of the C locale; other bytes pass unchanged.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Space and every control byte count as blank; bytes from 0x80 up do not, as the unsigned cast
// makes them large.
bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Devices beyond this index are not looked at: no machine has that many, and
// an enumeration that never fails must not keep the program busy for ever.
constexpr unsigned kMaxDisplayDevices = 4096;

// Joined with "ill ..." this gives "Will kill" under info_only, where nothing is deleted, and
// "Kill" otherwise.
std::string actionPrefix(const Switches& switches) {
    return switches.infoOnly ? "Will k" : "K";
}

// Only components whose flag is 1 are handled, and only under the display list; info_only reports
// without deleting.
void removeVersion1Components(DecisionContext& context) {
    if (!context.store.openKey(kDisplayList)) {
        return;
    }
    for (const ComponentRow& row : kComponents) {
        if (row.flag != 1) {
            continue;
        }
        if (!context.switches.infoOnly) {
            context.store.deleteKey(kDisplayList, row.subkey);
        }
        if (context.switches.info) {
            context.detailLines.push_back(actionPrefix(context.switches) + "ill VX: " + row.subkey);
        }
    }
}

void removeHotkeyEntry(DecisionContext& context) {
    if (!context.store.openKey(kRunKey)) {
        return;
    }
    if (!context.switches.infoOnly) {
        context.store.deleteValue(kRunKey, kHotkeyValue);
    }
    if (context.switches.info) {
        context.detailLines.push_back(actionPrefix(context.switches) + "ill Hotkey");
    }
}

// Fallback message text: 7 gives "RC007", 123 gives "RC123".
std::string rcForm(int number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "RC%03d", number);
    return buffer;
}

} // namespace

// Skips the program name, quoted or not, and the blanks after it: for "C:\a b\x.exe"  info
// (quoted) the tail is "info"; an unclosed quote leaves an empty tail.
std::string_view commandTail(std::string_view commandLine) {
    std::size_t pos = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        std::size_t close = commandLine.find('"', 1);
        pos = close == std::string_view::npos ? commandLine.size() : close + 1;
    } else {
        while (pos < commandLine.size() && !isBlankOrControl(commandLine[pos])) {
            ++pos;
        }
    }
    while (pos < commandLine.size() && isBlankOrControl(commandLine[pos])) {
        ++pos;
    }
    return commandLine.substr(pos);
}

// Each space-separated word counts at most one switch, matched case-insensitively at its start;
// the rest of the word is skipped, so "Info_Onlyx defer" sets infoOnly and defer while "/info"
// matches nothing. Only spaces separate words here, unlike in commandTail.
Switches parseSwitches(std::string_view commandLine) {
    Switches switches;
    std::string_view rest = commandTail(commandLine);
    std::size_t pos = 0;
    while (pos < rest.size()) {
        for (const SwitchName& name : kSwitchNames) {
            std::string_view text(name.text);
            if (startsWithIgnoringCase(rest.substr(pos), text)) {
                // Saturate: a command line that repeats a switch billions of times stays "on".
                if (switches.*name.counter < INT_MAX) {
                    ++(switches.*name.counter);
                }
                pos += text.size();
                break;
            }
        }
        while (pos < rest.size() && rest[pos] != ' ') {
            ++pos;
        }
        while (pos < rest.size() && rest[pos] == ' ') {
            ++pos;
        }
    }
    return switches;
}

// Reads like atoi: leading whitespace, an optional sign, then digits; no digits gives 0 and
// trailing text is ignored, so " 42abc" gives 42.
int leadingInteger(std::string_view text) {
    std::size_t pos = 0;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (pos < text.size() && isSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        // Capping at INT_MAX + 1 keeps the sum from overflowing and lets any large negative give
        // INT_MIN, while large positives give INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
        ++pos;
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// A missing key or failed read gives 0, and only the bytes before the first NUL are parsed.
int readSetting(SettingsStore& store, const char* name) {
    if (!store.openKey(kToolKey)) {
        return 0;
    }
    ValueRead read = store.queryValue(kToolKey, name, kValueBufferBytes);
    if (read.status != ReadStatus::Ok) {
        return 0;
    }
    std::string_view text(read.data);
    return leadingInteger(text.substr(0, text.find('\0')));
}

// Bit 1 is version 1.2 and bit 2 version 2.0, so 3 reads "VXBoth"; higher bits are masked off.
const char* stateName(int code) {
    static constexpr const char* names[] = {"None", "VX1.2", "VX2.0", "VXBoth"};
    return names[code & 3];
}

// Sends both escapes and sets each bit only if the answer is positive, field 3 comes back as the
// expected value and field 4 is nonzero; a null context gives 0.
int probeDevice(DeviceContext* context) {
    if (context == nullptr) {
        return 0;
    }
    struct EscapeRow {
        int number;
        int bit;
    };
    static constexpr EscapeRow escapes[] = {{kEscapeVersion12, 1}, {kEscapeVersion20, 2}};
    int code = 0;
    for (const EscapeRow& row : escapes) {
        EscapeRecord record;
        record.field[0] = 1;
        record.field[2] = kRequestTag;
        int answer = context->escape(row.number, record);
        if (answer > 0 && record.field[3] == kAnswerValue && record.field[4] != 0) {
            code |= row.bit;
        }
    }
    return code;
}

// The result holds the primary's code in bits 0-1 and one secondary's in bits 2-3. Enumeration
// stops at the first missing index or after kMaxDisplayDevices, and devices off the desktop are
// skipped.
int detectDisplays(Services& services, bool multiDisplay) {
    if (multiDisplay && services.hasDisplayEnumeration()) {
        int result = 0;
        for (unsigned index = 0; index < kMaxDisplayDevices; ++index) {
            std::optional<DisplayDevice> device = services.enumDisplayDevice(index);
            if (!device) {
                break;
            }
            if (!device->attachedToDesktop) {
                continue;
            }
            int code = probeDevice(services.createDeviceContext(device->name).get());
            if (device->primary) {
                result = (result & ~3) | code;
            } else if (code != 0) {
                int secondary = (result >> 2) & 3;
                // A secondary with the 1.2 bit is kept once found; one with only 2.0 can be
                // replaced, so codes 2 then 1 end as 1, and 1 then 2 stay 1.
                if (secondary == 0 || secondary == 2) {
                    result = (result & 3) | (code << 2);
                }
            }
        }
        return result;
    }
    // Without enumeration only the screen's own context is probed, giving a primary code alone.
    return probeDevice(services.screenContext().get());
}

// A component counts if its subkey exists under either list.
int detectComponents(SettingsStore& store) {
    int flags = 0;
    for (const char* list : {kDisplayList, kDeviceList}) {
        if (!store.openKey(list)) {
            continue;
        }
        for (const ComponentRow& row : kComponents) {
            if (store.openKey(std::string(list) + "\\" + row.subkey)) {
                flags |= row.flag;
            }
        }
    }
    return flags;
}

// Messages 1 to 5 load strings 101 to 105, cut to fit the message buffer with its terminator; a
// missing library or string, or any other number, gives the RC form.
std::string messageText(const ResourceLibrary* library, int number) {
    if (library != nullptr && number >= 1 && number <= 5) {
        if (std::optional<std::string> text = library->loadString(number + 100)) {
            if (text->size() > kMessageBufferBytes - 1) {
                text->resize(kMessageBufferBytes - 1);
            }
            return *text;
        }
    }
    return rcForm(number);
}

// The version lines end in a bare CR because dialogFieldText appends CR LF, making CR CR LF, which
// displayText shows as one break.
std::vector<std::string> detectionLines(int componentFlags, int displayResult) {
    std::vector<std::string> lines;
    lines.emplace_back("\r\n--- Detection Detials ---\r\n");
    lines.emplace_back("Vexlumen Detected:");
    if (componentFlags & 1) {
        lines.emplace_back("  VX1.2\r");
    }
    if (componentFlags & 2) {
        lines.emplace_back("  VX2.0\r");
    }
    lines.push_back(std::string("Display Device:\r\n  Primary=") + stateName(displayResult & 3) +
                    "\r\n  Secondary=" + stateName((displayResult >> 2) & 3));
    return lines;
}

// Returns the message number, 0 for none. Example: displayResult 0b0110 gives primary 2 and
// secondary 1; with flags 1 the primary lacks the 1.2 bit, so the hotkey entry is removed and 3 is
// returned.
int decideAndAct(DecisionContext& context, int displayResult, int componentFlags) {
    const int primary = displayResult & 3;
    const int secondary = (displayResult >> 2) & 3;
    if (primary == 0 && secondary == 0) {
        return 0;
    }
    // Flags 0 or 2 fall through to 0 with nothing removed.
    if (componentFlags == 1) {
        if (primary & 1) {
            if (secondary == 0) {
                // A lone 1.2 primary warns only when the 2.0 warning setting is on or the system
                // is multi-display.
                return context.warningFlag ? 5 : 0;
            }
            return 2;
        }
        removeHotkeyEntry(context);
        return (secondary & 1) ? 3 : 4;
    }
    if (componentFlags == 3) {
        removeVersion1Components(context);
        removeHotkeyEntry(context);
    }
    return 0;
}

// A message replaces the template text; each detail line is then appended with CR LF.
std::string dialogFieldText(const std::string& templateText, const DialogSetup& setup) {
    std::string text = setup.message ? *setup.message : templateText;
    for (const std::string& line : setup.detailLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Integer halving: a 640 by 480 screen and a 300 by 200 dialog give 170, 140; a dialog larger than
// the screen gets negative coordinates.
Point centredPosition(int screenWidth, int screenHeight, int dialogWidth, int dialogHeight) {
    return {(screenWidth - dialogWidth) / 2, (screenHeight - dialogHeight) / 2};
}

// Returns 0 when skipped by safe mode, a running instance or an unsupported platform, and 1
// otherwise.
int run(Services& services, std::string_view commandLine) {
    const SystemFacts facts = services.systemFacts();
    if (facts.safeMode) {
        return 0;
    }

    // Declared before the library so that the library is unloaded first.
    std::unique_ptr<NamedSemaphore> semaphore = services.createSemaphore(kSemaphoreName);
    if (semaphore && semaphore->alreadyExisted()) {
        semaphore->release();
        return 0;
    }

    std::unique_ptr<ResourceLibrary> library = services.loadLibrary(kLibraryFileName);
    SettingsStore& store = services.store();
    const int dontShowWarning = readSetting(store, kDontShowWarning);
    const int ntSupportEnabled = readSetting(store, kNtSupportEnabled);
    const int warnVx20 = readSetting(store, kWarnVx20);

    bool multiDisplay = false;
    bool supported = false;
    // Windows 9x is always supported, multi-display unless its minor version is 0; NT only when
    // its support setting is nonzero.
    if (facts.platform == PlatformFamily::Windows9x) {
        supported = true;
        multiDisplay = facts.minorVersion != 0;
    } else if (facts.platform == PlatformFamily::NT && ntSupportEnabled != 0) {
        supported = true;
    }
    if (!supported) {
        services.warningBox(messageText(library.get(), 1), "VXDETECT");
        return 0;
    }

    Switches switches = parseSwitches(commandLine);
    // info_only implies info, and info implies show_warning, so either gets past a stored
    // don't-show choice.
    if (switches.infoOnly) {
        switches.info = 1;
    }
    if (switches.info) {
        switches.showWarning = 1;
    }
    const bool warningFlag = warnVx20 != 0 || multiDisplay;

    // A stored don't-show choice ends the run before any probing.
    if (dontShowWarning != 0 && !switches.showWarning) {
        return 1;
    }

    const int displayResult = detectDisplays(services, multiDisplay);
    const int componentFlags = detectComponents(store);

    std::vector<std::string> detailLines;
    if (switches.info) {
        detailLines = detectionLines(componentFlags, displayResult);
    }
    DecisionContext context{store, switches, warningFlag, detailLines};
    const int message = decideAndAct(context, displayResult, componentFlags);

    if (message != 0 || switches.info) {
        // With defer the whole command line is stored as a run-once value and the run waits on the
        // semaphore before the dialog.
        if (switches.defer && store.createKey(kRunOnceKey)) {
            store.setStringValue(kRunOnceKey, kWakeupValue, std::string(commandLine));
            if (semaphore) {
                semaphore->wait();
            }
        }
        if (services.registerDialogClass(library.get())) {
            DialogSetup setup;
            setup.checked = dontShowWarning != 0;
            if (message != 0) {
                setup.message = messageText(library.get(), message);
            }
            setup.detailLines = detailLines;
            setup.screenWidth = facts.screenWidth;
            setup.screenHeight = facts.screenHeight;
            DialogOutcome outcome = services.runDialog(library.get(), kDialogTemplateId, setup);
            // A dialog that could not be created showed the user nothing to
            // decide on, so the stored choice is left as it was.
            if (outcome.shown && store.createKey(kToolKey)) {
                // Stored as "0" or "1", which readSetting parses on the next run.
                store.setStringValue(kToolKey, kDontShowWarning,
                                     std::to_string(outcome.dontShowWarning));
            }
        }
    }
    return 1;
}

} // namespace vx
