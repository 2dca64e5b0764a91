// The telnet decoder of an RFC 2217 connection: the fuzzer's bytes are what a server sends, and
// the first byte picks the size of the pieces they arrive in. Whatever the pieces, the data and
// the answers must be those of the bytes taken at once, and data escaped by this client must
// come back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/TelnetCodec.h"

namespace {

struct Decoded {
    std::string data;
    std::string reply;
    uint32_t baud = 0;
    int dataSize = 0;
    bool refused = false;
};

Decoded Decode(const char* bytes, size_t size, size_t piece) {
    cam::TelnetCodec codec;
    Decoded out;
    out.reply = codec.Start();
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = size - at < piece ? size - at : piece;
        codec.Take(bytes + at, static_cast<int>(n), out.data, out.reply);
    }
    out.baud = codec.ConfirmedBaudRate();
    out.dataSize = codec.ConfirmedDataSize();
    out.refused = codec.ComPortRefused();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const size_t count = size - 1;
    const Decoded whole = Decode(bytes, count, count == 0 ? 1 : count);
    const Decoded pieces = Decode(bytes, count, data[0] % 16 + 1);
    if (whole.data != pieces.data || whole.reply != pieces.reply || whole.baud != pieces.baud ||
        whole.dataSize != pieces.dataSize || whole.refused != pieces.refused)
        __builtin_trap();
    const std::string escaped = cam::TelnetCodec::Escape(bytes, static_cast<int>(count));
    if (Decode(escaped.data(), escaped.size(), escaped.empty() ? 1 : escaped.size()).data !=
        std::string(bytes, count))
        __builtin_trap();
    return 0;
}
