/*
 * Tests the CR LF writers (reportLine and quotedRecord) and FieldReader, which reads fields one by
 * one across line ends, quoted or bare, and reads back what quotedRecord wrote.
 */
#include "common/quoted_record.h"

#include <gtest/gtest.h>

namespace curve {
namespace {

TEST(QuotedRecord, WritesReportLinesAndRecordsWithCrLf) {
    EXPECT_EQ(reportLine("  A REPORT  "), "\"  A REPORT  \"\r\n");
    // An empty report line is written as a bare line end, without quotes.
    EXPECT_EQ(reportLine(""), "\r\n");
    EXPECT_EQ(reportLine("say \"hi\""), "\"say \"hi\"\"\r\n"); // written unescaped
    EXPECT_EQ(quotedRecord({"DYNAMIE GAUGE", "1750"}), "\"DYNAMIE GAUGE\",\"1750\"\r\n");
    EXPECT_EQ(quotedRecord({"BG"}), "\"BG\"\r\n");
    EXPECT_EQ(quotedRecord({"", "a,b"}), "\"\",\"a,b\"\r\n");
}

std::vector<std::string> readAll(std::string_view data) {
    FieldReader reader(data);
    std::vector<std::string> fields;
    while (auto f = reader.next())
        fields.push_back(*f);
    return fields;
}

TEST(FieldReader, ReadsQuotedAndBareFields) {
    using V = std::vector<std::string>;
    // Traced from the cases: bare fields lose their blanks, and text between a closing quote and
    // the next comma is dropped. A lone CR, a lone LF or CR LF ends a record, and a comma before a
    // line end yields an empty field. Blank lines give no fields, and an unterminated quote runs
    // to the end of the data.
    const std::pair<const char*, V> cases[] = {
        {"\"BG\"\r\n\"DYNAMIE GAUGE\",\"1750\"\r\n", V{"BG", "DYNAMIE GAUGE", "1750"}},
        {"\"a,b\",\"\"\r\n", V{"a,b", ""}},
        {"  curve , cant deficiency\r\nradius\n", V{"curve", "cant deficiency", "radius"}},
        {"\"quoted\" tail,next", V{"quoted", "next"}},
        {"one\rtwo", V{"one", "two"}},
        {"a,\r\nb", V{"a", "", "b"}},
        {"\"unterminated, value", V{"unterminated, value"}},
        {"", V{}},
        {"\r\n  \r\n", V{}},
        {"last", V{"last"}},
    };
    for (const auto& [data, expected] : cases) {
        SCOPED_TRACE(data);
        EXPECT_EQ(readAll(data), expected);
    }
}

TEST(FieldReader, RoundTripsWhatTheWriterWrites) {
    // A comma, an empty field and padding blanks all survive the round trip because the writer
    // quotes every field.
    const std::vector<std::string> fields{"MAX CANT", "1,750", "", " 75 "};
    EXPECT_EQ(readAll(quotedRecord(fields) + quotedRecord({"x"})),
              (std::vector<std::string>{"MAX CANT", "1,750", "", " 75 ", "x"}));
}

} // namespace
} // namespace curve
