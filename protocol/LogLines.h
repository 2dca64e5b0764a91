#pragma once
// The lines of a log window, newest first, with a fixed capacity: adding a line to a full log
// drops the oldest one. Lines live in a ring, so adding and dropping take constant time however
// long the log is.
//
// Every line gets a serial number (0 for the first line since creation or the last Clear), so a
// view can tell which lines it has already shown and which of those are gone.
//
// Thread: the host's main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cam {

class LogLines {
  public:
    explicit LogLines(size_t capacity);

    // Puts `head` followed by `tail` on top as one line; drops the oldest line when the log is
    // full. Once the log is full a new line reuses the oldest line's storage, so a steady stream
    // of lines allocates nothing.
    void Add(std::string_view head, std::string_view tail = {});
    void Clear();

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    // Line `i` counted from the newest (0) to the oldest (size() - 1); `i` must be below size().
    const std::string& NewestFirst(size_t i) const;
    const std::string& OldestFirst(size_t i) const { return NewestFirst(size_ - 1 - i); }

    // Lines added since creation or the last Clear; the serial the next line gets.
    uint64_t total() const { return total_; }
    // The line with serial `serial`, or nullptr when it was never added or has been dropped.
    const std::string* BySerial(uint64_t serial) const;

  private:
    size_t capacity_;
    std::vector<std::string> ring_;  // grows up to capacity_, then wraps
    size_t next_ = 0;                // slot of the next line
    size_t size_ = 0;
    uint64_t total_ = 0;
};

}  // namespace cam
