/*
 * Keeps log lines in a ring of slots, with next_ as the slot to write.
 */
#include "protocol/LogLines.h"

namespace cam {

// A capacity of 0 would make the modulo in Add divide by zero.
LogLines::LogLines(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

void LogLines::Add(std::string_view head, std::string_view tail) {
    if (ring_.size() < capacity_) ring_.emplace_back();
    std::string& slot = ring_[next_];  // the oldest line once the ring is full
    slot.reserve(head.size() + tail.size());
    slot.assign(head);
    slot.append(tail);
    next_ = (next_ + 1) % capacity_;
    if (size_ < capacity_) ++size_;
    ++total_;
}

void LogLines::Clear() {
    ring_.clear();
    next_ = 0;
    size_ = 0;
    total_ = 0;
}

const std::string& LogLines::NewestFirst(size_t i) const {
    // Adding capacity_ keeps the unsigned subtraction from wrapping: capacity 4, next_ 1 and i 2
    // give slot 2.
    return ring_[(next_ + capacity_ - 1 - i % capacity_) % capacity_];
}

const std::string* LogLines::BySerial(uint64_t serial) const {
    // With 10 lines added and 4 held, serials 6 to 9 remain.
    if (serial >= total_ || total_ - serial > size_) return nullptr;
    return &NewestFirst(static_cast<size_t>(total_ - 1 - serial));
}

}  // namespace cam
