#pragma once
// Register values written as text by people and other tools: signed decimal ("-12", "5000"),
// C hexadecimal ("0x1388") or the older "&H1388". A register holds 32 bits, so a value fits when
// it lies between the smallest signed and the largest unsigned 32-bit number; the unsigned ones
// are kept as their bit pattern.

#include <cstdint>
#include <optional>
#include <string_view>

namespace cam {

// The value `text` names, or nullopt when it is no number in one of the forms above (as a
// whole: "12abc", "1 2", "0x" and "" are none) or does not fit a register.
std::optional<int32_t> ParseValueText(std::string_view text);

// The number a register's 32 bits stand for, read as unsigned or as signed.
inline int64_t RegisterNumber(int32_t bits, bool asUnsigned) {
    return asUnsigned ? int64_t{static_cast<uint32_t>(bits)} : int64_t{bits};
}

}  // namespace cam
