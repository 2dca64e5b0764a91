/*
 * Builds a tar stream in memory and compresses it in one go. Add appends a 512-byte header, the
 * contents and zero padding to `tar_`, so the stream stays block-aligned between calls. Finish
 * works on a copy that has the end marker, so `tar_` is left as it was.
 */
#include "diag/TarGz.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace cam::diag {

namespace {

constexpr size_t kBlock = 512;

// An octal number of `width` - 1 digits and a NUL, as ustar writes its numbers.
void PutOctal(char* field, size_t width, unsigned long long value) {
    // Fills from the last digit backwards, three bits a digit, with leading zeros: width 8 and
    // 0644 give "0000644" and the NUL.
    for (size_t i = width - 1; i-- > 0; value >>= 3)
        field[i] = static_cast<char>('0' + (value & 7));
    field[width - 1] = '\0';
}

// A text that fills the field gets no NUL; a shorter one is ended by the zeros the block starts
// with.
void PutText(char* field, size_t width, const std::string& text) {
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

std::string Header(const std::string& name, size_t size, long long mtime) {
    std::string block(kBlock, '\0');
    char* h = block.data();
    PutText(h, 100, name);
    PutOctal(h + 100, 8, 0644);
    PutOctal(h + 108, 8, 0);
    PutOctal(h + 116, 8, 0);
    PutOctal(h + 124, 12, size);
    PutOctal(h + 136, 12, static_cast<unsigned long long>(mtime < 0 ? 0 : mtime));
    h[156] = '0';
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    PutText(h + 265, 32, "root");
    PutText(h + 297, 32, "root");
    // The checksum is taken with its own field as blanks: six octal digits, NUL, blank.
    std::memset(h + 148, ' ', 8);
    // The sum is at most 512 * 255 = 130560, octal 377000, so six digits are enough.
    unsigned sum = 0;
    for (unsigned char c : block) sum += c;
    std::snprintf(h + 148, 8, "%06o", sum);
    h[155] = ' ';
    return block;
}

}  // namespace

bool TarGzArchive::Add(const std::string& name, const std::string& contents, long long mtime) {
    if (name.empty() || name.size() > 100) return false;
    tar_ += Header(name, contents.size(), mtime);
    tar_ += contents;
    // 1300 bytes leave 276 in the last block and get 236 zeros; for 1024 bytes the outer remainder
    // turns 512 into 0.
    tar_.append((kBlock - contents.size() % kBlock) % kBlock, '\0');
    return true;
}

std::string TarGzArchive::Finish() const {
    const std::string tar = tar_ + std::string(2 * kBlock, '\0');
    z_stream stream{};
    // 15 + 16: the largest window, with a gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can complete
    // the stream.
    std::string out(deflateBound(&stream, tar.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(tar.data()));
    stream.avail_in = static_cast<uInt>(tar.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::string();
}

}  // namespace cam::diag
