#include "files/TextPieceReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace cam {

bool TextPieceReader::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    // CR LF becomes LF, as a text-mode read gives it; a lone CR stays.
    text_.clear();
    text_.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text_.push_back(raw[i]);
    }
    pos_ = 0;
    return true;
}

size_t TextPieceReader::PieceEnd(size_t from) const {
    const size_t limit = std::min(text_.size(), from + maxPiece_);
    const size_t lf = text_.find('\n', from);
    return lf != std::string::npos && lf < limit ? lf + 1 : limit;
}

bool TextPieceReader::Next(std::string& piece) {
    if (pos_ >= text_.size()) return false;
    const size_t end = PieceEnd(pos_);
    piece.assign(text_, pos_, end - pos_);
    pos_ = end;
    return true;
}

int TextPieceReader::CountPieces() const {
    int count = 0;
    for (size_t at = 0; at < text_.size(); at = PieceEnd(at)) ++count;
    return count;
}

}  // namespace cam
