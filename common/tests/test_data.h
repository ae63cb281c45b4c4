#pragma once
// Golden files of the core's tests: each test target sees its folder's
// tests/data as TEST_DATA_DIR.  Files are read as bytes, CR LF included.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace curve::testing {

inline std::string readTestData(const std::string& name) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records of a file written as CR LF lines.
inline std::size_t countRecords(std::string_view bytes) {
    std::size_t n = 0;
    for (auto pos = bytes.find("\r\n"); pos != std::string_view::npos;
         pos = bytes.find("\r\n", pos + 2))
        ++n;
    return n;
}

} // namespace curve::testing
