#pragma once
// termios constants for line speeds and character sizes.

#include <termios.h>

namespace cam {

// The termios speed for `baudRate`, or 0 when the rate has none.
speed_t SpeedConstant(int baudRate);
// CS5..CS8 for 5..8 data bits; CS8 for anything else.
tcflag_t CharSize(int dataBits);

}  // namespace cam
