// VXDetect's decision logic: start-up, switches, display and component
// detection, the decision, the removals, the detail lines and the dialog
// procedure, all over the Services interface.
#pragma once

#include "detector/services.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Counters of the command-line switches; a switch is on when nonzero.
struct Switches {
    int infoOnly = 0;
    int info = 0;
    int defer = 0;
    int showWarning = 0;
};

inline constexpr const char* kSemaphoreName = "VXDetect Semaphore";
inline constexpr const char* kLibraryFileName = "VXDETECT.crl";
inline constexpr const char* kToolKey = "Software\\Morvane Tech\\Vexlumen\\VXDetect";
inline constexpr const char* kDisplayList =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Controls "
    "Folder\\Display\\ShellEx\\PropertySheetHandlers";
inline constexpr const char* kDeviceList = "Software\\Microsoft\\Windows\\CurrentVersion\\Controls "
                                           "Folder\\Device\\ShellEx\\PropertySheetHandlers";
inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
inline constexpr const char* kHotkeyValue = "HotkeyHook";
inline constexpr const char* kWakeupValue = "VXDetect wakeup";
inline constexpr const char* kDontShowWarning = "Dont Show Warning";
inline constexpr const char* kNtSupportEnabled = "NT Support enabled";
inline constexpr const char* kWarnVx20 = "Warn VX2.0";

inline constexpr std::size_t kValueBufferBytes = 20;
inline constexpr std::size_t kMessageBufferBytes = 1024;
inline constexpr int kDialogTemplateId = 101;

// The escapes of the display-control driver interface and their record
// constants: the request tag reads "VXMC" in memory, the answer "VXOK".
inline constexpr int kEscapeVersion12 = 8888;
inline constexpr int kEscapeVersion20 = 8889;
inline constexpr std::int32_t kRequestTag = 0x434D5856;
inline constexpr std::int32_t kAnswerValue = 0x4B4F5856;

struct ComponentRow {
    const char* subkey;
    int flag;
};
inline constexpr ComponentRow kComponents[] = {
    {"Vexlumen Color Correction", 1}, {"Vexlumen Hotkey", 1}, {"Vexlumen Monitor", 1},
    {"Vexlumen Settings", 1},         {"Vexlumen 2.0", 2},    {"Vexlumen 3.0", 2},
};

// The command line after the program name (quoted or not) and the blanks and
// control characters that follow it.
std::string_view commandTail(std::string_view commandLine);
// Counts the switches of a whole command line, program name included.
Switches parseSwitches(std::string_view commandLine);

// The leading decimal integer of a text, as atoi reads it (saturating).
int leadingInteger(std::string_view text);
// A tool setting: 0 when the key or value is missing or the value too long.
int readSetting(SettingsStore& store, const char* name);

// "None", "VX1.2", "VX2.0", "VXBoth" for codes 0 to 3.
const char* stateName(int code);

// One device: the OR of the bit values of the escapes it answers.
int probeDevice(DeviceContext* context);
// The 4-bit detection result: primary code in bits 0-1, secondary in bits 2-3.
int detectDisplays(Services& services, bool multiDisplay);
// The OR of the flags of every listed component found in either list.
int detectComponents(SettingsStore& store);

// Message n as the user sees it: string n + 100 of the library, or "RC%03d".
std::string messageText(const ResourceLibrary* library, int number);

// The five detection lines (the VX1.2 and VX2.0 lines as the flags have them).
std::vector<std::string> detectionLines(int componentFlags, int displayResult);

struct DecisionContext {
    SettingsStore& store;
    const Switches& switches;
    bool warningFlag;
    std::vector<std::string>& detailLines;
};
// Acts on the detection result; returns the chosen message (0 for none).
int decideAndAct(DecisionContext& context, int displayResult, int componentFlags);

// The text of field 1000 once the dialog procedure has set it up.
std::string dialogFieldText(const std::string& templateText, const DialogSetup& setup);

struct Point {
    int left = 0;
    int top = 0;
};
Point centredPosition(int screenWidth, int screenHeight, int dialogWidth, int dialogHeight);

// One run from start to exit; returns the exit status.
int run(Services& services, std::string_view commandLine);

} // namespace vx
