#include "files/TextPieceReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cam {

namespace {

// Reads at most `limit` + 1 bytes of `fd` into `out`; false with errno set on a read error.
// `expected` (the file's size, 0 when unknown) saves growing the string on the way.
bool ReadUpTo(int fd, size_t limit, size_t expected, std::string& out) {
    char chunk[1 << 16];
    out.reserve(std::min(expected, limit) + sizeof chunk);
    while (out.size() <= limit) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

// CR LF and a lone CR become LF, in place, so every reader sees one kind of line end.
void UnifyLineEnds(std::string& text) {
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r') {
            text[out++] = c;
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            text[out++] = '\n';
        }
    }
    text.resize(out);
}

// Editors on other systems start UTF-8 files with a byte order mark; it is no part of the
// first line.
void DropByteOrderMark(std::string& text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
}

}  // namespace

bool TextPieceReader::Open(const std::string& path) {
    error_ = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    struct stat st {};
    text_.clear();
    if (::fstat(fd, &st) != 0) {
        error_ = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error_ = EISDIR;
    } else if (S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) > kMaxFileBytes) {
        error_ = EFBIG;
    } else {
        // Regular files never block; a device or a pipe is read as it is, within the limit.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const size_t expected = S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
        if (!ReadUpTo(fd, kMaxFileBytes, expected, text_)) error_ = errno;
        if (error_ == 0 && text_.size() > kMaxFileBytes) error_ = EFBIG;
    }
    ::close(fd);
    if (error_ != 0) {
        text_.clear();
        return false;
    }
    DropByteOrderMark(text_);
    UnifyLineEnds(text_);
    Rewind();
    return true;
}

void TextPieceReader::SetText(std::string_view raw) {
    text_.assign(raw);
    DropByteOrderMark(text_);
    UnifyLineEnds(text_);
    Rewind();
}

void TextPieceReader::Rewind() {
    pos_ = 0;
    line_ = 1;
    pieceLine_ = 0;
}

size_t TextPieceReader::PieceEnd(size_t from) const {
    const size_t length = std::min(text_.size() - from, maxPiece_);
    const void* lf = std::memchr(text_.data() + from, '\n', length);
    return lf ? static_cast<size_t>(static_cast<const char*>(lf) - text_.data()) + 1
              : from + length;
}

bool TextPieceReader::Next(std::string& piece) {
    if (pos_ >= text_.size()) return false;
    const size_t end = PieceEnd(pos_);
    piece.assign(text_, pos_, end - pos_);
    pos_ = end;
    pieceLine_ = line_;
    if (piece.back() == '\n') ++line_;
    return true;
}

int TextPieceReader::CountPieces() const {
    int count = 0;
    for (size_t at = 0; at < text_.size(); at = PieceEnd(at)) ++count;
    return count;
}

}  // namespace cam
