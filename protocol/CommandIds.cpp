/*
 * Holds the built-in description of each camera command in one compile-time table and hands it out
 * in two ways: whole, for code that walks the commands, and row by row, for code that already has
 * a command ID. The row's position is the command's number, so a lookup is a plain array index
 * with no search. That works only while rows and IDs run in step, which a check at compile time
 * enforces. The table is constant and has no state that changes, so calls may come in any order.
 */
#include "protocol/CommandIds.h"

namespace cam {

namespace {

// Fills the limits column of rows that carry no default range, and turns into an empty optional
// there. It stands in the rows for lists, readings, texts and actions, but a Number row may have
// it too: FlashArea, DataSize, Parity and StopBits are numbers without limits. Code that reads the
// limits must therefore test that they are present and not infer it from the kind. An absent range
// also differs from a narrow one: Height has ValueRange{1, 1}, which is a range whose lower and
// upper ends are both 1.
constexpr std::nullopt_t kNone = std::nullopt;

// One row per command in ID order: ID, name, default address, kind, and for a bound command its
// control's caption, default limits (edits only) and page.
// clang-format off
constexpr std::array<CommandInfo, kCommandCount> kCommands = {{
    {cmd::DeviceType, "DeviceType", "0x01600000", CmdKind::Reading, "", kNone, Page::None},
    {cmd::ScanType, "ScanType", "0x01600004", CmdKind::Reading, "", kNone, Page::None},
    {cmd::VendorName, "VendorName", "0x00000004", CmdKind::Text, "", kNone, Page::None},
    {cmd::ModelName, "ModelName", "0x00000044", CmdKind::Text, "", kNone, Page::None},
    {cmd::DeviceVersion, "DeviceVersion", "0x000000C4", CmdKind::Text, "", kNone, Page::None},
    {cmd::FirmwareVersion, "FirmwareVersion", "0x01600088", CmdKind::Text, "", kNone, Page::None},
    {cmd::SerialNumber, "SerialNumber", "0x00000144", CmdKind::Text, "", kNone, Page::None},
    {cmd::UserId, "UserId", "0x00000184", CmdKind::Text, "", kNone, Page::None},
    {cmd::SensorId, "SensorId", "0x01600048", CmdKind::Text, "", kNone, Page::None},
    {cmd::FpgaVersion, "FpgaVersion", "0x01600108", CmdKind::Text, "", kNone, Page::None},
    {cmd::XmlVersion, "XmlVersion", "0x01600188", CmdKind::Text, "", kNone, Page::None},
    {cmd::DeviceTemperatureSelector, "DeviceTemperatureSelector", "0x01600324", CmdKind::List, "Device Temperature Selector", kNone, Page::UserD},
    {cmd::DeviceTemperature, "DeviceTemperature", "0x01600328", CmdKind::Reading, "", kNone, Page::None},
    {cmd::DeviceVoltageSelector, "DeviceVoltageSelector", "0x01600334", CmdKind::List, "Device Voltage Selector", kNone, Page::UserD},
    {cmd::DeviceVoltage, "DeviceVoltage", "0x01600338", CmdKind::Reading, "", kNone, Page::None},
    {cmd::RefreshDeviceState, "RefreshDeviceState", "0x01600218", CmdKind::Action, "", kNone, Page::None},
    {cmd::LvdsReTraining, "LvdsReTraining", "0x01600410", CmdKind::Action, "", kNone, Page::None},
    {cmd::Reset, "Reset", "0x01000040", CmdKind::Action, "", kNone, Page::None},
    {cmd::BinningHorizontal, "BinningHorizontal", "0x01302040", CmdKind::List, "Binning Horizontal", kNone, Page::UserA},
    {cmd::BinningHorizontalMode, "BinningHorizontalMode", "0x01302044", CmdKind::List, "Binning Horizontal Mode", kNone, Page::UserA},
    {cmd::WidthLimit, "WidthLimit", "0x01303038", CmdKind::Reading, "", kNone, Page::None},
    {cmd::OffsetX, "OffsetX", "0x01303048", CmdKind::Number, "Offset X", ValueRange{0, 8128}, Page::UserA},
    {cmd::Width, "Width", "0x01303040", CmdKind::Number, "Width", ValueRange{64, 8192}, Page::UserA},
    {cmd::Height, "Height", "0x01303044", CmdKind::Number, "Height", ValueRange{1, 1}, Page::UserA},
    {cmd::PixelFormat, "PixelFormat", "0x01401040", CmdKind::List, "Pixel Format", kNone, Page::UserA},
    {cmd::ReverseX, "ReverseX", "0x01301000", CmdKind::List, "Reverse X", kNone, Page::UserA},
    {cmd::FieldCount, "FieldCount", "0x01208000", CmdKind::List, "Field Count", kNone, Page::UserA},
    {cmd::FieldRset, "FieldRset", "0x01208004", CmdKind::Action, "", kNone, Page::None},
    {cmd::TestPattern, "TestPattern", "0x01100000", CmdKind::List, "Test Pattern", kNone, Page::UserA},
    {cmd::ExposureMode, "ExposureMode", "0x01001080", CmdKind::List, "Exposure Mode", kNone, Page::UserA},
    {cmd::ExposureTime, "ExposureTime", "0x01001010", CmdKind::Number, "Exposure Time", ValueRange{0, 2147483647}, Page::UserA},
    {cmd::MeasuredExposureTime, "MeasuredExposureTime", "0x01001088", CmdKind::Reading, "", kNone, Page::None},
    {cmd::ExposureTimeMin, "ExposureTimeMin", "0x01001014", CmdKind::Reading, "", kNone, Page::None},
    {cmd::ExposureTimeMax, "ExposureTimeMax", "0x01001018", CmdKind::Reading, "", kNone, Page::None},
    {cmd::InternalLineRate, "InternalLineRate", "0x0100101C", CmdKind::Number, "Internal Line Rate", ValueRange{0, 2147483647}, Page::UserA},
    {cmd::LinetimeMin, "LinetimeMin", "0x01001020", CmdKind::Reading, "", kNone, Page::None},
    {cmd::LinetimeMax, "LinetimeMax", "0x01001024", CmdKind::Reading, "", kNone, Page::None},
    {cmd::MeasuredLineRate, "MeasuredLineRate", "0x01001038", CmdKind::Reading, "", kNone, Page::None},
    {cmd::MeasuredExtTriggerRate, "MeasuredExtTriggerRate", "0x01001078", CmdKind::Reading, "", kNone, Page::None},
    {cmd::ExtTriggerDropped, "ExtTriggerDropped", "0x0100107C", CmdKind::Reading, "", kNone, Page::None},
    {cmd::ExtTriggerDroppedClear, "ExtTriggerDroppedClear", "0x01001074", CmdKind::Action, "", kNone, Page::None},
    {cmd::ExtTriggerCount, "ExtTriggerCount", "0x0100106C", CmdKind::Reading, "", kNone, Page::None},
    {cmd::ExtTriggerCountClear, "ExtTriggerCountClear", "0x01001060", CmdKind::Action, "", kNone, Page::None},
    {cmd::InputExtTriggerCount, "InputExtTriggerCount", "0x01001064", CmdKind::Reading, "", kNone, Page::None},
    {cmd::SolCount, "SolCount", "0x01001170", CmdKind::Reading, "", kNone, Page::None},
    {cmd::EolCount, "EolCount", "0x01001174", CmdKind::Reading, "", kNone, Page::None},
    {cmd::AxidgtvalidCount, "AxidgtvalidCount", "0x01206064", CmdKind::Reading, "", kNone, Page::None},
    {cmd::CameratvalidCount, "CameratvalidCount", "0x01501064", CmdKind::Reading, "", kNone, Page::None},
    {cmd::LineTriggerMode, "LineTriggerMode", "0x01001004", CmdKind::List, "Line Trigger Mode", kNone, Page::UserA},
    {cmd::LineTriggerSource, "LineTriggerSource", "0x01006044", CmdKind::List, "Line Trigger Source", kNone, Page::UserA},
    {cmd::LineTriggerActivation, "LineTriggerActivation", "0x01006048", CmdKind::List, "Line Trigger Activation", kNone, Page::UserA},
    {cmd::LineTriggerDivider, "LineTriggerDivider", "0x0100604C", CmdKind::List, "Line Trigger Divider", kNone, Page::UserA},
    {cmd::LineTriggerPreDivider, "LineTriggerPreDivider", "0x0100604C", CmdKind::Number, "Line Trigger Pre Divider", ValueRange{0, 39}, Page::UserA},
    {cmd::LineTriggerMultiplier, "LineTriggerMultiplier", "0x01006060", CmdKind::List, "Line Trigger Multiplier", kNone, Page::UserA},
    {cmd::LineTriggerPostDivider, "LineTriggerPostDivider", "0x01006064", CmdKind::Number, "Line Trigger Post Divider", ValueRange{1, 40}, Page::UserA},
    {cmd::BlackLevelMode, "BlackLevelMode", "0x01209054", CmdKind::List, "Black Level Mode", kNone, Page::UserB},
    {cmd::BlackLevel, "BlackLevel", "0x01209050", CmdKind::Number, "Black Level", ValueRange{-4095, 4095}, Page::UserB},
    {cmd::DigitalGain, "DigitalGain", "0x0120604C", CmdKind::Number, "Digital Gain", ValueRange{25, 4093}, Page::UserB},
    {cmd::DigitalShift, "DigitalShift", "0x01207040", CmdKind::List, "Digital Shift", kNone, Page::UserB},
    {cmd::GammaEnable, "GammaEnable", "0x01203000", CmdKind::List, "Gamma Enable", kNone, Page::UserB},
    {cmd::Gamma, "Gamma", "0x01203C00", CmdKind::Number, "Gamma", ValueRange{10, 700}, Page::UserB},
    {cmd::TdiStage, "TdiStage", "0x01106008", CmdKind::List, "TDI Stage", kNone, Page::UserB},
    {cmd::TdiMode, "TdiMode", "0x0110600C", CmdKind::List, "TDI Mode", kNone, Page::UserB},
    {cmd::TdiParameter, "TdiParameter", "0x01108044", CmdKind::Number, "TDI Parameter", ValueRange{0, 40960}, Page::UserB},
    {cmd::TdiRowDirection, "TdiRowDirection", "0x01108040", CmdKind::List, "TDI Row Direction", kNone, Page::UserB},
    {cmd::Field1Gain, "Field1Gain", "0x01106010", CmdKind::Number, "Field 1 Gain", ValueRange{25, 1024}, Page::UserB},
    {cmd::Field2Gain, "Field2Gain", "0x01209010", CmdKind::Number, "Field 2 Gain", ValueRange{25, 1024}, Page::UserB},
    {cmd::FfcEnable, "FfcEnable", "0x01102000", CmdKind::List, "FFC Enable", kNone, Page::UserB},
    {cmd::FfcSampleFrames, "FfcSampleFrames", "0x01102080", CmdKind::List, "FFC Sample Frames", kNone, Page::UserB},
    {cmd::FfcUserSetSelector, "FfcUserSetSelector", "0x01102D00", CmdKind::List, "FFC User Set Selector", kNone, Page::UserB},
    {cmd::FfcUserSetLoad, "FfcUserSetLoad", "0x01102D04", CmdKind::Action, "", kNone, Page::None},
    {cmd::AwbLink, "AwbLink", "0x01102C18", CmdKind::List, "AWB Link", kNone, Page::UserB},
    {cmd::FfcCalAreaStartX, "FfcCalAreaStartX", "0x01102040", CmdKind::Number, "FFC Cal Area Start X", ValueRange{0, 8192}, Page::UserB},
    {cmd::FfcCalAreaWidth, "FfcCalAreaWidth", "0x01102048", CmdKind::Number, "FFC Cal Area Width", ValueRange{16, 8192}, Page::UserB},
    {cmd::FfcCalAlgorithm, "FfcCalAlgorithm", "0x01102C00", CmdKind::List, "FFC Cal Algorithm", kNone, Page::UserB},
    {cmd::FfcCalTargetMode, "FfcCalTargetMode", "0x01102C04", CmdKind::List, "FFC Cal Target Mode", kNone, Page::UserB},
    {cmd::FfcCalTargetValue, "FfcCalTargetValue", "0x01102C08", CmdKind::Number, "FFC Cal Target Value", ValueRange{0, 4000}, Page::UserB},
    {cmd::FfcCalFpn, "FfcCalFpn", "0x01102084", CmdKind::Action, "", kNone, Page::None},
    {cmd::FfcCalPrnu, "FfcCalPrnu", "0x01102088", CmdKind::Action, "", kNone, Page::None},
    {cmd::CscEnable, "CscEnable", "0x01103000", CmdKind::List, "CSC Enable", kNone, Page::UserC},
    {cmd::CscDirection, "CscDirection", "0x01103040", CmdKind::List, "CSC Direction", kNone, Page::UserC},
    {cmd::CscLeftSkew, "CscLeftSkew", "0x01103044", CmdKind::Number, "CSC Left Skew", ValueRange{0, 1280}, Page::UserC},
    {cmd::CscRightSkew, "CscRightSkew", "0x01103048", CmdKind::Number, "CSC Right Skew", ValueRange{0, 1280}, Page::UserC},
    {cmd::ScEnable, "ScEnable", "0x01104000", CmdKind::List, "SC Enable", kNone, Page::UserC},
    {cmd::ScDirection, "ScDirection", "0x01104040", CmdKind::List, "SC Direction", kNone, Page::UserC},
    {cmd::ScParameter, "ScParameter", "0x01104044", CmdKind::Number, "SC Parameter", ValueRange{0, 12288}, Page::UserC},
    {cmd::WbCalibMode, "WbCalibMode", "0x01201080", CmdKind::List, "WB Calib Mode", kNone, Page::UserC},
    {cmd::WbRedGain, "WbRedGain", "0x01201040", CmdKind::Number, "WB Red Gain", ValueRange{0, 65525}, Page::UserC},
    {cmd::WbBlueGain, "WbBlueGain", "0x01201044", CmdKind::Number, "WB Blue Gain", ValueRange{0, 65525}, Page::UserC},
    {cmd::WbGreenGain, "WbGreenGain", "0x01201098", CmdKind::Number, "WB Green Gain", ValueRange{102, 4096}, Page::UserC},
    {cmd::WbCalibAoiStartX, "WbCalibAoiStartX", "0x01201088", CmdKind::Number, "WB Calib AOI Start X", ValueRange{0, 8192}, Page::UserC},
    {cmd::WbCalibAoiWidth, "WbCalibAoiWidth", "0x01201090", CmdKind::Number, "WB Calib AOI Width", ValueRange{8, 8192}, Page::UserC},
    {CmdId{92}, "", "0x01201C00", CmdKind::Unknown, "", kNone, Page::None},
    {cmd::CcmEnable, "CcmEnable", "0x01202000", CmdKind::List, "CCM Enable", kNone, Page::UserC},
    {cmd::CcmSelector, "CcmSelector", "0x01202C00", CmdKind::List, "CCM Selector", kNone, Page::UserC},
    {cmd::CcmA11, "CcmA11", "0x01202040", CmdKind::Number, "CCM_A11", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA12, "CcmA12", "0x01202044", CmdKind::Number, "CCM_A12", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA13, "CcmA13", "0x01202048", CmdKind::Number, "CCM_A13", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA21, "CcmA21", "0x0120204C", CmdKind::Number, "CCM_A21", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA22, "CcmA22", "0x01202050", CmdKind::Number, "CCM_A22", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA23, "CcmA23", "0x01202054", CmdKind::Number, "CCM_A23", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA31, "CcmA31", "0x01202058", CmdKind::Number, "CCM_A31", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA32, "CcmA32", "0x0120205C", CmdKind::Number, "CCM_A32", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::CcmA33, "CcmA33", "0x01202060", CmdKind::Number, "CCM_A33", ValueRange{-11262, 10750}, Page::UserC},
    {cmd::LutEnable, "LutEnable", "0x01204000", CmdKind::List, "LUT Enable", kNone, Page::UserB},
    {cmd::LutSelector, "LutSelector", "0x01204C00", CmdKind::List, "LUT Selector", kNone, Page::UserB},
    {cmd::LutLoad, "LutLoad", "0x01204C18", CmdKind::Action, "", kNone, Page::None},
    {cmd::LutSave, "LutSave", "0x01204C1C", CmdKind::Action, "", kNone, Page::None},
    {cmd::LutIndex, "LutIndex", "0x01204C08", CmdKind::Number, "LUT Index", ValueRange{0, 4095}, Page::UserB},
    {cmd::LutValue, "LutValue", "0x01204C0C", CmdKind::Number, "LUT Value", ValueRange{0, 4095}, Page::UserB},
    {cmd::FlashArea, "FlashArea", "0x01600310", CmdKind::Number, "", kNone, Page::None},
    {cmd::FlashLoad, "FlashLoad", "0x01600314", CmdKind::Action, "", kNone, Page::None},
    {cmd::FlashStore, "FlashStore", "0x01600318", CmdKind::Action, "", kNone, Page::None},
    {cmd::UserSetDefaultSelector, "UserSetDefaultSelector", "0x01600320", CmdKind::List, "User Set Default Selector", kNone, Page::UserD},
    {cmd::ClConfiguration, "ClConfiguration", "0x01501008", CmdKind::List, "Cl Configuration", kNone, Page::UserA},
    {cmd::CameraLinkClkFrequency, "CameraLinkClkFrequency", "0x01501060", CmdKind::List, "Camera Link Clk Frequency", kNone, Page::UserA},
    {cmd::DeviceTapGeometry, "DeviceTapGeometry", "0x01501010", CmdKind::List, "Device Tap Geometry", kNone, Page::UserA},
    {cmd::ClFval, "ClFval", "0x01501070", CmdKind::List, "Cl FVAL", kNone, Page::UserA},
    {cmd::ClDval, "ClDval", "0x01501074", CmdKind::List, "Cl DVAL", kNone, Page::UserA},
    {cmd::BaudRate, "BaudRate", "0x00010004", CmdKind::List, "Baud Rate", kNone, Page::UserD},
    {cmd::DataSize, "DataSize", "0x01600314", CmdKind::Number, "Data Size", kNone, Page::FactoryA},
    {cmd::Parity, "Parity", "0x01600318", CmdKind::Number, "Parity", kNone, Page::FactoryA},
    {cmd::StopBits, "StopBits", "0x01600320", CmdKind::Number, "Stop Bits", kNone, Page::FactoryA},
    {cmd::EenOutput, "EenOutput", "0x01501110", CmdKind::List, "EEN Output", kNone, Page::UserD},
}};
// clang-format on

constexpr bool InIdOrder() {
    // Compares each row's command number with its index and stops at the first mismatch. With the
    // first rows numbered 0, 1, 2 and 3, exchanging VendorName and ModelName would put number 3 at
    // index 2, and the result would be false. Leaving out ScanType would move VendorName, number
    // 2, up to index 1 and fail in the same way. A repeated ID fails as well, since one number
    // cannot equal two positions.
    for (int i = 0; i < kCommandCount; ++i)
        if (CmdNumber(kCommands[i].id) != i) return false;
    // Reached only when row n holds command n for every n from 0 to kCommandCount - 1. The check
    // covers IDs alone: a wrong address, caption, limit or page in a row with the right ID passes,
    // so those columns need care when a row is edited.
    return true;
}
// Turns a misplaced row into a build error. Without it, an exchanged pair of rows would still
// compile, and CommandInfoOf would quietly return another command's address and limits. To add a
// command at the end, give it the number after the last one, raise kCommandCount by one and append
// its row; a row too many for kCommandCount does not compile either. To insert one in the middle,
// the IDs of all the rows after it have to move up too, because the position and the number must
// stay equal.
static_assert(InIdOrder(), "the command rows are in command ID order");

}  // namespace

// Gives the whole table in ID order, so the index in a loop over it is also the command number. Do
// not treat the address as a unique key when walking it: LineTriggerDivider and
// LineTriggerPreDivider both have 0x0100604C, and FlashLoad and DataSize both have 0x01600314. A
// search by address that stops at the first hit would find LineTriggerDivider and never reach the
// pre divider. The addresses are text, "0x" and eight hex digits, and not numbers, so comparing
// one with a register number takes a conversion first.
const std::array<CommandInfo, kCommandCount>& Commands() {
    // Returned by reference, so nothing is copied. The table lives for the whole run, and callers
    // may keep references or pointers to its rows. Being constexpr, it is filled before any
    // run-time initialization starts, so the constructor of a global object in another source file
    // can already read it.
    return kCommands;
}

// Finds a command's row by using its number as the index, in constant time. The number must lie
// between 0 and kCommandCount - 1: the array's operator[] does not check it, and there is no "not
// found" result. An ID built from a number that comes from outside, such as a file or user input,
// has to be range-checked before the call. The returned row is the built-in default and stays the
// same however often it is asked for.
const CommandInfo& CommandInfoOf(CmdId id) {
    // For CmdId{92} this yields the row at index 92, right after WbCalibAoiWidth at 91. That row
    // has an address, but its name and caption are empty, its kind is Unknown and its page is
    // None. It keeps the numbering unbroken: without it CcmEnable, number 93, would slide to index
    // 92. A valid ID therefore does not promise a name to show, and callers that print or look up
    // names must allow for an empty one.
    return kCommands[CmdNumber(id)];
}

}  // namespace cam
