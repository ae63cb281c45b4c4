// The registry file as VXDetect reads it, changed as VXDetect changes it, and
// written and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "detector/detector.h"
#include "detector/fuzz/fuzz_support.h"
#include "detector/registry_file.h"

namespace {

std::string machine(const char* path) {
    return std::string("HKEY_LOCAL_MACHINE\\") + path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vx;
    RegistryDocument doc;
    try {
        doc = RegistryDocument::parse({reinterpret_cast<const char*>(data), size});
    } catch (const RegistryFormatError&) {
        return 0;
    }
    // What is written unchanged reads back and is written again the same.
    const std::string written = doc.serialize();
    VX_FUZZ_CHECK(RegistryDocument::parse(written).serialize() == written);

    const std::string tool = machine(kToolKey);
    for (const char* name : {kDontShowWarning, kNtSupportEnabled, kWarnVx20}) {
        doc.findValue(tool, name);
    }
    doc.keyExists(machine(kDisplayList));
    doc.deleteValue(machine(kRunKey), kHotkeyValue);
    doc.deleteKeyTree(machine(kDeviceList) + "\\Vexlumen 2.0");
    doc.createKey(tool);
    const RegistryValue set{kDontShowWarning, kRegSz, std::string("1\0", 2)};
    doc.setValue(tool, set);
    // A value of any type and data written by the program reads back as it was.
    const RegistryValue any{"Fuzz", size > 0 ? static_cast<std::uint32_t>(data[0]) * 0x01010101u : 0,
                            std::string(reinterpret_cast<const char*>(data), size % 64)};
    doc.setValue(tool, any);

    const RegistryDocument again = RegistryDocument::parse(doc.serialize());
    VX_FUZZ_CHECK(again.serialize() == doc.serialize());
    VX_FUZZ_CHECK(!again.keyExists(machine(kDeviceList) + "\\Vexlumen 2.0"));
    VX_FUZZ_CHECK(again.findValue(machine(kRunKey), kHotkeyValue) == nullptr);
    const RegistryValue* flag = again.findValue(tool, kDontShowWarning);
    VX_FUZZ_CHECK(flag && flag->type == set.type && flag->data == set.data);
    const RegistryValue* fuzz = again.findValue(tool, "Fuzz");
    VX_FUZZ_CHECK(fuzz && fuzz->type == any.type);
    return 0;
}
