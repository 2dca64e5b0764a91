/*
 * Makes camera text fit to print by replacing what a terminal would act on. ShownBytes turns raw
 * bytes into UTF-8 first; EscapeControls then goes through it by character, copying ordinary ones,
 * doubling backslashes and passing controls and stray bytes to AppendHex.
 */
#include "protocol/ShownText.h"

#include <cstdint>

#include "protocol/RegisterText.h"

namespace cam {

namespace {

void AppendHex(std::string& out, uint32_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[(byte >> 4) & 0xF];
    out += kDigits[byte & 0xF];
}

// Length of the UTF-8 sequence at `at` and its code point; 0 when none starts there (stray
// continuation bytes, overlong forms, surrogates, values above U+10FFFF, cut sequences).
size_t Utf8At(std::string_view text, size_t at, uint32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    uint32_t minimum = 0;
    // Leads 0xC0 and 0xC1 could only start overlong forms, and those from 0xF5 up only values
    // above U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if ((byte & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The lead ranges still admit overlong forms such as 0xE0 0x80 0x80, hence the minimum.
    return code < minimum || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        uint32_t code = c;
        // Utf8At has no one-byte form and returns 0 for ASCII, so ASCII is settled here.
        const size_t length = c < 0x80 ? 1 : Utf8At(text, i, code);
        if (length == 0) {
            AppendHex(out, c);  // no UTF-8: the byte itself
            ++i;
            continue;
        }
        // Tests the decoded code: U+009B arrives as 0xC2 0x9B and leaves as "\x9b", just like a
        // lone byte 0x9B.
        if (code == '\\')
            out += "\\\\";
        else if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            AppendHex(out, code);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string ShownBytes(const std::string& bytes) {
    return EscapeControls(RegisterBytesToText(bytes));
}

}  // namespace cam
