#pragma once
// curve-export: the calculators from the command line or a batch file, writing
// the exchange files of exports.h.  The program is a thin caller of this.
#include <iosfwd>
#include <string>
#include <vector>

namespace curve::exchange {

// Exit codes: 0 written, 1 a calculation or a file failed, 2 bad usage.
inline constexpr int kExportOk = 0;
inline constexpr int kExportFailed = 1;
inline constexpr int kExportUsage = 2;

// Runs the command with its arguments (without the program name).  Messages go
// to `err`, --help to `out`.  Every file is written whole or not at all; in a
// batch, every row is computed before the first file is written.
int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of --help.
std::string exportUsage();

} // namespace curve::exchange
