// The machine file that stands for the system facts and display devices.
#include <cstddef>
#include <cstdint>

#include "detector/fuzz/fuzz_support.h"
#include "detector/machine_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vx;
    MachineState state;
    // Input that the parser rejects with MachineFormatError ends the run without a finding.
    try {
        state = parseMachineState({reinterpret_cast<const char*>(data), size});
    } catch (const MachineFormatError&) {
        return 0;
    }
    for (const MachineDevice& device : state.devices) {
        SubstituteDeviceContext context(device.escapes);
        // Each device's escape set is asked the two version escapes and two numbers outside them.
        for (int escape : {8888, 8889, 0, 65535}) {
            EscapeRecord record;
            context.escape(escape, record);
        }
    }
    // Whatever the input, a parsed file may never describe more than 256 devices.
    VX_FUZZ_CHECK(state.devices.size() <= 256);
    return 0;
}
