/*
 * Maps plain numbers for line speed and data bits to the constants that termios takes.
 */
#include "comm/BaudConstants.h"

namespace cam {

speed_t SpeedConstant(int baudRate) {
    struct Entry {
        int rate;
        speed_t speed;
    };
    static const Entry kSpeeds[] = {
        {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
        {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
        {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const auto& e : kSpeeds)
        if (e.rate == baudRate) return e.speed;
    // termios also defines B0, the hang-up speed, as 0, so a caller must test for 0 before it sets
    // the speed.
    return 0;
}

tcflag_t CharSize(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

}  // namespace cam
