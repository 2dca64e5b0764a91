#include "protocol/ControlBindingTable.h"

#include <strings.h>

#include <cstdio>

#include "protocol/ControlIds.h"

namespace cam {

namespace {

// Fields left out are 0: no excluded bounds, no limits, no start value, nothing committed.
// clang-format off
const std::array<ControlBinding, ControlBindingTable::kRows> kDefaultRows = {{
    {.ctrlId = ctrl::DeviceTemperatureSelector, .cmdId = 11, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 0, .caption = "Device Temperature Selector", .page = 114},
    {.ctrlId = ctrl::DeviceVoltageSelector, .cmdId = 13, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 0, .caption = "Device Voltage Selector", .page = 114},
    {.ctrlId = ctrl::BinningHorizontal, .cmdId = 18, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Binning Horizontal", .page = 111},
    {.ctrlId = ctrl::BinningHorizontalMode, .cmdId = 19, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Binning Horizontal Mode", .page = 111},
    {.ctrlId = ctrl::OffsetX, .cmdId = 21, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 8128,
     .masterFile = 1, .caption = "Offset X", .page = 111},
    {.ctrlId = ctrl::Width, .cmdId = 22, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 64, .maxValue = 8192, .value = 8192,
     .masterFile = 1, .caption = "Width", .page = 111},
    {.ctrlId = ctrl::Height, .cmdId = 23, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 1, .maxValue = 1, .value = 1,
     .masterFile = 0, .caption = "Height", .page = 111},
    {.ctrlId = ctrl::PixelFormat, .cmdId = 24, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Pixel Format", .page = 111},
    {.ctrlId = ctrl::ReverseX, .cmdId = 25, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Reverse X", .page = 111},
    {.ctrlId = ctrl::FieldCount, .cmdId = 26, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Field Count", .page = 111},
    {.ctrlId = ctrl::TestPattern, .cmdId = 28, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Test Pattern", .page = 111},
    {.ctrlId = ctrl::ExposureMode, .cmdId = 29, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Exposure Mode", .page = 111},
    {.ctrlId = ctrl::ExposureTime, .cmdId = 30, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 2147483647, .value = 4000,
     .masterFile = 1, .caption = "Exposure Time", .page = 111},
    {.ctrlId = ctrl::InternalLineRate, .cmdId = 34, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 2147483647, .value = 8000,
     .masterFile = 1, .caption = "Internal Line Rate", .page = 111},
    {.ctrlId = ctrl::LineTriggerMode, .cmdId = 48, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Line Trigger Mode", .page = 111},
    {.ctrlId = ctrl::LineTriggerSource, .cmdId = 49, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Line Trigger Source", .page = 111},
    {.ctrlId = ctrl::LineTriggerActivation, .cmdId = 50, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Line Trigger Activation", .page = 111},
    {.ctrlId = ctrl::LineTriggerDivider, .cmdId = 51, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Line Trigger Divider", .page = 111},
    {.ctrlId = ctrl::LineTriggerPreDivider, .cmdId = 52, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 39,
     .masterFile = 1, .caption = "Line Trigger Pre Divider", .page = 111},
    {.ctrlId = ctrl::LineTriggerMultiplier, .cmdId = 53, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Line Trigger Multiplier", .page = 111},
    {.ctrlId = ctrl::LineTriggerPostDivider, .cmdId = 54, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 1, .maxValue = 40, .value = 1,
     .masterFile = 1, .caption = "Line Trigger Post Divider", .page = 111},
    {.ctrlId = ctrl::BlackLevelMode, .cmdId = 55, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Black Level Mode", .page = 112},
    {.ctrlId = ctrl::BlackLevel, .cmdId = 56, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -4095, .maxValue = 4095,
     .masterFile = 1, .caption = "Black Level", .page = 112},
    {.ctrlId = ctrl::DigitalGain, .cmdId = 57, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 25, .maxValue = 4093, .value = 256,
     .masterFile = 1, .caption = "Digital Gain", .page = 112},
    {.ctrlId = ctrl::DigitalShift, .cmdId = 58, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Digital Shift", .page = 112},
    {.ctrlId = ctrl::GammaEnable, .cmdId = 59, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Gamma Enable", .page = 112},
    {.ctrlId = ctrl::Gamma, .cmdId = 60, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 10, .maxValue = 700, .value = 100,
     .masterFile = 1, .caption = "Gamma", .page = 112},
    {.ctrlId = ctrl::TdiStage, .cmdId = 61, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "TDI Stage", .page = 112},
    {.ctrlId = ctrl::TdiMode, .cmdId = 62, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "TDI Mode", .page = 112},
    {.ctrlId = ctrl::TdiParameter, .cmdId = 63, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 40960,
     .masterFile = 1, .caption = "TDI Parameter", .page = 112},
    {.ctrlId = ctrl::TdiRowDirection, .cmdId = 64, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "TDI Row Direction", .page = 112},
    {.ctrlId = ctrl::Field1Gain, .cmdId = 65, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 25, .maxValue = 1024, .value = 256,
     .masterFile = 1, .caption = "Field 1 Gain", .page = 112},
    {.ctrlId = ctrl::Field2Gain, .cmdId = 66, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 25, .maxValue = 1024, .value = 256,
     .masterFile = 1, .caption = "Field 2 Gain", .page = 112},
    {.ctrlId = ctrl::FfcEnable, .cmdId = 67, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "FFC Enable", .page = 112},
    {.ctrlId = ctrl::FfcSampleFrames, .cmdId = 68, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "FFC Sample Frames", .page = 112},
    {.ctrlId = ctrl::FfcUserSetSelector, .cmdId = 69, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "FFC User Set Selector", .page = 112},
    {.ctrlId = ctrl::AwbLink, .cmdId = 71, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "AWB Link", .page = 112},
    {.ctrlId = ctrl::FfcCalAreaStartX, .cmdId = 72, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 8192,
     .masterFile = 1, .caption = "FFC Cal Area Start X", .page = 112},
    {.ctrlId = ctrl::FfcCalAreaWidth, .cmdId = 73, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 16, .maxValue = 8192, .value = 8192,
     .masterFile = 1, .caption = "FFC Cal Area Width", .page = 112},
    {.ctrlId = ctrl::FfcCalAlgorithm, .cmdId = 74, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "FFC Cal Algorithm", .page = 112},
    {.ctrlId = ctrl::FfcCalTargetMode, .cmdId = 75, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "FFC Cal Target Mode", .page = 112},
    {.ctrlId = ctrl::FfcCalTargetValue, .cmdId = 76, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 4000, .value = 3200,
     .masterFile = 1, .caption = "FFC Cal Target Value", .page = 112},
    {.ctrlId = ctrl::CscEnable, .cmdId = 79, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "CSC Enable", .page = 113},
    {.ctrlId = ctrl::CscDirection, .cmdId = 80, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "CSC Direction", .page = 113},
    {.ctrlId = ctrl::CscLeftSkew, .cmdId = 81, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 1280,
     .masterFile = 1, .caption = "CSC Left Skew", .page = 113},
    {.ctrlId = ctrl::CscRightSkew, .cmdId = 82, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 1280,
     .masterFile = 1, .caption = "CSC Right Skew", .page = 113},
    {.ctrlId = ctrl::ScEnable, .cmdId = 83, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "SC Enable", .page = 113},
    {.ctrlId = ctrl::ScDirection, .cmdId = 84, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "SC Direction", .page = 113},
    {.ctrlId = ctrl::ScParameter, .cmdId = 85, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 12288, .value = 4096,
     .masterFile = 1, .caption = "SC Parameter", .page = 113},
    {.ctrlId = ctrl::WbCalibMode, .cmdId = 86, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "WB Calib Mode", .page = 113},
    {.ctrlId = ctrl::WbRedGain, .cmdId = 87, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 65525, .value = 1024,
     .masterFile = 1, .caption = "WB Red Gain", .page = 113},
    {.ctrlId = ctrl::WbBlueGain, .cmdId = 88, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 65525, .value = 1024,
     .masterFile = 1, .caption = "WB Blue Gain", .page = 113},
    {.ctrlId = ctrl::WbGreenGain, .cmdId = 89, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 102, .maxValue = 4096, .value = 1024,
     .masterFile = 1, .caption = "WB Green Gain", .page = 113},
    {.ctrlId = ctrl::WbCalibAoiStartX, .cmdId = 90, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 8192,
     .masterFile = 1, .caption = "WB Calib AOI Start X", .page = 113},
    {.ctrlId = ctrl::WbCalibAoiWidth, .cmdId = 91, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = 8, .maxValue = 8192, .value = 8192,
     .masterFile = 1, .caption = "WB Calib AOI Width", .page = 113},
    {.ctrlId = ctrl::CcmEnable, .cmdId = 93, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "CCM Enable", .page = 113},
    {.ctrlId = ctrl::CcmSelector, .cmdId = 94, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "CCM Selector", .page = 113},
    {.ctrlId = ctrl::CcmA11, .cmdId = 95, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750, .value = 1024,
     .masterFile = 1, .caption = "CCM_A11", .page = 113},
    {.ctrlId = ctrl::CcmA12, .cmdId = 96, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750,
     .masterFile = 1, .caption = "CCM_A12", .page = 113},
    {.ctrlId = ctrl::CcmA13, .cmdId = 97, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750,
     .masterFile = 1, .caption = "CCM_A13", .page = 113},
    {.ctrlId = ctrl::CcmA21, .cmdId = 98, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750,
     .masterFile = 1, .caption = "CCM_A21", .page = 113},
    {.ctrlId = ctrl::CcmA22, .cmdId = 99, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750, .value = 1024,
     .masterFile = 1, .caption = "CCM_A22", .page = 113},
    {.ctrlId = ctrl::CcmA23, .cmdId = 100, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750,
     .masterFile = 1, .caption = "CCM_A23", .page = 113},
    {.ctrlId = ctrl::CcmA31, .cmdId = 101, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750,
     .masterFile = 1, .caption = "CCM_A31", .page = 113},
    {.ctrlId = ctrl::CcmA32, .cmdId = 102, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750,
     .masterFile = 1, .caption = "CCM_A32", .page = 113},
    {.ctrlId = ctrl::CcmA33, .cmdId = 103, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .minValue = -11262, .maxValue = 10750, .value = 1024,
     .masterFile = 1, .caption = "CCM_A33", .page = 113},
    {.ctrlId = ctrl::LutEnable, .cmdId = 104, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "LUT Enable", .page = 112},
    {.ctrlId = ctrl::LutSelector, .cmdId = 105, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "LUT Selector", .page = 112},
    {.ctrlId = ctrl::LutIndex, .cmdId = 108, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 4095,
     .masterFile = 0, .caption = "LUT Index", .page = 112},
    {.ctrlId = ctrl::LutValue, .cmdId = 109, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .maxValue = 4095,
     .masterFile = 0, .caption = "LUT Value", .page = 112},
    {.ctrlId = ctrl::UserSetDefaultSelector, .cmdId = 113, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "User Set Default Selector", .page = 114},
    {.ctrlId = ctrl::ClConfiguration, .cmdId = 114, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Cl Configuration", .page = 111},
    {.ctrlId = ctrl::CameraLinkClkFrequency, .cmdId = 115, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Camera Link Clk Frequency", .page = 111},
    {.ctrlId = ctrl::DeviceTapGeometry, .cmdId = 116, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Device Tap Geometry", .page = 111},
    {.ctrlId = ctrl::ClFval, .cmdId = 117, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Cl FVAL", .page = 111},
    {.ctrlId = ctrl::ClDval, .cmdId = 118, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Cl DVAL", .page = 111},
    {.ctrlId = ctrl::BaudRate, .cmdId = 119, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "Baud Rate", .page = 114},
    {.ctrlId = ctrl::DataSize, .cmdId = 120, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .masterFile = 0, .caption = "Data Size", .page = 117},
    {.ctrlId = ctrl::Parity, .cmdId = 121, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .masterFile = 0, .caption = "Parity", .page = 117},
    {.ctrlId = ctrl::StopBits, .cmdId = 122, .kind = BindingKind::EditSpin,
     .factoryFlag = 1, .masterFile = 0, .caption = "Stop Bits", .page = 117},
    {.ctrlId = ctrl::EenOutput, .cmdId = 123, .kind = BindingKind::Combo,
     .factoryFlag = 1, .masterFile = 1, .caption = "EEN Output", .page = 114},
}};
// clang-format on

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

int ControlBindingTable::ToCmdId(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "ToCmdId");
    return i < 0 ? -1 : rows_[i].cmdId;
}

int ControlBindingTable::ToCtrlId(int cmdId) const {
    int i = FindByCmdId(cmdId);
    if (i >= 0) return rows_[i].ctrlId;
    Report("Unexpected error occurred in ToCtrlId(): Command id is " + std::to_string(cmdId));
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
    return i < 0 ? -1 : rows_[i].boundsMode;
}

bool ControlBindingTable::SetMasterFileCommand(int cmdId, int flag) {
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
    if (i >= 0) return rows_[i].factoryFlag == 2;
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
        CountRows(kDefaultRows, [](const ControlBinding& r) { return r.factoryFlag == 1; });
    return n;
}

int ControlBindingTable::CountReadableBindings() const {
    static const int n = CountRows(
        kDefaultRows, [](const ControlBinding& r) { return r.kind != BindingKind::NoReadBack; });
    return n;
}

int ControlBindingTable::CountReadableOrdinaryBindings() const {
    static const int n = CountRows(kDefaultRows, [](const ControlBinding& r) {
        return r.kind != BindingKind::NoReadBack && r.factoryFlag == 1;
    });
    return n;
}

int ControlBindingTable::FindByCaption(const std::string& caption) const {
    for (int i = 0; i < kRows; ++i)
        if (strcasecmp(rows_[i].caption, caption.c_str()) == 0) return i;
    return -1;
}

int ControlBindingTable::FindByCmdId(int cmdId) const {
    for (int i = 0; i < kRows; ++i)
        if (rows_[i].cmdId == cmdId) return i;
    return -1;
}

}  // namespace cam
