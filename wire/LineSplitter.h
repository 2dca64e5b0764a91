#pragma once
// Cuts a byte stream of the register protocol into lines, the same way at both ends of the line:
// CR LF ends a line, and so do LF alone, CR alone and LF CR, since cameras and terminals differ;
// an empty line carries nothing and is dropped. A line that grows past `maxLength` bytes without
// an end is cut off: its bytes are dropped, Overflow is reported, and the bytes after them start a
// new line.
//
// Thread: one thread at a time.

#include <cstddef>
#include <string>

namespace cam {

class LineSplitter {
  public:
    enum class Step {
        More,      // the byte was taken; no line is complete
        Line,      // a line is complete: take it with TakeLine
        Overflow,  // the line grew too long; what it held is dropped
    };

    explicit LineSplitter(size_t maxLength) : maxLength_(maxLength) {}

    Step Feed(char byte);
    // The completed line; the splitter starts the next one.
    std::string TakeLine();
    // Drops a partial line.
    void Reset();
    size_t partialLength() const { return partial_.size(); }

  private:
    size_t maxLength_;
    std::string partial_;
    std::string line_;
};

}  // namespace cam
