#pragma once
// Reading RFC 4180 CSV (the batch files of curve-export): quoted fields may
// hold commas, doubled quotes and line breaks; lines end with CR LF or LF; a
// UTF-8 byte order mark at the start is skipped; blank lines are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace curve::exchange {

// Throws CalculationError naming the line of an unterminated quoted field.
std::vector<std::vector<std::string>> readCsv(std::string_view text);

} // namespace curve::exchange
