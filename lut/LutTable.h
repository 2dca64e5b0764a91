#pragma once
// The tool's copy of the camera's lookup tables: one table of 4096 entries per colour channel,
// each entry the 12-bit output for the 12-bit input of its index.

#include <array>
#include <cstdint>
#include <string>

#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"

namespace cam {

enum class LutChannel : int { Red = 0, Green = 1, Blue = 2 };

constexpr int kLutEntries = 4096;
constexpr uint32_t kLutMaxValue = 4095;
constexpr int kLutChannels = 3;

using LutTable = std::array<uint32_t, kLutEntries>;

// Value written to the selector register to address `channel`'s table.
int LutSelectorValue(LutChannel channel);
// Progress tag of a channel ("[R]", "[G]", "[B]"); Green has none on a monochrome camera.
std::string LutChannelTag(LutChannel channel, CameraFamily family);
// The channels a family uses, in transfer order: Green alone on monochrome cameras, else R, G, B.
int LutChannelsOf(CameraFamily family, LutChannel (&out)[kLutChannels]);

// Entry i = round(4095 (i / 4095)^(1 / gamma)); gamma 1 is the identity.
void FillGammaTable(double gamma, LutTable& table);

inline uint32_t ClampLutValue(int64_t value) {
    return value > kLutMaxValue ? kLutMaxValue : value < 0 ? 0 : static_cast<uint32_t>(value);
}

}  // namespace cam
