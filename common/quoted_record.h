#pragma once
// The line form of every file curve writes, and the field stream it reads back.
//
// A quoted record is a list of items separated by commas, text items between
// double quotes without escaping, numbers unquoted, ended by CR LF.  A report
// line is one text item; an empty report line is CR LF alone.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curve {

inline constexpr std::string_view kCrLf = "\r\n";

// "\"text\"\r\n", or "\r\n" alone for an empty text.
std::string reportLine(std::string_view text);
// A report line made of a label literal followed by a value text.
std::string reportLine(std::string_view label, std::string_view value);

// Every field quoted, separated by commas, ended by CR LF.
std::string quotedRecord(const std::vector<std::string>& fields);

// Reads a text as one stream of fields: blanks before a field are skipped; a
// field that begins with a double quote runs to the next double quote (commas
// inside belong to it, and whatever follows up to the next comma or line end is
// dropped); any other field runs to the next comma or line end, without
// surrounding blanks.  A comma or a line end (CR LF, LF or CR) ends a field.
class FieldReader {
public:
    explicit FieldReader(std::string_view data) : data_(data) {}
    // The next field, or nothing at the end of the data.
    std::optional<std::string> next();
    bool atEnd() const;
    // Where the next field's reading starts (an offset into the data).
    std::size_t position() const { return pos_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

} // namespace curve
