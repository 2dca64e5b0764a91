#pragma once
// Single-producer, single-consumer byte ring of 1024 bytes (1023 usable), without a lock. The
// producer stores bytes and then publishes the write index; the consumer takes bytes and then
// publishes the read index, so one producer thread and one consumer thread may use it at the
// same time. The serial and network ports fill and empty it on the thread that reads the port.
// When the ring is full, new bytes are dropped: unread bytes are never overwritten.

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
