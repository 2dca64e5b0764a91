#pragma once
// Reads a text file the way the tool's files have always been read: CR LF is taken as a line end
// (LF alone too), and lines come in pieces of at most a fixed number of characters, so a longer
// line arrives as several pieces. A piece keeps its LF when the line ended within it.

#include <cstddef>
#include <string>

namespace cam {

class TextPieceReader {
  public:
    explicit TextPieceReader(size_t maxPiece) : maxPiece_(maxPiece) {}

    // Reads the whole file; false when it cannot be opened or read.
    bool Open(const std::string& path);
    // Next piece into `piece`; false at the end of the file.
    bool Next(std::string& piece);
    // Number of pieces the file holds, from the start, without moving the read position.
    int CountPieces() const;
    void Rewind() { pos_ = 0; }

  private:
    size_t PieceEnd(size_t from) const;

    size_t maxPiece_;
    std::string text_;
    size_t pos_ = 0;
};

}  // namespace cam
