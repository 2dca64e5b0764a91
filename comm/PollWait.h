#pragma once
// The one wait every line reader makes: poll() on a descriptor until bytes arrive, the other end
// goes away, or the deadline passes. A signal does not end the wait early.

#include <errno.h>
#include <poll.h>

#include <cstdint>

#include "comm/Clock.h"

namespace cam {

enum class Readable { Data, TimedOut, Gone };

inline Readable WaitReadable(int fd, uint32_t timeoutMs) {
    const uint32_t start = TickCount();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(RemainingMs(start, timeoutMs)));
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) return Readable::TimedOut;
        // An error, or POLLHUP, POLLERR or POLLNVAL without data: the device or peer is gone.
        if (r < 0 || !(p.revents & POLLIN)) return Readable::Gone;
        return Readable::Data;
    }
}

}  // namespace cam
