/*
 * Builds the quoted lines that curve's files are made of and reads them back as one flat stream of
 * fields. reportLine and quotedRecord put each text between double quotes without escaping and end
 * the line with CR LF. FieldReader walks a view of the data with a single offset, and each next()
 * call consumes one field and its separator. A line end separates fields just as a comma does, so
 * the reader does not mark where a record ends.
 */
#include "common/quoted_record.h"

namespace curve {
namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

std::string reportLine(std::string_view text) {
    std::string out;
    if (!text.empty()) {
        // The four extra characters are the two quotes and CR LF.
        out.reserve(text.size() + 4);
        out.push_back('"');
        out += text;
        out.push_back('"');
    }
    out += kCrLf;
    return out;
}

std::string reportLine(std::string_view label, std::string_view value) {
    std::string text;
    text.reserve(label.size() + value.size());
    text.append(label);
    text.append(value);
    return reportLine(text);
}

// An empty list gives CR LF alone, which FieldReader reads back as no fields at all.
std::string quotedRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out.push_back('"');
        out += fields[i];
        out.push_back('"');
    }
    out += kCrLf;
    return out;
}

bool FieldReader::atEnd() const {
    // Blank space and line ends after the last field do not make another field.
    for (std::size_t i = pos_; i < data_.size(); ++i)
        if (data_[i] != ' ' && data_[i] != '\t' && !isLineEnd(data_[i]))
            return false;
    return true;
}

// Checking atEnd first means a trailing comma or line end never yields an empty last field: "a,"
// reads as one field, while "a,,b" reads as three.
std::optional<std::string> FieldReader::next() {
    if (atEnd())
        return std::nullopt;
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t'))
        ++pos_;
    std::string field;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        // A quote that is never closed takes the rest of the data as its field.
        const auto close = data_.find('"', pos_ + 1);
        const auto stop = close == std::string_view::npos ? data_.size() : close;
        field.assign(data_.substr(pos_ + 1, stop - pos_ - 1));
        pos_ = close == std::string_view::npos ? data_.size() : close + 1;
        // Whatever stands between the closing quote and the separator is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_]))
            ++pos_;
    } else {
        const auto start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_]))
            ++pos_;
        auto text = data_.substr(start, pos_ - start);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        field.assign(text);
    }
    // Step past the separator: a comma, or one line end (CR LF counts as one).
    if (pos_ < data_.size()) {
        if (data_[pos_] == ',') {
            ++pos_;
        } else if (data_[pos_] == '\r') {
            ++pos_;
            if (pos_ < data_.size() && data_[pos_] == '\n')
                ++pos_;
        } else if (data_[pos_] == '\n') {
            ++pos_;
        }
    }
    return field;
}

} // namespace curve
