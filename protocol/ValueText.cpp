#include "protocol/ValueText.h"

namespace cam {

namespace {

constexpr int64_t kLowest = INT32_MIN;
constexpr int64_t kHighest = UINT32_MAX;

int DigitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    return d < base ? d : -1;
}

// The magnitude of `digits` in `base`; nullopt when a character is no digit or the number
// grows past every register value (so long digit runs cannot overflow).
std::optional<int64_t> Magnitude(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0) return std::nullopt;
        v = v * base + d;
        if (v > kHighest + 1) return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<int32_t> ParseValueText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X") || text.starts_with("&H") ||
        text.starts_with("&h")) {
        base = 16;
        text.remove_prefix(2);
    }
    const std::optional<int64_t> magnitude = Magnitude(text, base);
    if (!magnitude) return std::nullopt;
    const int64_t v = negative ? -*magnitude : *magnitude;
    if (v < kLowest || v > kHighest) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

}  // namespace cam
