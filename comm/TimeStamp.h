#pragma once
// Stamp of the terminal log: minute, second and millisecond of the current UTC time, then two
// blanks ("07:45:120  ").

#include <string>

namespace cam {

std::string TerminalTimeStamp();

}  // namespace cam
