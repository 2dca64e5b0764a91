/*
 * Answers what a camera family enables, lists, limits and reads, using constant tables and
 * functions without side effects. Table rows carry one flag per family, which ForFamily resolves;
 * the unidentified family is handled before that wherever false would be the wrong answer. Callers
 * pass in the family, the version, the selected index or the register limit, so the results depend
 * on nothing else. Tables returned by reference live until the program ends, while combo lists are
 * returned as copies.
 */
#include "app/ModelTables.h"

#include <algorithm>
#include <limits>

#include "protocol/ControlIds.h"
#include "protocol/ModelConfig.h"

namespace cam {

namespace {

// Short names keep the flag columns below aligned. The columns are in the order Mono8K, Color8K,
// Mono16K, and swapping two of them would still compile.
constexpr bool on = true;
constexpr bool off = false;

// A single control as a range of one.
constexpr EnableRange One(int id, bool m8, bool c8, bool m16) {
    return {id, id, m8, c8, m16};
}

// An unidentified family ends in the default and gets false, which a caller cannot tell from a
// real "off". EnabledFor and CounterReadFor therefore test for it first.
bool ForFamily(bool mono8k, bool color8k, bool mono16k, CameraFamily family) {
    switch (family) {
        case CameraFamily::Mono8K:
            return mono8k;
        case CameraFamily::Color8K:
            return color8k;
        case CameraFamily::Mono16K:
            return mono16k;
        default:
            return false;
    }
}

// The combo lists, one per family that differs.
const std::vector<ComboItem> kPixelFormatMono = {
    {"Mono8", 0x01080001}, {"Mono10P", 0x010A0046}, {"Mono12P", 0x010C0047}};
// "Mono8" has the same value here as in the mono list, so a selection restored by value finds it
// in either list.
const std::vector<ComboItem> kPixelFormatColor = {{"Mono8", 0x01080001}, {"RGB8", 0x02180014}};
const std::vector<ComboItem> kTestPatternMono = {{"Off", 0},
                                                 {"Black", 1},
                                                 {"White", 2},
                                                 {"GreyHorizontalRamp", 3},
                                                 {"GreyHorizontalRampMoving", 5}};
const std::vector<ComboItem> kLutSelectorMono = {{"User", 0}};
const std::vector<ComboItem> kLutSelectorColor = {{"Green", 0}, {"Blue", 0}, {"Red", 0}};
// A row's index is not its value: "EightyBit" is at index 2 here and at index 1 in the next list,
// but stands for 3 in both. Match these items by their data.
const std::vector<ComboItem> kClConfigMono8K = {{"Base", 0}, {"Full", 2}, {"EightyBit", 3}};
const std::vector<ComboItem> kClConfigOther = {{"Base", 0}, {"EightyBit", 3}};
const std::vector<ComboItem> kTapGeometryMono = {
    {"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X8", 8}, {"Geometry_1X10", 10}};
const std::vector<ComboItem> kTapGeometryColor = {
    {"Geometry_1X1 ", 1}, {"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X10", 10}};

// Works on a copy, so removing an item leaves the shared list intact. The removal takes the last
// item, so "Mono12P" must stay at the end of the mono list. Mono16K at version 199 gets three
// formats, at 200 two.
std::vector<ComboItem> PixelFormatItems(CameraFamily family, int32_t versionNumber) {
    if (family == CameraFamily::Color8K) return kPixelFormatColor;
    std::vector<ComboItem> items = kPixelFormatMono;
    // From version 200 on the Mono16K has no 12-bit output.
    if (family == CameraFamily::Mono16K && versionNumber >= 200) items.pop_back();
    return items;
}

// Color8K gets the mono patterns plus one more, appended to a copy so that the shared list does
// not grow with each call.
std::vector<ComboItem> TestPatternItems(CameraFamily family) {
    std::vector<ComboItem> items = kTestPatternMono;
    if (family == CameraFamily::Color8K) items.push_back({"ColorBar", 7});
    return items;
}

// Takes a 64-bit value so that the caller can compute past the 32-bit limits first and have the
// result clamped here.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Index 0 is the unbinned case; any other index, including -1 for no selection, gives 32.
int MinWidth(int binningIndex) {
    return binningIndex == 0 ? 64 : 32;
}

}  // namespace

// EnabledFor searches the rows from the top and takes the first match, so where rows overlap the
// earlier one decides. A row with two IDs covers every control numbered between them, named here
// or not; renumbering or inserting a control ID inside such a span changes what the row governs.
const std::vector<EnableRange>& ModelEnableTable() {
    static const std::vector<EnableRange> table = {
        // "Binning Horizontal" and "Binning Horizontal Mode" with their labels.
        One(ctrl::BinningHorizontal, on, on, on),
        One(ctrl::BinningHorizontalLabel, on, on, on),
        One(ctrl::BinningHorizontalMode, on, on, on),
        One(ctrl::BinningHorizontalModeLabel, on, on, on),
        // "Field Count", "Field Rset", "Execute".
        One(ctrl::FieldCountLabel, off, off, on),
        One(ctrl::FieldCount, off, off, on),
        One(ctrl::FieldRsetLabel, off, off, on),
        One(ctrl::FieldRset, off, off, on),
        // "Line Trigger Divider".
        One(ctrl::LineTriggerDividerLabel, on, on, off),
        One(ctrl::LineTriggerDivider, on, on, off),
        // Line trigger pre divider, multiplier and post divider with labels and spins.
        {ctrl::LineTriggerPreDividerLabel, ctrl::LineTriggerPostDividerSpin, off, off, on},
        // "Measured Ext Trigger Rate", "Input Ext Trigger Count", "axidgtvalid Count".
        One(ctrl::MeasuredExtTriggerRateLabel, on, off, off),
        One(ctrl::MeasuredExtTriggerRate, on, off, off),
        One(ctrl::InputExtTriggerCountLabel, on, on, off),
        One(ctrl::InputExtTriggerCount, on, on, off),
        One(ctrl::AxidgtvalidCountLabel, on, off, off),
        One(ctrl::AxidgtvalidCount, on, off, off),
        // TDI group: its box, labels, controls and the spin of "TDI Parameter".
        One(ctrl::TdiControlGroup, on, off, on),
        {ctrl::TdiStageLabel, ctrl::TdiRowDirectionLabel, on, off, on},
        One(ctrl::TdiStage, on, off, on),
        One(ctrl::TdiMode, on, off, on),
        One(ctrl::TdiParameter, on, off, on),
        One(ctrl::TdiParameterSpin, on, off, on),
        One(ctrl::TdiRowDirection, on, off, on),
        // "Field 1 Gain", "Field 2 Gain".
        One(ctrl::Field1GainLabel, off, off, on),
        One(ctrl::Field1Gain, off, off, on),
        One(ctrl::Field1GainSpin, off, off, on),
        One(ctrl::Field2GainLabel, off, off, on),
        One(ctrl::Field2Gain, off, off, on),
        One(ctrl::Field2GainSpin, off, off, on),
        // "FFC Sample Frames", "AWB Link", "FFC Cal Algorithm".
        One(ctrl::FfcSampleFramesLabel, on, off, on),
        One(ctrl::FfcSampleFrames, on, off, on),
        One(ctrl::AwbLinkLabel, off, on, off),
        One(ctrl::AwbLink, off, on, off),
        One(ctrl::FfcCalAlgorithmLabel, on, on, off),
        One(ctrl::FfcCalAlgorithm, on, on, off),
        // Colour skew and spatial correction groups.
        {ctrl::ColorSkewCorrectionGroup, ctrl::ScParameter, off, on, off},
        // "SC Parameter" spin, "White Balance" and "Color Transformation Control" groups.
        {ctrl::ScParameterSpin, ctrl::CcmA33Spin, off, on, off},
        // "Cl FVAL", "Cl DVAL".
        One(ctrl::ClFvalLabel, on, off, off),
        One(ctrl::ClFval, on, off, off),
        One(ctrl::ClDvalLabel, on, off, off),
        One(ctrl::ClDval, on, off, off)};
    return table;
}

// FieldCount, for example, gives false on Mono8K and true on Mono16K.
std::optional<bool> EnabledFor(int ctrlId, CameraFamily family) {
    if (family == CameraFamily::Unidentified) return std::nullopt;
    for (const EnableRange& r : ModelEnableTable())
        if (ctrlId >= r.firstId && ctrlId <= r.lastId)
            return ForFamily(r.mono8k, r.color8k, r.mono16k, family);
    // No match is not the same as false: returning false here would disable each control that the
    // table leaves out.
    return std::nullopt;
}

// Each ID listed here needs a case in FamilyComboItems. Without one, that function returns an
// empty list and the combo would be cleared and left without items.
const std::vector<int>& FamilyComboIds() {
    static const std::vector<int> ids = {ctrl::PixelFormat, ctrl::TestPattern, ctrl::LutSelector,
                                         ctrl::ClConfiguration, ctrl::DeviceTapGeometry};
    return ids;
}

// Only "Pixel Format" looks at the version; the other lists follow from the family alone.
std::vector<ComboItem> FamilyComboItems(int comboId, CameraFamily family, int32_t versionNumber) {
    if (family == CameraFamily::Unidentified) return {};
    const bool color = family == CameraFamily::Color8K;
    switch (comboId) {
        case ctrl::PixelFormat:
            return PixelFormatItems(family, versionNumber);
        case ctrl::TestPattern:
            return TestPatternItems(family);
        case ctrl::LutSelector:
            return color ? kLutSelectorColor : kLutSelectorMono;
        case ctrl::ClConfiguration:
            // Mono8K is the one family that offers "Full".
            return family == CameraFamily::Mono8K ? kClConfigMono8K : kClConfigOther;
        case ctrl::DeviceTapGeometry:
            return color ? kTapGeometryColor : kTapGeometryMono;
        default:
            return {};
    }
}

// The upper end is the family's line width: 8192 on the 8k families, 16384 on Mono16K.
SpinRange CalibrationStartRange(CameraFamily family) {
    return {0, FamilyLineWidth(family)};
}

SpinRange CalibrationWidthRange(CameraFamily family) {
    return {16, FamilyLineWidth(family)};
}

// The limit becomes the maximum unchanged; binning moves only the minimum.
SpinRange WidthRange(int32_t widthLimit, int binningIndex) {
    return {MinWidth(binningIndex), widthLimit};
}

// The largest offset still leaves room for the narrowest width: 8192 - 64 = 8128 without binning.
// Widening before the subtraction matters, since a limit of -2147483648 less 64 would overflow 32
// bits; here it saturates at -2147483648.
SpinRange OffsetRange(int32_t widthLimit, int binningIndex) {
    return {0, Saturate(int64_t{widthLimit} - MinWidth(binningIndex))};
}

SpinRange BlackLevelRange(int blackLevelModeIndex) {
    return {blackLevelModeIndex == 0 ? -4095 : 0, 4095};
}

// On Color8K the index is not considered, so even -1 leaves the edits enabled. On the mono
// families -1 disables them.
bool LutEditsEnabled(CameraFamily family, int lutSelectorIndex) {
    return family == CameraFamily::Color8K || lutSelectorIndex == 0;
}

bool CcmCoefficientsEnabled(CameraFamily family, int ccmSelectorIndex) {
    return family == CameraFamily::Color8K && ccmSelectorIndex != 0;
}

// The flags repeat those of the enabling table for the two counters that some families lack,
// InputExtTriggerCount and AxidgtvalidCount. Change both tables together, or a counter would be
// read into a disabled text or an enabled one would stay unread.
const std::vector<CounterRead>& CounterReads() {
    static const std::vector<CounterRead> counters = {
        {cmd::ExtTriggerDropped, ctrl::ExtTriggerDropped, on, on, on},
        {cmd::ExtTriggerCount, ctrl::ExtTriggerCount, on, on, on},
        {cmd::InputExtTriggerCount, ctrl::InputExtTriggerCount, on, on, off},
        {cmd::SolCount, ctrl::SolCount, on, on, on},
        {cmd::EolCount, ctrl::EolCount, on, on, on},
        {cmd::AxidgtvalidCount, ctrl::AxidgtvalidCount, on, off, off},
        {cmd::CameratvalidCount, ctrl::CameratvalidCount, on, on, on},
    };
    return counters;
}

// Without a family, a counter must be flagged for all three, which leaves five of the seven:
// InputExtTriggerCount and AxidgtvalidCount drop out.
bool CounterReadFor(const CounterRead& counter, CameraFamily family) {
    if (family == CameraFamily::Unidentified)
        return counter.mono8k && counter.color8k && counter.mono16k;
    return ForFamily(counter.mono8k, counter.color8k, counter.mono16k, family);
}

// The measured external trigger rate is limited to Mono8K, in step with its row in the enabling
// table. The last row has no second command, and its text ID -1 is only a filler.
const std::vector<OnDemandRead>& OnDemandReads() {
    static const std::vector<OnDemandRead> reads = {
        {ctrl::LinetimeMinMaxRead, cmd::LinetimeMin, ctrl::LinetimeMin, cmd::LinetimeMax,
         ctrl::LinetimeMax, false},
        {ctrl::ExposureTimeMinMaxRead, cmd::ExposureTimeMin, ctrl::ExposureTimeMin,
         cmd::ExposureTimeMax, ctrl::ExposureTimeMax, false},
        {ctrl::MeasuredLineRateRead, cmd::MeasuredLineRate, ctrl::MeasuredLineRate,
         cmd::MeasuredExtTriggerRate, ctrl::MeasuredExtTriggerRate, true},
        {ctrl::MeasuredExposureTimeRead, cmd::MeasuredExposureTime, ctrl::MeasuredExposureTime,
         std::nullopt, -1, false},
    };
    return reads;
}

// The pointer leads into the static table, so it stays valid and the caller must not delete it.
const OnDemandRead* FindOnDemandRead(int buttonId) {
    for (const OnDemandRead& r : OnDemandReads())
        if (r.buttonId == buttonId) return &r;
    return nullptr;
}

// A row without a second command is settled first, so its other second fields do not matter. The
// measured line rate row gives true on Mono8K and false otherwise, also while no family is
// identified; the two minimum and maximum rows give true for any family.
bool SecondReadFor(const OnDemandRead& read, CameraFamily family) {
    if (!read.secondCmd) return false;
    return !read.secondOnlyMono8K || family == CameraFamily::Mono8K;
}

}  // namespace cam
