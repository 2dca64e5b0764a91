/*
 * Turns requests and replies of the register protocol into text and back, keeping no state between
 * calls. Incoming requests are split into words and must match in full, while replies are cut at
 * the first "=" and their value is left as text for ParseReplyValue. Both directions share the
 * same digit parsers, which work in 64 bits under a limit given by the caller, so an oversized
 * number is refused rather than wrapped.
 */
#include "wire/WireCodec.h"

#include <cstdio>
#include <vector>

namespace cam {

namespace {

// A CR is a blank too: a line handed over with its line end still on reads the same.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// "0x" and hexadecimal digits up to `limit`; leading zeros do not count against the limit.
std::optional<uint64_t> ParseHex(std::string_view text, uint64_t limit) {
    // Three characters at least, so a bare "0x" is refused.
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return {};
    uint64_t value = 0;
    for (char c : text.substr(2)) {
        const int digit = HexDigit(c);
        if (digit < 0) return {};
        value = value * 16 + static_cast<uint64_t>(digit);
        // Tested after every digit, so the value is within the limit before the next
        // multiplication and, with 32-bit limits, cannot overflow 64 bits.
        if (value > limit) return {};
    }
    return value;
}

// Decimal digits only, up to `limit`.
std::optional<uint64_t> ParseDigits(std::string_view text, uint64_t limit) {
    if (text.empty()) return {};
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDecimalDigit(c)) return {};
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > limit) return {};
    }
    return value;
}

// An address as the protocol writes it: "0x" and 1 to 8 hexadecimal digits.
std::optional<uint32_t> ParseAddressText(std::string_view text) {
    // ParseHex lets leading zeros through, so this length test is what refuses a ninth digit, as
    // in "0x001001010".
    if (text.size() > 10) return {};
    const std::optional<uint64_t> value = ParseHex(text, UINT32_MAX);
    if (!value) return {};
    return static_cast<uint32_t>(*value);
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        // Trailing blanks end the scan with nothing between start and at, which must not become an
        // empty word.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool IsVerb(std::string_view word, const char* verb) {
    // Setting bit 0x20 lowers an ASCII capital ('R' 0x52 becomes 'r' 0x72), so the verb passed in
    // must be lower case.
    return word.size() == 2 && (word[0] | 0x20) == verb[0] && (word[1] | 0x20) == verb[1];
}

}  // namespace

std::string RequestText(const WireRequest& request) {
    char text[40];
    if (request.kind == RequestKind::Read)
        std::snprintf(text, sizeof text, "rd 0x%08X", request.address);
    else
        std::snprintf(text, sizeof text, "wr 0x%08X %u", request.address, request.value);
    return text;
}

std::string FormatRequest(const WireRequest& request) {
    return RequestText(request) + "\r\n";
}

std::optional<WireRequest> ParseRequest(std::string_view line) {
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) return {};
    WireRequest request;
    if (IsVerb(words[0], "wr"))
        request.kind = RequestKind::Write;
    else if (!IsVerb(words[0], "rd"))
        return {};
    // The exact count refuses a read with a value as well as a write without one.
    if (words.size() != (request.kind == RequestKind::Write ? 3u : 2u)) return {};
    const std::optional<uint32_t> address = ParseAddressText(words[1]);
    if (!address) return {};
    request.address = *address;
    if (request.kind == RequestKind::Write) {
        const std::optional<uint64_t> value =
            words[2].size() <= 10 ? ParseDigits(words[2], UINT32_MAX) : std::nullopt;
        if (!value) return {};
        request.value = static_cast<uint32_t>(*value);
    }
    return request;
}

bool IsBlankLine(std::string_view line) {
    return Trim(line).empty();
}

ReplyLine ParseReplyLine(std::string_view line) {
    ReplyLine reply;
    // Compared untrimmed: "OK> " is no prompt and, having no "=", comes back as Other.
    if (line == kPrompt) {
        reply.kind = ReplyKind::Prompt;
        return reply;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return reply;
    reply.kind = ReplyKind::Answer;
    // A name that is no address leaves this empty, yet the line still counts as an Answer.
    reply.address = ParseAddressText(Trim(line.substr(0, equals)));
    reply.valueText = std::string(Trim(line.substr(equals + 1)));
    return reply;
}

std::optional<uint32_t> ParseReplyValue(std::string_view text) {
    text = Trim(text);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::optional<uint64_t> value = ParseHex(text, UINT32_MAX);
        if (!value) return {};
        return static_cast<uint32_t>(*value);
    }
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    // The negative side reaches one further than INT32_MAX, so "-2147483648" passes and
    // "-2147483649" does not.
    const uint64_t limit = negative ? uint64_t{1} << 31 : UINT32_MAX;
    const std::optional<uint64_t> magnitude = ParseDigits(text, limit);
    if (!magnitude) return {};
    // Unsigned subtraction wraps: for "-1" the low 32 bits are 0xFFFFFFFF, the same as for
    // "4294967295".
    return static_cast<uint32_t>(negative ? 0 - *magnitude : *magnitude);
}

std::string FormatAnswer(uint32_t address, int32_t value) {
    char text[40];
    // The value goes out signed, so a register holding 4294967291 is sent as -5, which
    // ParseReplyValue turns back into the same bits.
    std::snprintf(text, sizeof text, "0x%08X=%d", address, value);
    return text;
}

}  // namespace cam
