// Reads any bytes as RTF; what was read must be in normal form and must
// survive being written and read again unchanged.  Any bytes as plain text
// must give a normal document too.
#include "documents/rich_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace curve::rtf;
    const RichDocument document = readRtf(bytes);
    if (!(normalised(document) == document))
        std::abort();
    const std::string markup = writeRtf(document);
    for (const char c : markup)
        if (static_cast<unsigned char>(c) >= 0x80)
            std::abort();
    if (!(readRtf(markup) == document))
        std::abort();
    const RichDocument plain = fromPlainText(bytes);
    if (!(normalised(plain) == plain) || !(readRtf(writeRtf(plain)) == plain))
        std::abort();
    return 0;
}
