#pragma once
// Stamp of the terminal log: minute, second and millisecond of the current UTC time, then two
// blanks ("07:45:120  ").

#include <cstdint>
#include <string>

namespace cam {

// Milliseconds since 1970-01-01 00:00 UTC.
int64_t UtcMillisNow();

std::string TerminalTimeStamp();
// The stamp of a moment given in milliseconds since 1970-01-01 00:00 UTC.
std::string TerminalTimeStamp(int64_t utcMillis);

}  // namespace cam
