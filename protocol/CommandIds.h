#pragma once
// The tool's register commands by name, and what the tool knows about each: its register address,
// the kind of value it carries, and, for a command bound to a feature control, the control's
// caption, range and page. The numbers are the command IDs of the register map (0 to 123); files
// and camctl's raw access name commands by them, so they never change.
//
// A command is a CmdId, a type of its own, so a control ID or a value cannot stand where a command
// is meant. Code and tests name commands only through cmd:: (cmd::ExposureTime); a number becomes
// a command only through CmdFromNumber, where it comes from outside (a file, a command line).
// A command that nothing in the tool names has no name here; it still has its row and address.

#include <array>
#include <optional>

namespace cam {

enum class CmdId : int {
    // Identity.
    DeviceType = 0,
    ScanType = 1,
    VendorName = 2,
    ModelName = 3,
    DeviceVersion = 4,
    FirmwareVersion = 5,
    SerialNumber = 6,
    UserId = 7,
    SensorId = 8,
    FpgaVersion = 9,
    XmlVersion = 10,
    // Device state.
    DeviceTemperatureSelector = 11,
    DeviceTemperature = 12,
    DeviceVoltageSelector = 13,
    DeviceVoltage = 14,
    RefreshDeviceState = 15,
    LvdsReTraining = 16,
    Reset = 17,
    // Image format.
    BinningHorizontal = 18,
    BinningHorizontalMode = 19,
    WidthLimit = 20,
    OffsetX = 21,
    Width = 22,
    Height = 23,
    PixelFormat = 24,
    ReverseX = 25,
    FieldCount = 26,
    FieldRset = 27,
    TestPattern = 28,
    // Acquisition.
    ExposureMode = 29,
    ExposureTime = 30,
    MeasuredExposureTime = 31,
    ExposureTimeMin = 32,
    ExposureTimeMax = 33,
    InternalLineRate = 34,
    LinetimeMin = 35,
    LinetimeMax = 36,
    MeasuredLineRate = 37,
    MeasuredExtTriggerRate = 38,
    // Counters.
    ExtTriggerDropped = 39,
    ExtTriggerDroppedClear = 40,
    ExtTriggerCount = 41,
    ExtTriggerCountClear = 42,
    InputExtTriggerCount = 43,
    SolCount = 44,
    EolCount = 45,
    AxidgtvalidCount = 46,
    CameratvalidCount = 47,
    // Line trigger.
    LineTriggerMode = 48,
    LineTriggerSource = 49,
    LineTriggerActivation = 50,
    LineTriggerDivider = 51,
    LineTriggerPreDivider = 52,
    LineTriggerMultiplier = 53,
    LineTriggerPostDivider = 54,
    // Black level, gain, gamma, TDI.
    BlackLevelMode = 55,
    BlackLevel = 56,
    DigitalGain = 57,
    DigitalShift = 58,
    GammaEnable = 59,
    Gamma = 60,
    TdiStage = 61,
    TdiMode = 62,
    TdiParameter = 63,
    TdiRowDirection = 64,
    Field1Gain = 65,
    Field2Gain = 66,
    // Flat-field correction.
    FfcEnable = 67,
    FfcSampleFrames = 68,
    FfcUserSetSelector = 69,
    FfcUserSetLoad = 70,
    AwbLink = 71,
    FfcCalAreaStartX = 72,
    FfcCalAreaWidth = 73,
    FfcCalAlgorithm = 74,
    FfcCalTargetMode = 75,
    FfcCalTargetValue = 76,
    FfcCalFpn = 77,
    FfcCalPrnu = 78,
    // Colour skew, spatial correction, white balance.
    CscEnable = 79,
    CscDirection = 80,
    CscLeftSkew = 81,
    CscRightSkew = 82,
    ScEnable = 83,
    ScDirection = 84,
    ScParameter = 85,
    WbCalibMode = 86,
    WbRedGain = 87,
    WbBlueGain = 88,
    WbGreenGain = 89,
    WbCalibAoiStartX = 90,
    WbCalibAoiWidth = 91,
    // 92 has no name in the tool.
    // Colour matrix.
    CcmEnable = 93,
    CcmSelector = 94,
    CcmA11 = 95,
    CcmA12 = 96,
    CcmA13 = 97,
    CcmA21 = 98,
    CcmA22 = 99,
    CcmA23 = 100,
    CcmA31 = 101,
    CcmA32 = 102,
    CcmA33 = 103,
    // LUT.
    LutEnable = 104,
    LutSelector = 105,
    LutLoad = 106,
    LutSave = 107,
    LutIndex = 108,
    LutValue = 109,
    // Flash areas (user sets).
    FlashArea = 110,
    FlashLoad = 111,
    FlashStore = 112,
    UserSetDefaultSelector = 113,
    // Camera Link and serial line.
    ClConfiguration = 114,
    CameraLinkClkFrequency = 115,
    DeviceTapGeometry = 116,
    ClFval = 117,
    ClDval = 118,
    BaudRate = 119,
    DataSize = 120,
    Parity = 121,
    StopBits = 122,
    EenOutput = 123,
};

namespace cmd {
using enum CmdId;
}  // namespace cmd

inline constexpr int kCommandCount = 124;

// The command ID as the register map numbers it.
constexpr int CmdNumber(CmdId id) {
    return static_cast<int>(id);
}

// The command of a number from outside (a file, a command line); nullopt outside 0..123.
constexpr std::optional<CmdId> CmdFromNumber(int number) {
    if (number < 0 || number >= kCommandCount) return std::nullopt;
    return static_cast<CmdId>(number);
}

// The nine colour matrix coefficients in row order, A11 first.
inline constexpr std::array<CmdId, 9> kCcmCoefficientCmds = {cmd::CcmA11, cmd::CcmA12, cmd::CcmA13,
                                                             cmd::CcmA21, cmd::CcmA22, cmd::CcmA23,
                                                             cmd::CcmA31, cmd::CcmA32, cmd::CcmA33};

// What a command's register carries.
enum class CmdKind {
    Unknown,  // nothing in the tool says
    List,     // one of a list of codes (a drop-down list)
    Number,   // a number within a range (an edit with up-down control)
    Reading,  // a value the camera measures or reports; read only
    Action,   // writing it makes the camera act (the value written does not matter)
    Text,     // the first of the registers of a text, four characters each
};

// The feature page a bound command's control sits on, by its page template number.
enum class Page : int {
    None = 0,
    UserA = 111,
    UserB = 112,
    UserC = 113,
    UserD = 114,
    FactoryA = 117,
};

// The values a numeric feature takes, both limits included.
struct ValueRange {
    int minValue;
    int maxValue;
};

struct CommandInfo {
    CmdId id;
    const char* name;         // the enumerator's name; "" for a command the tool does not name
    const char* addressText;  // the default register address: "0x" and eight upper-case digits
    CmdKind kind;
    const char* caption;              // the bound control's caption; "" when unbound
    std::optional<ValueRange> range;  // the bound edit's default limits; none for a list
    Page page;                        // the bound control's page; Page::None when unbound
};

// Every command in ID order.
const std::array<CommandInfo, kCommandCount>& Commands();
const CommandInfo& CommandInfoOf(CmdId id);

}  // namespace cam
