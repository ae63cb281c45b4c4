// The substitute for the system facts and the display devices: a small text
// file that describes one machine, so that a tester can set up any state.
#pragma once

#include "detector/services.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class MachineFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MachineDevice {
    DisplayDevice device;
    std::set<int> escapes; // the escape numbers the driver answers
};

struct MachineState {
    SystemFacts facts;
    bool displayEnumeration = true;
    std::vector<MachineDevice> devices;
    // What the context of the whole screen answers; by default the primary device's escapes.
    std::optional<std::set<int>> screenEscapes;
};

// Throws MachineFormatError naming the line at fault.
MachineState parseMachineState(std::string_view text);

// A device context that answers the escapes in `escapes` as the driver would.
class SubstituteDeviceContext : public DeviceContext {
public:
    explicit SubstituteDeviceContext(std::set<int> escapes) : escapes_(std::move(escapes)) {}
    int escape(int escapeNumber, EscapeRecord& record) override;

private:
    std::set<int> escapes_;
};

} // namespace vx
