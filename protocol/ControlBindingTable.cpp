#include "protocol/ControlBindingTable.h"

#include <strings.h>

#include <cstdio>

#include "protocol/ControlIds.h"

namespace cam {

namespace {

// A binding's own part: the control, its command, the value the control starts with and whether
// setting files carry it (masterFile 1). The kind, caption, limits and page come from the
// command's row in CommandIds.
struct BindingSeed {
    int ctrlId;
    CmdId cmdId;
    int value = 0;
    int masterFile = 1;
};

// clang-format off
constexpr std::array<BindingSeed, ControlBindingTable::kRows> kSeeds = {{
    {.ctrlId = ctrl::DeviceTemperatureSelector, .cmdId = cmd::DeviceTemperatureSelector, .masterFile = 0},
    {.ctrlId = ctrl::DeviceVoltageSelector, .cmdId = cmd::DeviceVoltageSelector, .masterFile = 0},
    {.ctrlId = ctrl::BinningHorizontal, .cmdId = cmd::BinningHorizontal},
    {.ctrlId = ctrl::BinningHorizontalMode, .cmdId = cmd::BinningHorizontalMode},
    {.ctrlId = ctrl::OffsetX, .cmdId = cmd::OffsetX},
    {.ctrlId = ctrl::Width, .cmdId = cmd::Width, .value = 8192},
    {.ctrlId = ctrl::Height, .cmdId = cmd::Height, .value = 1, .masterFile = 0},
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
    {.ctrlId = ctrl::LutIndex, .cmdId = cmd::LutIndex, .masterFile = 0},
    {.ctrlId = ctrl::LutValue, .cmdId = cmd::LutValue, .masterFile = 0},
    {.ctrlId = ctrl::UserSetDefaultSelector, .cmdId = cmd::UserSetDefaultSelector},
    {.ctrlId = ctrl::ClConfiguration, .cmdId = cmd::ClConfiguration},
    {.ctrlId = ctrl::CameraLinkClkFrequency, .cmdId = cmd::CameraLinkClkFrequency},
    {.ctrlId = ctrl::DeviceTapGeometry, .cmdId = cmd::DeviceTapGeometry},
    {.ctrlId = ctrl::ClFval, .cmdId = cmd::ClFval},
    {.ctrlId = ctrl::ClDval, .cmdId = cmd::ClDval},
    {.ctrlId = ctrl::BaudRate, .cmdId = cmd::BaudRate},
    {.ctrlId = ctrl::DataSize, .cmdId = cmd::DataSize, .masterFile = 0},
    {.ctrlId = ctrl::Parity, .cmdId = cmd::Parity, .masterFile = 0},
    {.ctrlId = ctrl::StopBits, .cmdId = cmd::StopBits, .masterFile = 0},
    {.ctrlId = ctrl::EenOutput, .cmdId = cmd::EenOutput},
}};
// clang-format on

ControlBinding FromSeed(const BindingSeed& seed) {
    const CommandInfo& command = CommandInfoOf(seed.cmdId);
    const ValueRange range = command.range.value_or(ValueRange{0, 0});
    return {.ctrlId = seed.ctrlId,
            .cmdId = seed.cmdId,
            .kind = command.kind == CmdKind::List ? BindingKind::Combo : BindingKind::EditSpin,
            .minValue = range.minValue,
            .maxValue = range.maxValue,
            .value = seed.value,
            .masterFile = seed.masterFile,
            .caption = command.caption,
            .page = command.page};
}

std::array<ControlBinding, ControlBindingTable::kRows> BuildDefaultRows() {
    std::array<ControlBinding, ControlBindingTable::kRows> rows;
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = FromSeed(kSeeds[i]);
    return rows;
}

const std::array<ControlBinding, ControlBindingTable::kRows> kDefaultRows = BuildDefaultRows();

template <typename Pred>
int CountRows(const std::array<ControlBinding, ControlBindingTable::kRows>& rows, Pred pred) {
    int n = 0;
    for (const auto& r : rows) n += pred(r) ? 1 : 0;
    return n;
}

}  // namespace

const std::array<ControlBinding, ControlBindingTable::kRows>& ControlBindingTable::DefaultRows() {
    return kDefaultRows;
}

ControlBindingTable::ControlBindingTable(const Host* host) : host_(host), rows_(kDefaultRows) {}

void ControlBindingTable::Report(const std::string& text) const {
    if (host_) host_->Message(text);
}

int ControlBindingTable::CtrlId2TblIndex(int ctrlId) const {
    for (int i = 0; i < kRows; ++i)
        if (rows_[i].ctrlId == ctrlId) return i;
    return -1;
}

int ControlBindingTable::IndexOrReport(int ctrlId, const char* operation) const {
    int i = CtrlId2TblIndex(ctrlId);
    if (i < 0) Report(std::string("Unexpected error occurred in ") + operation + "().");
    return i;
}

int ControlBindingTable::GetDataValue(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "GetDataValue");
    return i < 0 ? -1 : rows_[i].value;
}

int ControlBindingTable::GetCommittedValue(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "GetDataValue");
    return i < 0 ? -1 : rows_[i].committedValue;
}

bool ControlBindingTable::SetDataValue(int ctrlId, int value) {
    int i = IndexOrReport(ctrlId, "SetDataValue");
    if (i < 0) return false;
    rows_[i].value = value;
    rows_[i].known = true;
    return true;
}

void ControlBindingTable::MarkUnknown(int ctrlId) {
    const int i = IndexOrReport(ctrlId, "MarkUnknown");
    if (i >= 0) rows_[i].known = false;
}

bool ControlBindingTable::IsKnown(const ControlBinding& row) {
    return row.known || row.kind == BindingKind::NoReadBack;
}

bool ControlBindingTable::IsKnown(int ctrlId) const {
    const int i = CtrlId2TblIndex(ctrlId);
    return i >= 0 && IsKnown(rows_[i]);
}

std::optional<CmdId> ControlBindingTable::ToCmdId(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "ToCmdId");
    if (i < 0) return std::nullopt;
    return rows_[i].cmdId;
}

int ControlBindingTable::ToCtrlId(CmdId cmdId) const {
    int i = FindByCmdId(cmdId);
    if (i >= 0) return rows_[i].ctrlId;
    Report("Unexpected error occurred in ToCtrlId(): Command id is " +
           std::to_string(CmdNumber(cmdId)));
    return -1;
}

bool ControlBindingTable::GetDataRange(int ctrlId, int& minValue, int& maxValue) const {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    if (i < 0) return false;
    minValue = rows_[i].minValue;
    maxValue = rows_[i].maxValue;
    return true;
}

bool ControlBindingTable::SetDataRange(int ctrlId, int minValue, int maxValue) {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    if (i < 0) return false;
    rows_[i].minValue = minValue;
    rows_[i].maxValue = maxValue;
    return true;
}

bool ControlBindingTable::IsInDataRange(int ctrlId, int value) const {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    if (i < 0) return false;
    return rows_[i].minValue <= value && value <= rows_[i].maxValue;
}

int ControlBindingTable::GetBoundsMode(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    return i < 0 ? -1 : (rows_[i].openBounds ? 1 : 0);
}

bool ControlBindingTable::SetMasterFileCommand(CmdId cmdId, int flag) {
    if (static_cast<unsigned>(flag) > 1) Report("Invalid Parameter in SetMasterFileCommand().");
    int i = FindByCmdId(cmdId);
    if (i < 0) {
        Report("Unexpected error occurred in SetMasterFileCommand().");
        return false;
    }
    rows_[i].masterFile = flag;
    return true;
}

int ControlBindingTable::GetMasterFileCommand(int ctrlId) const {
    int i = CtrlId2TblIndex(ctrlId);
    return i < 0 ? 0 : rows_[i].masterFile;
}

bool ControlBindingTable::IsFactoryParam(int ctrlId) const {
    int i = CtrlId2TblIndex(ctrlId);
    if (i >= 0) return rows_[i].factory;
    char text[160];
    std::snprintf(text, sizeof text,
                  "ERROR: IsFactoryParam(): Control id \"%d: 0x%x\" is not registered in database "
                  "table",
                  ctrlId, static_cast<unsigned>(ctrlId));
    Report(text);
    return false;
}

void ControlBindingTable::CommitDataValues() {
    for (auto& r : rows_) r.committedValue = r.value;
}

// The table's shape never changes, so the counts are the same for every instance; each is
// computed once.
int ControlBindingTable::CountBindings() const {
    static const int n = CountRows(kDefaultRows, [](const ControlBinding&) { return true; });
    return n;
}

int ControlBindingTable::CountOrdinaryBindings() const {
    static const int n =
        CountRows(kDefaultRows, [](const ControlBinding& r) { return !r.factory; });
    return n;
}

int ControlBindingTable::CountReadableBindings() const {
    static const int n = CountRows(
        kDefaultRows, [](const ControlBinding& r) { return r.kind != BindingKind::NoReadBack; });
    return n;
}

int ControlBindingTable::CountReadableOrdinaryBindings() const {
    static const int n = CountRows(kDefaultRows, [](const ControlBinding& r) {
        return r.kind != BindingKind::NoReadBack && !r.factory;
    });
    return n;
}

int ControlBindingTable::FindByCaption(const std::string& caption) const {
    for (int i = 0; i < kRows; ++i)
        if (strcasecmp(rows_[i].caption, caption.c_str()) == 0) return i;
    return -1;
}

int ControlBindingTable::FindByCmdId(CmdId cmdId) const {
    for (int i = 0; i < kRows; ++i)
        if (rows_[i].cmdId == cmdId) return i;
    return -1;
}

}  // namespace cam
