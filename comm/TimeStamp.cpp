#include "comm/TimeStamp.h"

#include <sys/time.h>
#include <time.h>

#include <cstdio>

namespace cam {

std::string TerminalTimeStamp() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm utc{};
    gmtime_r(&tv.tv_sec, &utc);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%03d  ", utc.tm_min, utc.tm_sec,
                  static_cast<int>(tv.tv_usec / 1000));
    return stamp;
}

}  // namespace cam
