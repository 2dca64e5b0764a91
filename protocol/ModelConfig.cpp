#include "protocol/ModelConfig.h"

#include <initializer_list>
#include <utility>

#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

using Range = std::pair<int, int>;

bool InAny(int cmdId, std::initializer_list<Range> ranges) {
    for (const auto& r : ranges)
        if (cmdId >= r.first && cmdId <= r.second) return true;
    return false;
}

}  // namespace

bool IsModelParam(int cmdId, CameraFamily family, int ccmSelectorIndex) {
    switch (family) {
        case CameraFamily::Mono8K:
            return !InAny(cmdId, {{26, 26}, {52, 54}, {65, 66}, {71, 71}, {79, 91}, {93, 103}});
        case CameraFamily::Color8K:
            if (ccmSelectorIndex == 0 && InAny(cmdId, {{95, 103}})) return false;
            return !InAny(cmdId, {{26, 26}, {52, 54}, {61, 66}, {68, 68}, {117, 118}});
        case CameraFamily::Mono16K:
            return !InAny(cmdId, {{51, 51}, {71, 71}, {74, 74}, {79, 91}, {93, 103}, {117, 118}});
        default:
            return false;
    }
}

bool IsModelParam(int cmdId, CameraFamily family, const ControlBindingTable& bindings) {
    return IsModelParam(cmdId, family, bindings.GetDataValue(ctrl::CcmSelector));
}

void ApplyAddressSubstitution(CommandTable& table, CameraFamily family) {
    if (family == CameraFamily::Mono16K) ApplyMono16KAddresses(table);
}

}  // namespace cam

namespace cam {

namespace {

// Binning halves the smallest width and the offset's margin, so a file or a script may name
// widths down to this on any camera; the camera refuses what its binning does not allow.
constexpr int kSmallestWidth = 32;

}  // namespace

int FamilyLineWidth(CameraFamily family) {
    return family == CameraFamily::Mono16K ? 16384 : 8192;
}

std::optional<ValueRange> FamilyRange(const ControlBinding& row, CameraFamily family) {
    if (row.kind != BindingKind::EditSpin) return std::nullopt;
    const int line = FamilyLineWidth(family);
    switch (row.ctrlId) {
        case ctrl::Width:
            return ValueRange{kSmallestWidth, line};
        case ctrl::OffsetX:
            return ValueRange{0, line - kSmallestWidth};
        case ctrl::FfcCalAreaStartX:
            return ValueRange{0, line};
        case ctrl::FfcCalAreaWidth:
            return ValueRange{16, line};
        default:
            break;
    }
    // Open bounds exclude the limits themselves.
    const int open = row.boundsMode == 1 ? 1 : 0;
    return ValueRange{row.minValue + open, row.maxValue - open};
}

}  // namespace cam
