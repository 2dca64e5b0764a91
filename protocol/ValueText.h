#pragma once
// Register values written as text by people and other tools: signed decimal ("-12", "5000"),
// C hexadecimal ("0x1388") or the older "&H1388". A register holds 32 bits, so a value fits when
// it lies between the smallest signed and the largest unsigned 32-bit number; the unsigned ones
// are kept as their bit pattern.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/CommandIds.h"

namespace cam {

// The value `text` names, or nullopt when it is no number in one of the forms above (as a
// whole: "12abc", "1 2", "0x" and "" are none) or does not fit a register.
std::optional<int32_t> ParseValueText(std::string_view text);

// Whether the feature behind `cmdId` takes negative values (its range starts below zero).
bool TakesNegativeValues(CmdId cmdId);
// A register's 32 bits as a person reads them: signed where the feature behind the register
// (`cmdId`, none for a register no feature names) takes negative values, else unsigned, so
// 3000000000 reads as the camera's number, not as -1294967296.
std::string RegisterValueText(uint32_t bits, std::optional<CmdId> cmdId);

}  // namespace cam
