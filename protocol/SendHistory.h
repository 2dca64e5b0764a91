#pragma once
// The lines sent from a terminal during this run, walked with Up and Down as in common serial
// terminals: Up steps to older lines, Down back to newer ones and, past the newest, to the text
// that was being typed before the walk began. A line sent twice in a row is kept once, and an
// empty line not at all; the oldest lines go once the history is full.
//
// Thread: the host's main thread only.

#include <cstddef>
#include <deque>
#include <string>

namespace cam {

class SendHistory {
  public:
    static constexpr size_t kCapacity = 500;

    // A line was sent; ends any walk.
    void Add(const std::string& line);

    // The text Up shows while `current` is in the edit; `current` itself when there is nothing
    // older. Starting a walk remembers `current` and skips lines equal to it.
    std::string Older(const std::string& current);
    // The text Down shows: the next newer line, or the remembered text past the newest.
    std::string Newer(const std::string& current);

    size_t size() const { return lines_.size(); }
    bool walking() const { return position_ < lines_.size(); }

  private:
    std::deque<std::string> lines_;  // oldest first
    size_t position_ = 0;            // lines_.size(): not walking
    std::string draft_;              // the text in the edit when the walk began
};

}  // namespace cam
