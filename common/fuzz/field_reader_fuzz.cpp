// The field stream read back from a file, and quoted records read back.
#include <vector>

#include "common/fuzz/fuzz_support.h"
#include "common/quoted_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curve;
    const std::string_view text = fuzz::asText(data, size);
    FieldReader reader(text);
    std::vector<std::string> fields;
    while (auto field = reader.next()) {
        // Every field but the last takes at least its separator from the data.
        FUZZ_CHECK(fields.size() <= size);
        fields.push_back(*field);
    }
    FUZZ_CHECK(reader.atEnd());

    // Fields without a double quote survive a quoted record unchanged.
    std::vector<std::string> quotable;
    for (const std::string& field : fields)
        if (field.find('"') == std::string::npos)
            quotable.push_back(field);
    const std::string record = quotedRecord(quotable);
    FieldReader again(record);
    for (const std::string& field : quotable) {
        auto read = again.next();
        FUZZ_CHECK(read && *read == field);
    }
    FUZZ_CHECK(!again.next() && again.atEnd());
    return 0;
}
