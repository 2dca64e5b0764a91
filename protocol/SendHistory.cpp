/*
 * Walks the sent lines by index: Older lowers `position_`, Newer raises it, and Add returns it to
 * the end.
 */
#include "protocol/SendHistory.h"

namespace cam {

void SendHistory::Add(const std::string& line) {
    if (!line.empty() && (lines_.empty() || lines_.back() != line)) {
        lines_.push_back(line);
        if (lines_.size() > kCapacity) lines_.pop_front();
    }
    // Set after the trim, because dropping the front line shifts the indexes.
    position_ = lines_.size();
    draft_.clear();
}

std::string SendHistory::Older(const std::string& current) {
    size_t position = position_;
    if (!walking()) {
        // The line just sent stays in the edit; Up then means the one before it.
        while (position > 0 && lines_[position - 1] == current) --position;
        // Returns before `draft_` or `position_` changes, so no walk begins.
        if (position == 0) return current;
        draft_ = current;
    } else if (position == 0) {
        return current;
    }
    position_ = position - 1;
    return lines_[position_];
}

std::string SendHistory::Newer(const std::string& current) {
    if (!walking()) return current;
    ++position_;
    return walking() ? lines_[position_] : draft_;
}

}  // namespace cam
