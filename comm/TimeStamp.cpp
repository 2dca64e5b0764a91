#include "comm/TimeStamp.h"

#include <chrono>

namespace cam {

int64_t UtcMillisNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string TerminalTimeStamp() {
    return TerminalTimeStamp(UtcMillisNow());
}

// UTC minutes and seconds follow from the count alone: the system clock counts no leap seconds.
// Runs for every logged line, so it formats its digits itself rather than through printf.
std::string TerminalTimeStamp(int64_t utcMillis) {
    if (utcMillis < 0) utcMillis = 0;
    const int64_t seconds = utcMillis / 1000;
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);
    const int milli = static_cast<int>(utcMillis % 1000);
    const char stamp[] = {static_cast<char>('0' + minute / 10),
                          static_cast<char>('0' + minute % 10),
                          ':',
                          static_cast<char>('0' + second / 10),
                          static_cast<char>('0' + second % 10),
                          ':',
                          static_cast<char>('0' + milli / 100),
                          static_cast<char>('0' + milli / 10 % 10),
                          static_cast<char>('0' + milli % 10),
                          ' ',
                          ' '};
    return std::string(stamp, sizeof stamp);
}

}  // namespace cam
