// The resource library "VXDETECT.crl" and every look-up VXDetect makes in it.
#include <cstddef>
#include <cstdint>

#include "detector/detector.h"
#include "detector/fuzz/fuzz_support.h"
#include "detector/resource_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vx;
    try {
        // Input rejected with LibraryFormatError is simply ignored.
        const FileResourceLibrary library =
            FileResourceLibrary::parse({reinterpret_cast<const char*>(data), size});
        // Every string id from -1 to 1000 is looked up, covering negative ids and ids past the
        // message range.
        for (int id = -1; id <= 1000; ++id)
            library.loadString(id);
        // When template kDialogTemplateId exists, it must measure at least 50 by 50.
        if (auto dialog = library.dialogTemplate(kDialogTemplateId))
            VX_FUZZ_CHECK(dialog->width >= 50 && dialog->height >= 50);
        // Id 0 tests the look-up of a template that need not exist.
        library.dialogTemplate(0);
    } catch (const LibraryFormatError&) {
    }
    return 0;
}
