/*
 * Converts between register bytes and UTF-8 text, taking each byte as the code point of the same
 * number. Encoding goes through AppendUtf8 and cannot refuse a byte. TextToRegisterBytes walks the
 * text with DecodeUtf8, stops at the first character it must refuse and leaves the cause in its
 * result, which RefusalReason turns into a sentence. SplitCharacters shares the decoder but steps
 * over bad bytes.
 */
#include "protocol/RegisterText.h"

#include <cstdio>

namespace cam {

namespace {

constexpr uint32_t kLastSingleByte = 0xFF;

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        // Example: 0xE9 gives 0xC0 | 3 = 0xC3 here, then 0x80 | 0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The lead byte forms of UTF-8: a lead byte matches when (lead & mask) == value.
struct LeadForm {
    unsigned char mask;
    unsigned char value;
    size_t length;
    uint32_t minimum;  // smaller values in this form are overlong
};
constexpr LeadForm kLeadForms[] = {
    {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

const LeadForm* FormOf(unsigned char lead) {
    for (const LeadForm& form : kLeadForms)
        if ((lead & form.mask) == form.value) return &form;
    return nullptr;
}

// Decodes the UTF-8 sequence at `pos`: its length in bytes, 0 when it is no valid sequence
// (overlong forms, surrogates and values above U+10FFFF included).
size_t DecodeUtf8(const std::string& text, size_t pos, uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const LeadForm* form = FormOf(byte(pos));
    // Checked before the loop, which would otherwise index past the end when a lead byte such as
    // 0xC3 closes the text.
    if (!form || pos + form->length > text.size()) return 0;
    // The inverted mask keeps the payload bits of the lead byte: mask 0xE0 leaves 0x1F.
    code = byte(pos) & static_cast<unsigned char>(~form->mask);
    for (size_t i = 1; i < form->length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    // 0xC0 0x80 decodes to 0, below the two-byte minimum 0x80, so zero has only its one-byte form.
    if (code < form->minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return form->length;
}

}  // namespace

std::string RegisterBytesToText(const std::string& bytes) {
    std::string text;
    // Without the cast, a signed char above 0x7F would widen to a huge code.
    for (char c : bytes) AppendUtf8(text, static_cast<unsigned char>(c));
    return text;
}

RegisterBytes TextToRegisterBytes(const std::string& text) {
    RegisterBytes result;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t code = 0;
        const size_t length = DecodeUtf8(text, pos, code);
        if (length == 0) return result;  // not UTF-8: nothing to name
        // The characters before the refused one stay in `bytes`, so callers must look at `ok`
        // first.
        if (code == 0 || code > kLastSingleByte) {
            result.refused = text.substr(pos, length);
            result.refusedCode = code;
            return result;
        }
        result.bytes.push_back(static_cast<char>(code));
        pos += length;
    }
    result.ok = true;
    return result;
}

std::string RefusalReason(const RegisterBytes& result) {
    // A refused zero character is still a string of one byte, so it does not count as empty here.
    if (result.refused.empty()) return "The text is not valid UTF-8.";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", result.refusedCode);
    const std::string shown =
        result.refusedCode == 0 ? std::string() : "\"" + result.refused + "\" ";
    return "The character " + shown + "(" + code +
           ") cannot be stored: the camera keeps one byte per character and takes only Latin-1 "
           "characters.";
}

std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t code = 0;
        const size_t length = DecodeUtf8(text, pos, code);
        // Taking one byte on failure keeps the loop moving, and the pieces joined give the text
        // again.
        const size_t take = length == 0 ? 1 : length;
        characters.push_back(text.substr(pos, take));
        pos += take;
    }
    return characters;
}

}  // namespace cam
