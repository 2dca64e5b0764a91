/*
 * Passes writes on until a byte budget is used up, then fails them.
 */
#include "support/FailingTransport.h"

namespace cam::test {

bool FailingTransport::Write(const char* bytes, int count) {
    // Compared before subtracting, since SetLimit may put the limit below written_.
    const size_t room = limit_ > written_ ? limit_ - written_ : 0;
    if (count >= 0 && static_cast<size_t>(count) <= room) {
        written_ += static_cast<size_t>(count);
        return inner_.Write(bytes, count);
    }
    // With limit 10 and 8 written, a 5-byte write passes 2.
    if (room > 0) inner_.Write(bytes, static_cast<int>(room));
    written_ += room;
    ++failedWrites_;
    return false;
}

int FailingTransport::Read(char* buffer, int maximum, uint32_t timeoutMs) {
    ++readCalls_;
    return inner_.Read(buffer, maximum, timeoutMs);
}

}  // namespace cam::test
