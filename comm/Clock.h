#pragma once
// The 32-bit millisecond tick counter used for every timeout. Elapsed time is the unsigned 32-bit
// difference, so a wrap of the counter does no harm.

#include <cstdint>

namespace cam {

uint32_t TickCount();

inline uint32_t ElapsedSince(uint32_t start) {
    return TickCount() - start;
}

// Milliseconds left of `timeoutMs` counted from `start`; 0 once it has passed.
inline uint32_t RemainingMs(uint32_t start, uint32_t timeoutMs) {
    uint32_t elapsed = ElapsedSince(start);
    return elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
}

}  // namespace cam
