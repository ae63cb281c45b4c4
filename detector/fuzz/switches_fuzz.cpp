// VXDetect's command line, and the tool settings read as leading integers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "detector/detector.h"
#include "detector/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vx;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string_view tail = commandTail(line);
    // The tail must start inside the line and end exactly where the line ends, so commandTail only
    // ever drops a prefix.
    VX_FUZZ_CHECK(tail.data() >= line.data() && tail.data() + tail.size() == line.data() + size);
    const Switches switches = parseSwitches(line);
    // No switch counter may be negative, whatever bytes the line holds.
    VX_FUZZ_CHECK(switches.infoOnly >= 0 && switches.info >= 0 && switches.defer >= 0 &&
                  switches.showWarning >= 0);
    // Run on arbitrary bytes only to catch crashes; the result is not checked.
    leadingInteger(line);
    return 0;
}
