#pragma once
// Reads a text file the way the tool's files have always been read, in pieces of at most a fixed
// number of characters, so a longer line arrives as several pieces. A UTF-8 byte order mark at
// the start is dropped. CR LF, LF and a lone CR each end a line and arrive as one LF, which the
// piece keeps when the line ended within it. Finding each piece's end looks no further than the
// piece itself, so reading costs time in proportion to the file's size, whatever its shape.

#include <cstddef>
#include <string>
#include <string_view>

namespace cam {

class TextPieceReader {
  public:
    // The largest file taken in; a larger one (or an endless device) fails with EFBIG.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    explicit TextPieceReader(size_t maxPiece) : maxPiece_(maxPiece) {}

    // Reads the whole file; false when it cannot be opened or read, is a folder or is larger
    // than kMaxFileBytes. error() then holds the errno value that says why.
    bool Open(const std::string& path);
    // Takes `text` as the contents of the file, as Open would have read them.
    void SetText(std::string_view text);
    int error() const { return error_; }

    // Next piece into `piece`; false at the end of the file.
    bool Next(std::string& piece);
    // The line, counted from 1, in which the last piece Next gave starts.
    int LineNumber() const { return pieceLine_; }
    // Number of pieces the file holds, from the start, without moving the read position.
    int CountPieces() const;
    void Rewind();

  private:
    size_t PieceEnd(size_t from) const;

    size_t maxPiece_;
    std::string text_;
    size_t pos_ = 0;
    int line_ = 1;       // line at pos_
    int pieceLine_ = 0;  // line of the last piece
    int error_ = 0;
};

}  // namespace cam
