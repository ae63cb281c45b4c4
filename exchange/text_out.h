#pragma once
// Numbers and texts as the exchange files write them: every number in full
// precision (the shortest text that reads back to the same double), a point as
// decimal separator whatever the locale.
#include <string>
#include <string_view>

namespace curve::exchange {

// Shortest decimal text that reads back to the same double ("0.1", "2000000";
// "1e+20" only beyond 1e16 or below 1e-6); throws CalculationError
// for a value that is not finite.
std::string fullNumber(double value);

// The same text written at `out`, which has room for kFullNumberRoom
// characters; returns its end.  For writers that build large files in place.
inline constexpr std::size_t kFullNumberRoom = 400;
char* writeFullNumber(double value, char* out);

// A number with a fixed count of decimals, rounded half away from zero as the
// screens' patterns do ("%.3f" in the C locale).
std::string fixedNumber(double value, int decimals);

// The time now in UTC as "YYYY-MM-DDTHH:MM:SS" (the files' time stamps).
std::string utcTimeStampNow();

} // namespace curve::exchange
