/*
 * Turns the machine-state text into a MachineState one line at a time. Each line is checked for
 * length and NUL bytes, cut at its first '#', split into blank-separated words, and handled by its
 * first word: a fact, the display-enumeration flag, the screen escapes, or one more device. The
 * first bad line throws MachineFormatError with the line number TextLines reports, so a partial
 * state is never returned. SubstituteDeviceContext then answers escapes from one parsed escape
 * set.
 */
#include "detector/machine_file.h"

#include "detector/detector.h"

#include <charconv>

#include "detector/text_lines.h"

namespace vx {

namespace {

// Limits on one line's length and on the count of device lines. A longer line or a 257th device
// line fails instead of being read.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxDevices = 256;

[[noreturn]] void fail(std::size_t lineNumber, const std::string& reason) {
    throw MachineFormatError("line " + std::to_string(lineNumber) + ": " + reason);
}

// Spaces and tabs are the only separators, and a run of them counts as one. Leading and trailing
// blanks give no empty word, so "  a\t b " yields "a" and "b".
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) {
            ++pos;
        }
        std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
            ++pos;
        }
        if (pos > start) {
            out.push_back(line.substr(start, pos - start));
        }
    }
    return out;
}

// The whole word must be read by from_chars as a decimal int. "12" gives 12, while "12x", "0x10"
// or a value beyond int give nullopt.
std::optional<int> number(std::string_view word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Both bounds are inclusive. With 1 and 100000, "1" and "100000" pass and "0" fails, and the
// message quotes the word as written.
int requireNumber(std::string_view word, std::size_t lineNumber, int low, int high,
                  const char* what) {
    std::optional<int> value = number(word);
    if (!value || *value < low || *value > high) {
        fail(lineNumber, std::string(what) + " must be a whole number from " + std::to_string(low) +
                             " to " + std::to_string(high) + ", not \"" + std::string(word) + "\"");
    }
    return *value;
}

// Spelling and case must match exactly, so "Yes" or "true" fail.
bool requireFlag(std::string_view word, std::size_t lineNumber, const char* what) {
    if (word == "yes" || word == "1" || word == "on") {
        return true;
    }
    if (word == "no" || word == "0" || word == "off") {
        return false;
    }
    fail(lineNumber, std::string(what) + " must be yes or no");
}

// Every word from index `from` to the end must be an escape number from 0 to 65535. Repeats
// collapse in the set, and no words give an empty set.
std::set<int> escapeList(const std::vector<std::string_view>& ws, std::size_t from,
                         std::size_t lineNumber) {
    std::set<int> escapes;
    for (std::size_t i = from; i < ws.size(); ++i) {
        escapes.insert(requireNumber(ws[i], lineNumber, 0, 65535, "an escape number"));
    }
    return escapes;
}

} // namespace

MachineState parseMachineState(std::string_view text) {
    MachineState state;
    TextLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t lineNumber = lines.number();
        if (line.size() > kMaxLineBytes) {
            fail(lineNumber, "the line is too long");
        }
        if (line.find('\0') != std::string_view::npos) {
            fail(lineNumber, "the line holds a NUL character (not a text file?)");
        }
        // Without a '#', hash is npos and substr keeps the whole line.
        std::size_t hash = line.find('#');
        std::vector<std::string_view> ws = words(line.substr(0, hash));
        if (ws.empty()) {
            continue;
        }
        std::string_view key = ws[0];
        // Exactly n values must follow the key, so "screen 640" or "minor 1 2" fail.
        auto needArgs = [&](std::size_t n) {
            if (ws.size() != n + 1) {
                fail(lineNumber, "\"" + std::string(key) + "\" takes " + std::to_string(n) +
                                     (n == 1 ? " value" : " values"));
            }
        };
        // Each branch overwrites its field, so a setting given twice keeps its last value; only
        // device lines accumulate.
        if (key == "platform") {
            needArgs(1);
            if (ws[1] == "9x") {
                state.facts.platform = PlatformFamily::Windows9x;
            } else if (ws[1] == "nt") {
                state.facts.platform = PlatformFamily::NT;
            } else if (ws[1] == "win32s") {
                state.facts.platform = PlatformFamily::Win32s;
            } else {
                fail(lineNumber, "platform must be 9x, nt or win32s");
            }
        } else if (key == "minor") {
            needArgs(1);
            state.facts.minorVersion = requireNumber(ws[1], lineNumber, 0, 1000000, "minor");
        } else if (key == "safe_mode") {
            needArgs(1);
            state.facts.safeMode = requireFlag(ws[1], lineNumber, "safe_mode");
        } else if (key == "screen") {
            needArgs(2);
            state.facts.screenWidth =
                requireNumber(ws[1], lineNumber, 1, 100000, "the screen width");
            state.facts.screenHeight =
                requireNumber(ws[2], lineNumber, 1, 100000, "the screen height");
        } else if (key == "enum_display_devices") {
            needArgs(1);
            state.displayEnumeration = requireFlag(ws[1], lineNumber, "enum_display_devices");
        } else if (key == "screen_escapes") {
            // Any count of values is accepted, including none. A bare "screen_escapes" sets an
            // empty set, which differs from leaving the optional unset.
            state.screenEscapes = escapeList(ws, 1, lineNumber);
        } else if (key == "device") {
            if (ws.size() < 2) {
                fail(lineNumber, "\"device\" needs a device name");
            }
            if (state.devices.size() >= kMaxDevices) {
                fail(lineNumber, "too many devices");
            }
            // Device contexts are made by name, so two devices of one name
            // would answer with the escapes of the first.
            for (const MachineDevice& other : state.devices) {
                if (other.device.name == ws[1]) {
                    fail(lineNumber, "a second device named \"" + std::string(ws[1]) + "\"");
                }
            }
            MachineDevice device;
            device.device.name = std::string(ws[1]);
            // Words before the first number are attribute words, and the first word that reads as
            // a number starts the escape list. "device X primary 5 7" gives primary and escapes
            // {5, 7}, while "device X 5 primary" fails in escapeList. If both attached and
            // detached appear, the later one wins.
            std::size_t i = 2;
            for (; i < ws.size() && !number(ws[i]); ++i) {
                if (ws[i] == "attached") {
                    device.device.attachedToDesktop = true;
                } else if (ws[i] == "detached") {
                    device.device.attachedToDesktop = false;
                } else if (ws[i] == "primary") {
                    device.device.primary = true;
                } else {
                    fail(lineNumber, "a device takes the words attached, detached and primary, "
                                     "then escape numbers; not \"" +
                                         std::string(ws[i]) + "\"");
                }
            }
            device.escapes = escapeList(ws, i, lineNumber);
            state.devices.push_back(std::move(device));
        } else {
            fail(lineNumber, "unknown setting \"" + std::string(key) + "\"");
        }
    }
    return state;
}

// An escape number outside the set gives 0, whatever the record holds. A known one returns -1
// unless field 0 is 1 and field 2 is kRequestTag; otherwise it writes kAnswerValue to field 3 and
// 1 to field 4 and returns 1.
int SubstituteDeviceContext::escape(int escapeNumber, EscapeRecord& record) {
    if (escapes_.count(escapeNumber) == 0) {
        return 0; // the driver does not know the escape
    }
    if (record.field[0] != 1 || record.field[2] != kRequestTag) {
        return -1;
    }
    record.field[3] = kAnswerValue;
    record.field[4] = 1;
    return 1;
}

} // namespace vx
