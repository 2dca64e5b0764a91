/*
 * Builds the fixed table that ties feature controls to camera commands and answers look-ups in it.
 * Each seed supplies the control, the command, the start value and the setting-file flag; FromSeed
 * adds the kind, caption, limits and page from the command's own row. The first call of
 * BindingRows builds the whole array, and later calls return the same one. The three BindingOf
 * functions differ only in the test they hand to FirstRow, and they return a row index into that
 * array, not a pointer to a row.
 */
#include "protocol/BindingSchema.h"

#include <strings.h>

#include <string>

#include "protocol/ControlIds.h"

namespace cam {

namespace {

// A binding's own part: the control, its command, the value the control starts with and whether
// setting files carry it. The kind, caption, limits and page come from the command's row in
// CommandIds.
struct BindingSeed {
    // kSeeds has room for exactly kBindingRows seeds. A seed too many does not compile, but one
    // too few does: the rest would be filled with zero ids, so the constant in the header must
    // change together with the list.
    int ctrlId;
    // Key for CommandInfoOf, from which the rest of the row is taken; a change to the command's
    // row there shows up in the binding without touching the seed.
    CmdId cmdId;
    // Seeds that leave this out start at 0. In the CCM block, for example, A11, A22 and A33 start
    // at 1024 and the other six coefficients at 0.
    int value = 0;
    // Seeds opt out explicitly. LutIndex and LutValue do, for example, while LutSelector keeps the
    // default and is carried by setting files.
    bool inSettingFiles = true;
};

// clang-format off
constexpr std::array<BindingSeed, kBindingRows> kSeeds = {{
    {.ctrlId = ctrl::DeviceTemperatureSelector, .cmdId = cmd::DeviceTemperatureSelector, .inSettingFiles = false},
    {.ctrlId = ctrl::DeviceVoltageSelector, .cmdId = cmd::DeviceVoltageSelector, .inSettingFiles = false},
    {.ctrlId = ctrl::BinningHorizontal, .cmdId = cmd::BinningHorizontal},
    {.ctrlId = ctrl::BinningHorizontalMode, .cmdId = cmd::BinningHorizontalMode},
    {.ctrlId = ctrl::OffsetX, .cmdId = cmd::OffsetX},
    {.ctrlId = ctrl::Width, .cmdId = cmd::Width, .value = 8192},
    {.ctrlId = ctrl::Height, .cmdId = cmd::Height, .value = 1, .inSettingFiles = false},
    {.ctrlId = ctrl::PixelFormat, .cmdId = cmd::PixelFormat},
    {.ctrlId = ctrl::ReverseX, .cmdId = cmd::ReverseX},
    {.ctrlId = ctrl::FieldCount, .cmdId = cmd::FieldCount},
    {.ctrlId = ctrl::TestPattern, .cmdId = cmd::TestPattern},
    {.ctrlId = ctrl::ExposureMode, .cmdId = cmd::ExposureMode},
    {.ctrlId = ctrl::ExposureTime, .cmdId = cmd::ExposureTime, .value = 4000},
    {.ctrlId = ctrl::InternalLineRate, .cmdId = cmd::InternalLineRate, .value = 8000},
    {.ctrlId = ctrl::LineTriggerMode, .cmdId = cmd::LineTriggerMode},
    {.ctrlId = ctrl::LineTriggerSource, .cmdId = cmd::LineTriggerSource},
    {.ctrlId = ctrl::LineTriggerActivation, .cmdId = cmd::LineTriggerActivation},
    {.ctrlId = ctrl::LineTriggerDivider, .cmdId = cmd::LineTriggerDivider},
    {.ctrlId = ctrl::LineTriggerPreDivider, .cmdId = cmd::LineTriggerPreDivider},
    {.ctrlId = ctrl::LineTriggerMultiplier, .cmdId = cmd::LineTriggerMultiplier},
    {.ctrlId = ctrl::LineTriggerPostDivider, .cmdId = cmd::LineTriggerPostDivider, .value = 1},
    {.ctrlId = ctrl::BlackLevelMode, .cmdId = cmd::BlackLevelMode},
    {.ctrlId = ctrl::BlackLevel, .cmdId = cmd::BlackLevel},
    {.ctrlId = ctrl::DigitalGain, .cmdId = cmd::DigitalGain, .value = 256},
    {.ctrlId = ctrl::DigitalShift, .cmdId = cmd::DigitalShift},
    {.ctrlId = ctrl::GammaEnable, .cmdId = cmd::GammaEnable},
    {.ctrlId = ctrl::Gamma, .cmdId = cmd::Gamma, .value = 100},
    {.ctrlId = ctrl::TdiStage, .cmdId = cmd::TdiStage},
    {.ctrlId = ctrl::TdiMode, .cmdId = cmd::TdiMode},
    {.ctrlId = ctrl::TdiParameter, .cmdId = cmd::TdiParameter},
    {.ctrlId = ctrl::TdiRowDirection, .cmdId = cmd::TdiRowDirection},
    {.ctrlId = ctrl::Field1Gain, .cmdId = cmd::Field1Gain, .value = 256},
    {.ctrlId = ctrl::Field2Gain, .cmdId = cmd::Field2Gain, .value = 256},
    {.ctrlId = ctrl::FfcEnable, .cmdId = cmd::FfcEnable},
    {.ctrlId = ctrl::FfcSampleFrames, .cmdId = cmd::FfcSampleFrames},
    {.ctrlId = ctrl::FfcUserSetSelector, .cmdId = cmd::FfcUserSetSelector},
    {.ctrlId = ctrl::AwbLink, .cmdId = cmd::AwbLink},
    {.ctrlId = ctrl::FfcCalAreaStartX, .cmdId = cmd::FfcCalAreaStartX},
    {.ctrlId = ctrl::FfcCalAreaWidth, .cmdId = cmd::FfcCalAreaWidth, .value = 8192},
    {.ctrlId = ctrl::FfcCalAlgorithm, .cmdId = cmd::FfcCalAlgorithm},
    {.ctrlId = ctrl::FfcCalTargetMode, .cmdId = cmd::FfcCalTargetMode},
    {.ctrlId = ctrl::FfcCalTargetValue, .cmdId = cmd::FfcCalTargetValue, .value = 3200},
    {.ctrlId = ctrl::CscEnable, .cmdId = cmd::CscEnable},
    {.ctrlId = ctrl::CscDirection, .cmdId = cmd::CscDirection},
    {.ctrlId = ctrl::CscLeftSkew, .cmdId = cmd::CscLeftSkew},
    {.ctrlId = ctrl::CscRightSkew, .cmdId = cmd::CscRightSkew},
    {.ctrlId = ctrl::ScEnable, .cmdId = cmd::ScEnable},
    {.ctrlId = ctrl::ScDirection, .cmdId = cmd::ScDirection},
    {.ctrlId = ctrl::ScParameter, .cmdId = cmd::ScParameter, .value = 4096},
    {.ctrlId = ctrl::WbCalibMode, .cmdId = cmd::WbCalibMode},
    {.ctrlId = ctrl::WbRedGain, .cmdId = cmd::WbRedGain, .value = 1024},
    {.ctrlId = ctrl::WbBlueGain, .cmdId = cmd::WbBlueGain, .value = 1024},
    {.ctrlId = ctrl::WbGreenGain, .cmdId = cmd::WbGreenGain, .value = 1024},
    {.ctrlId = ctrl::WbCalibAoiStartX, .cmdId = cmd::WbCalibAoiStartX},
    {.ctrlId = ctrl::WbCalibAoiWidth, .cmdId = cmd::WbCalibAoiWidth, .value = 8192},
    {.ctrlId = ctrl::CcmEnable, .cmdId = cmd::CcmEnable},
    {.ctrlId = ctrl::CcmSelector, .cmdId = cmd::CcmSelector},
    {.ctrlId = ctrl::CcmA11, .cmdId = cmd::CcmA11, .value = 1024},
    {.ctrlId = ctrl::CcmA12, .cmdId = cmd::CcmA12},
    {.ctrlId = ctrl::CcmA13, .cmdId = cmd::CcmA13},
    {.ctrlId = ctrl::CcmA21, .cmdId = cmd::CcmA21},
    {.ctrlId = ctrl::CcmA22, .cmdId = cmd::CcmA22, .value = 1024},
    {.ctrlId = ctrl::CcmA23, .cmdId = cmd::CcmA23},
    {.ctrlId = ctrl::CcmA31, .cmdId = cmd::CcmA31},
    {.ctrlId = ctrl::CcmA32, .cmdId = cmd::CcmA32},
    {.ctrlId = ctrl::CcmA33, .cmdId = cmd::CcmA33, .value = 1024},
    {.ctrlId = ctrl::LutEnable, .cmdId = cmd::LutEnable},
    {.ctrlId = ctrl::LutSelector, .cmdId = cmd::LutSelector},
    {.ctrlId = ctrl::LutIndex, .cmdId = cmd::LutIndex, .inSettingFiles = false},
    {.ctrlId = ctrl::LutValue, .cmdId = cmd::LutValue, .inSettingFiles = false},
    {.ctrlId = ctrl::UserSetDefaultSelector, .cmdId = cmd::UserSetDefaultSelector},
    {.ctrlId = ctrl::ClConfiguration, .cmdId = cmd::ClConfiguration},
    {.ctrlId = ctrl::CameraLinkClkFrequency, .cmdId = cmd::CameraLinkClkFrequency},
    {.ctrlId = ctrl::DeviceTapGeometry, .cmdId = cmd::DeviceTapGeometry},
    {.ctrlId = ctrl::ClFval, .cmdId = cmd::ClFval},
    {.ctrlId = ctrl::ClDval, .cmdId = cmd::ClDval},
    {.ctrlId = ctrl::BaudRate, .cmdId = cmd::BaudRate},
    {.ctrlId = ctrl::DataSize, .cmdId = cmd::DataSize, .inSettingFiles = false},
    {.ctrlId = ctrl::Parity, .cmdId = cmd::Parity, .inSettingFiles = false},
    {.ctrlId = ctrl::StopBits, .cmdId = cmd::StopBits, .inSettingFiles = false},
    {.ctrlId = ctrl::EenOutput, .cmdId = cmd::EenOutput},
}};
// clang-format on

BindingRow FromSeed(const BindingSeed& seed) {
    const CommandInfo& command = CommandInfoOf(seed.cmdId);
    // A command without a range gets the limits 0 and 0, which in the row look the same as a real
    // range of 0 to 0.
    const ValueRange range = command.range.value_or(ValueRange{0, 0});
    // Anything but a List command becomes EditSpin, so NoReadBack is never produced here.
    // openBounds and factory are not named and keep their default, false. The initialisers must
    // stay in the order in which BindingRow declares its members. The caption is copied as a
    // pointer, so the command's text has to live as long as the rows.
    return {.ctrlId = seed.ctrlId,
            .cmdId = seed.cmdId,
            .kind = command.kind == CmdKind::List ? BindingKind::Combo : BindingKind::EditSpin,
            .inSettingFiles = seed.inSettingFiles,
            .minValue = range.minValue,
            .maxValue = range.maxValue,
            .startValue = seed.value,
            .caption = command.caption,
            .page = command.page};
}

std::array<BindingRow, kBindingRows> BuildRows() {
    // Members without a default, such as ctrlId and caption, hold no defined value until the loop
    // below has assigned the row, so no row may be read earlier.
    std::array<BindingRow, kBindingRows> rows;
    // Row i comes from seed i, so the order of kSeeds fixes the row indexes: the Width seed is the
    // sixth and becomes row 5. Inserting a seed shifts the index of every row after it.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = FromSeed(kSeeds[i]);
    return rows;
}

// Linear scan that returns at the first row the test accepts. Should two rows share a key, the
// later one can be reached only by its index.
template <typename Pred>
std::optional<int> FirstRow(Pred pred) {
    const std::array<BindingRow, kBindingRows>& rows = BindingRows();
    for (int i = 0; i < kBindingRows; ++i)
        if (pred(rows[i])) return i;
    return std::nullopt;
}

}  // namespace

// Built on first use, so tables made during static initialisation find the rows in place.
const std::array<BindingRow, kBindingRows>& BindingRows() {
    // A local static is initialised once, even when several threads make the first call together.
    // The reference stays valid until static objects are destroyed at program exit.
    static const std::array<BindingRow, kBindingRows> rows = BuildRows();
    return rows;
}

std::optional<int> BindingOfCtrl(int ctrlId) {
    // The id is captured by value and the predicate is used only during this call, so nothing
    // outlives it.
    return FirstRow([ctrlId](const BindingRow& r) { return r.ctrlId == ctrlId; });
}

std::optional<int> BindingOfCmd(CmdId cmdId) {
    return FirstRow([cmdId](const BindingRow& r) { return r.cmdId == cmdId; });
}

std::optional<int> BindingOfCaption(std::string_view caption) {
    // strcasecmp needs a terminated string, which a string_view does not promise, so the caption
    // is copied first. The copy also keeps a view into a longer buffer from being compared beyond
    // its end.
    const std::string text(caption);
    // The whole caption has to match apart from letter case; a prefix finds nothing.
    return FirstRow(
        [&text](const BindingRow& r) { return strcasecmp(r.caption, text.c_str()) == 0; });
}

}  // namespace cam
