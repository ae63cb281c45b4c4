// The standards file as the editor loads it, and every table it loads saved and
// loaded again.
#include "common/errors.h"
#include "common/fuzz/fuzz_support.h"
#include "standards/standards_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    RouteStandards table = initialStandards();
    const StandardsReadResult read = readStandardsFile(fuzz::asText(data, size), table);
    FUZZ_CHECK(read.fieldsRead >= 0 && read.fieldsRead <= kStandardsFileFields);
    FUZZ_CHECK(read.valuesRead >= 0 && read.valuesRead <= kStandardsFileValues);

    // A value with a double quote (from an unquoted field) is refused, and
    // only such a value.
    std::string saved;
    try {
        saved = writeStandardsFile(table);
    } catch (const CalculationError&) {
        FUZZ_CHECK(firstValueWithQuote(table));
        return 0;
    }
    FUZZ_CHECK(!firstValueWithQuote(table));
    RouteStandards again;
    const StandardsReadResult reread = readStandardsFile(saved, again);
    FUZZ_CHECK(reread.complete() && reread.valuesRead == kStandardsFileValues);
    FUZZ_CHECK(again == table);
    FUZZ_CHECK(writeStandardsFile(again) == saved);
    return 0;
}
