#include "protocol/ModelConfig.h"

#include <initializer_list>
#include <utility>

#include "protocol/BindingSchema.h"
#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"
#include "protocol/ValueText.h"

namespace cam {

namespace {

// The commands from `first` to `last` in register map order.
using Range = std::pair<CmdId, CmdId>;

bool InAny(CmdId id, std::initializer_list<Range> ranges) {
    const int n = CmdNumber(id);
    for (const auto& r : ranges)
        if (n >= CmdNumber(r.first) && n <= CmdNumber(r.second)) return true;
    return false;
}

// The commands of a feature group.
constexpr Range One(CmdId id) {
    return {id, id};
}
constexpr Range kPreAndPostDivider{cmd::LineTriggerPreDivider, cmd::LineTriggerPostDivider};
constexpr Range kFieldGains{cmd::Field1Gain, cmd::Field2Gain};
constexpr Range kTdiAndFieldGains{cmd::TdiStage, cmd::Field2Gain};
constexpr Range kColourSkewToWhiteBalance{cmd::CscEnable, cmd::WbCalibAoiWidth};
constexpr Range kColourMatrix{cmd::CcmEnable, cmd::CcmA33};
constexpr Range kCcmCoefficients{cmd::CcmA11, cmd::CcmA33};
constexpr Range kClFvalDval{cmd::ClFval, cmd::ClDval};

}  // namespace

bool IsModelParam(CmdId cmdId, CameraFamily family, int ccmSelectorIndex) {
    switch (family) {
        case CameraFamily::Mono8K:
            return !InAny(cmdId, {One(cmd::FieldCount), kPreAndPostDivider, kFieldGains,
                                  One(cmd::AwbLink), kColourSkewToWhiteBalance, kColourMatrix});
        case CameraFamily::Color8K:
            if (ccmSelectorIndex == 0 && InAny(cmdId, {kCcmCoefficients})) return false;
            return !InAny(cmdId, {One(cmd::FieldCount), kPreAndPostDivider, kTdiAndFieldGains,
                                  One(cmd::FfcSampleFrames), kClFvalDval});
        case CameraFamily::Mono16K:
            return !InAny(
                cmdId, {One(cmd::LineTriggerDivider), One(cmd::AwbLink), One(cmd::FfcCalAlgorithm),
                        kColourSkewToWhiteBalance, kColourMatrix, kClFvalDval});
        default:
            return false;
    }
}

bool IsModelParam(CmdId cmdId, CameraFamily family, const ControlBindingTable& bindings) {
    return IsModelParam(cmdId, family, *bindings.GetDataValue(ctrl::CcmSelector));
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

std::optional<ValueRange> FamilyRange(const BindingRow& row, CameraFamily family) {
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
    const int open = row.openBounds ? 1 : 0;
    return ValueRange{row.minValue + open, row.maxValue - open};
}

bool IsUnsignedFeature(const BindingRow& row) {
    // The family only moves the upper limits, so any family answers for all of them.
    const std::optional<ValueRange> range = FamilyRange(row, CameraFamily::Unidentified);
    return (range ? range->minValue : row.minValue) >= 0;
}

int64_t FeatureNumber(CmdId cmdId, int32_t bits) {
    const std::optional<int> row = BindingOfCmd(cmdId);
    return RegisterNumber(bits, !row || IsUnsignedFeature(BindingRows()[*row]));
}

}  // namespace cam
