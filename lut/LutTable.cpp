/*
 * Maps colour channels to selector values and progress tags, and builds gamma curves. The selector
 * values do not follow the enum: Red, Green and Blue are 0, 1, 2 in LutChannel but 2, 0, 1 in the
 * register.
 */
#include "lut/LutTable.h"

#include <cmath>

namespace cam {

int LutSelectorValue(LutChannel channel) {
    switch (channel) {
        case LutChannel::Red:
            return 2;
        case LutChannel::Green:
            return 0;
        case LutChannel::Blue:
            return 1;
    }
    return 0;
}

std::string LutChannelTag(LutChannel channel, CameraFamily family) {
    switch (channel) {
        case LutChannel::Red:
            return "[R]";
        case LutChannel::Green:
            return IsMonochrome(family) ? "" : "[G]";
        case LutChannel::Blue:
            return "[B]";
    }
    return "";
}

int LutChannelsOf(CameraFamily family, LutChannel (&out)[kLutChannels]) {
    if (IsMonochrome(family)) {
        out[0] = LutChannel::Green;
        return 1;
    }
    out[0] = LutChannel::Red;
    out[1] = LutChannel::Green;
    out[2] = LutChannel::Blue;
    return 3;
}

void FillGammaTable(double gamma, LutTable& table) {
    const double exponent = 1.0 / gamma;
    for (int i = 0; i < kLutEntries; ++i) {
        const double ratio = static_cast<double>(i) / kLutMaxValue;
        // Rounds to nearest, then clamps. With gamma 2, entry 1024 gives 4095 * sqrt(1024 / 4095),
        // about 2047.75, stored as 2048.
        table[i] = ClampLutValue(std::lround(kLutMaxValue * std::pow(ratio, exponent)));
    }
}

}  // namespace cam
