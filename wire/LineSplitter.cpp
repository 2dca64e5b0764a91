/*
 * Bytes gather in one buffer and, at a line end, swap into another that TakeLine empties; an
 * untaken line is lost when the next completes.
 */
#include "wire/LineSplitter.h"

namespace cam {

LineSplitter::Step LineSplitter::Feed(char byte) {
    if (byte == '\r' || byte == '\n') {
        // In CR LF, the LF stops here.
        if (partial_.empty()) return Step::More;
        line_.swap(partial_);
        partial_.clear();
        return Step::Line;
    }
    partial_.push_back(byte);
    if (partial_.size() < maxLength_) return Step::More;
    partial_.clear();
    return Step::Overflow;
}

std::string LineSplitter::TakeLine() {
    std::string line;
    line.swap(line_);
    return line;
}

void LineSplitter::Reset() {
    partial_.clear();
}

}  // namespace cam
