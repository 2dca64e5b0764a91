/*
 * Carries bytes from one producer to one consumer: Push and Pop each store only their own index.
 */
#include "comm/ByteRing.h"

namespace cam {

int ByteRing::Push(const char* bytes, int count) {
    int w = write_.load(std::memory_order_relaxed);
    const int r = read_.load(std::memory_order_acquire);
    int stored = 0;
    while (stored < count) {
        // One slot stays unused, since equal indices mean empty: at w = 1023 next is 0, which is
        // full when r is 0.
        int next = (w + 1) % kSize;
        if (next == r) break;  // full: keep what is unread, drop the new byte
        bytes_[w] = bytes[stored++];
        w = next;
    }
    write_.store(w, std::memory_order_release);
    return stored;
}

int ByteRing::Pop(char* buffer, int maximum) {
    int r = read_.load(std::memory_order_relaxed);
    const int w = write_.load(std::memory_order_acquire);
    int copied = 0;
    while (copied < maximum && r != w) {
        buffer[copied++] = bytes_[r];
        r = (r + 1) % kSize;
    }
    read_.store(r, std::memory_order_release);
    return copied;
}

int ByteRing::Available() const {
    int w = write_.load(std::memory_order_acquire);
    int r = read_.load(std::memory_order_acquire);
    // The difference is negative once the writer has wrapped: w = 2 and r = 1020 give -1018, and
    // adding 1024 makes 6.
    return ((w - r) % kSize + kSize) % kSize;
}

void ByteRing::Reset() {
    write_.store(0);
    read_.store(0);
}

}  // namespace cam
