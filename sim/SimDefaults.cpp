#include "sim/SimDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "protocol/ControlBindingTable.h"

namespace cam::sim {

namespace {

// Registers that sit elsewhere on a Mono16K camera: black level mode and level, and the two
// trigger counters, which trade places.
const std::pair<int, uint32_t> kMono16KAddresses[] = {
    {55, 0x0120C054}, {56, 0x0120C050}, {41, 0x01001064}, {43, 0x0100106C}};

// Start values of the registers no control is bound to; the rest start at 0.
const std::pair<int, int32_t> kUnboundValues[] = {
    {kCmdDeviceType, 0},  // Transmitter
    {kCmdScanType, 1},    // Linescan
    {32, 80},             // Exposure Time Min, ticks
    {33, 80000000},       // Exposure Time Max
    {35, 1600},           // Linetime MIN
    {36, 80000000},       // Linetime MAX
};

const int kReadOnly[] = {0, 1, 12, 14, 20, 31, 32, 33, 35, 36, 37, 38, 39, 41, 43, 44, 45, 46, 47};
const int kActions[] = {15, 16, 17, 27, 40, 42, 70, 77, 78, 106, 107, 111, 112};
const std::pair<int, int32_t> kCounterSteps[] = {{39, 1},    {41, 500},  {43, 500}, {44, 1000},
                                                 {45, 1000}, {46, 1000}, {47, 1000}};
// Bound registers that describe the device rather than a user set.
const int kNotInUserSet[] = {kCmdTemperatureSelector,
                             kCmdVoltageSelector,
                             kCmdLutSelector,
                             kCmdLutIndex,
                             kCmdLutValue,
                             kCmdDefaultArea,
                             kCmdBaudRate,
                             120,
                             121,
                             122};

const int32_t kTemperatureTenths[] = {452, 387, 351};  // sensor, FPGA, board
const int32_t kVoltageMillivolts[] = {12000, 3300, 1800, 1200, 1000};

template <typename Range>
bool Contains(const Range& range, int cmdId) {
    return std::find(std::begin(range), std::end(range), cmdId) != std::end(range);
}

const char* DefaultModel(CameraFamily family) {
    switch (family) {
        case CameraFamily::Mono8K:
            return "LQ-4100A-QLK";
        case CameraFamily::Color8K:
            return "LQ-4100TZ-QLK";
        case CameraFamily::Mono16K:
            return "LQ-82000A-QLK";
        default:
            return "";
    }
}

const char* SensorName(CameraFamily family) {
    switch (family) {
        case CameraFamily::Mono8K:
            return "SIM-8K-M";
        case CameraFamily::Color8K:
            return "SIM-8K-C";
        case CameraFamily::Mono16K:
            return "SIM-16K-M";
        default:
            return "SIM";
    }
}

// The version text's decimal digits read as one number, as the tool does.
int32_t VersionNumber(const std::string& text) {
    int64_t number = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') number = std::min<int64_t>(number * 10 + (c - '0'), 1000000000);
    }
    return static_cast<int32_t>(number);
}

void StoreTexts(std::map<uint32_t, int32_t>& regs, const SimConfig& config, const Addresses& a) {
    StoreText(regs, a[kCmdVendor], "CamSim");
    StoreText(regs, a[kCmdModel], config.model);
    StoreText(regs, a[kCmdVersion], config.version);
    StoreText(regs, a[kCmdFirmware], "1.0.2.0");
    StoreText(regs, a[kCmdSerial], "SIM0000001");
    StoreText(regs, a[kCmdUserId], "");
    StoreText(regs, a[kCmdSensor], SensorName(config.family));
    StoreText(regs, a[kCmdFpga], "2.1.0.4");
    StoreText(regs, a[kCmdXml], "1.0.0.1");
}

}  // namespace

Addresses FamilyAddresses(CameraFamily family) {
    Addresses addresses{};
    const auto& texts = CommandTable::DefaultAddressTexts();
    for (int i = 0; i < CommandTable::kCount; ++i) {
        addresses[i] = static_cast<uint32_t>(std::strtoul(texts[i], nullptr, 16));
    }
    if (family == CameraFamily::Mono16K) {
        for (const auto& [cmdId, address] : kMono16KAddresses) addresses[cmdId] = address;
    }
    return addresses;
}

SimConfig CompleteConfig(const SimConfig& config) {
    SimConfig complete = config;
    if (complete.model.empty()) complete.model = DefaultModel(config.family);
    if (complete.version.empty()) complete.version = "1.0.0";
    return complete;
}

std::map<uint32_t, int32_t> DefaultRegisters(const SimConfig& config, const Addresses& a) {
    std::map<uint32_t, int32_t> regs;
    for (uint32_t address : a) regs[address] = 0;
    for (const auto& row : ControlBindingTable::DefaultRows()) regs[a[row.cmdId]] = row.value;
    for (const auto& [cmdId, value] : kUnboundValues) regs[a[cmdId]] = value;
    StoreTexts(regs, config, a);
    regs[a[kCmdTemperature]] = Temperature(regs[a[kCmdTemperatureSelector]]);
    regs[a[kCmdVoltage]] = Voltage(regs[a[kCmdVoltageSelector]]);
    regs[a[kCmdWidthLimit]] = WidthLimit(config.family, regs[a[kCmdBinning]]);
    regs[a[kCmdMeasuredExposure]] = regs[a[kCmdExposure]];
    regs[a[kCmdMeasuredLineRate]] = MeasuredLineRate(config, regs[a[kCmdLinePeriod]]);
    return regs;
}

void StoreText(std::map<uint32_t, int32_t>& regs, uint32_t address, const std::string& text) {
    for (int word = 0; word < kTextRegisters; ++word) {
        uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            size_t pos = static_cast<size_t>(word) * 4 + k;
            uint8_t byte = pos < text.size() ? static_cast<uint8_t>(text[pos]) : 0;
            value = (value << 8) | byte;
        }
        regs[address + 4 * word] = static_cast<int32_t>(value);
    }
}

std::string LoadText(const std::map<uint32_t, int32_t>& regs, uint32_t address) {
    std::string text;
    for (int word = 0; word < kTextRegisters; ++word) {
        auto it = regs.find(address + 4 * word);
        if (it == regs.end()) break;
        auto value = static_cast<uint32_t>(it->second);
        for (int shift = 24; shift >= 0; shift -= 8) {
            char c = static_cast<char>((value >> shift) & 0xFF);
            if (c == '\0') return text;
            text += c;
        }
    }
    return text;
}

bool IsReadOnly(int cmdId) {
    return Contains(kReadOnly, cmdId);
}

bool IsAction(int cmdId) {
    return Contains(kActions, cmdId);
}

int32_t CounterStep(int cmdId) {
    for (const auto& [id, step] : kCounterSteps) {
        if (id == cmdId) return step;
    }
    return 0;
}

bool IsUserSetting(int cmdId) {
    if (Contains(kNotInUserSet, cmdId)) return false;
    const auto& rows = ControlBindingTable::DefaultRows();
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.cmdId == cmdId; });
}

int32_t WidthLimit(CameraFamily family, int32_t binning) {
    int32_t sensorWidth = family == CameraFamily::Mono16K ? 16384 : 8192;
    return binning == 0 ? sensorWidth : sensorWidth / 2;
}

int32_t Temperature(int32_t selector) {
    bool known = selector >= 0 && selector < static_cast<int32_t>(std::size(kTemperatureTenths));
    return 2000 + (known ? kTemperatureTenths[selector] : 250);
}

int32_t Voltage(int32_t selector) {
    bool known = selector >= 0 && selector < static_cast<int32_t>(std::size(kVoltageMillivolts));
    return known ? kVoltageMillivolts[selector] : 0;
}

int32_t MeasuredLineRate(const SimConfig& config, int32_t linePeriodTicks) {
    if (linePeriodTicks <= 0) return 0;
    bool fastClock = config.family == CameraFamily::Mono16K && VersionNumber(config.version) >= 200;
    double tickNs = fastClock ? 10.4166666667 : 12.5;
    return static_cast<int32_t>(std::lround(1e9 / (linePeriodTicks * tickNs)));
}

}  // namespace cam::sim
