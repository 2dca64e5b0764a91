#pragma once
// Single-producer, single-consumer byte ring of 1024 bytes (1023 usable). The producer (the
// serial reader thread) stores a byte and then publishes the write index; the consumer (the main
// thread) takes bytes and publishes the read index. No lock is taken. When the ring is full, new
// bytes are dropped: unread bytes are never overwritten.

#include <array>
#include <atomic>

namespace cam {

class ByteRing {
  public:
    static constexpr int kSize = 1024;

    // Producer side. Returns the number of bytes stored; the rest did not fit and is dropped.
    int Push(const char* bytes, int count);
    // Consumer side. Copies at most `maximum` bytes; returns how many.
    int Pop(char* buffer, int maximum);
    int Available() const;
    bool Empty() const { return Available() == 0; }
    // Only while neither side runs (after construction, on open).
    void Reset();

  private:
    std::array<char, kSize> bytes_{};
    std::atomic<int> write_{0};
    std::atomic<int> read_{0};
};

}  // namespace cam
