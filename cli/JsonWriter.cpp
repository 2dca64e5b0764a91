/*
 * Builds a JSON document by appending to one string as the calls come in. Each key or value first
 * passes through BeforeValue, which decides from the stack of open containers and the pending-key
 * flag whether a comma is due. Keys and strings both go through JsonString for escaping; Raw text
 * does not. The writer does not check the order of calls: the caller pairs the brackets and gives
 * each key one value.
 */
#include "cli/JsonWriter.h"

#include <cstdio>

namespace cam::cli {

namespace {

// Length of the UTF-8 sequence that starts at text[i], or 0 when none starts there (stray
// continuation bytes, overlong forms, surrogates and code points above U+10FFFF).
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t code = 0;
    // C0 and C1 could only start overlong two-byte forms, so they are left out here and the
    // overlong test below needs only lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04X", c);
    out += code;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F)
                AppendEscaped(out, c);
            else
                out += static_cast<char>(c);
            ++i;
        } else if (const size_t length = Utf8Length(text, i); length > 0) {
            // The C1 controls (U+0080..U+009F) as well: a document printed on a terminal must
            // not carry them.
            const bool c1 = c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
            if (c1)
                AppendEscaped(out, static_cast<unsigned char>(text[i + 1]));
            else
                out.append(text.substr(i, length));
            i += length;
        } else {
            AppendEscaped(out, c);  // not UTF-8: the byte as the Latin-1 character it names
            // Only one byte is skipped, because the next one may start a valid sequence.
            ++i;
        }
    }
    return out + "\"";
}

void JsonWriter::BeforeValue() {
    // The comma, if one was due, went in before the key, so the value after it needs none.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (filled_.empty()) return;
    if (filled_.back()) text_ += ',';
    filled_.back() = true;
}

JsonWriter& JsonWriter::Open(char bracket) {
    // This comma belongs to the outer container, so it must be settled before the new one is
    // pushed.
    BeforeValue();
    text_ += bracket;
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    text_ += bracket;
    if (!filled_.empty()) filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    text_ += JsonString(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue();
    text_ += JsonString(text);
    return *this;
}

JsonWriter& JsonWriter::Number(int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view document) {
    // `document` must be one complete JSON value; an empty text after a key would leave that key
    // without a value.
    BeforeValue();
    text_ += document;
    return *this;
}

void PrintJson(const JsonWriter& json, FILE* out) {
    std::fprintf(out, "%s\n", json.text().c_str());
}

}  // namespace cam::cli
