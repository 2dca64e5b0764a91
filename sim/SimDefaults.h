#pragma once
// What a simulated camera holds when it is switched on: register addresses per family, the
// start value of every register, the identity texts, and the values that follow other registers
// (width limit, temperature, voltage, measured values).

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "protocol/CommandTable.h"
#include "sim/SimCamera.h"

namespace cam::sim {

// Command IDs the camera gives a behaviour of its own.
enum SimCmd : int {
    kCmdDeviceType = 0,
    kCmdScanType = 1,
    kCmdVendor = 2,
    kCmdModel = 3,
    kCmdVersion = 4,
    kCmdFirmware = 5,
    kCmdSerial = 6,
    kCmdUserId = 7,
    kCmdSensor = 8,
    kCmdFpga = 9,
    kCmdXml = 10,
    kCmdTemperatureSelector = 11,
    kCmdTemperature = 12,
    kCmdVoltageSelector = 13,
    kCmdVoltage = 14,
    kCmdReset = 17,
    kCmdBinning = 18,
    kCmdWidthLimit = 20,
    kCmdExposure = 30,
    kCmdMeasuredExposure = 31,
    kCmdLinePeriod = 34,
    kCmdMeasuredLineRate = 37,
    kCmdTriggerDropped = 39,
    kCmdClearTriggerDropped = 40,
    kCmdTriggerCount = 41,
    kCmdClearTriggerCount = 42,
    kCmdLutSelector = 105,
    kCmdLutLoad = 106,
    kCmdLutSave = 107,
    kCmdLutIndex = 108,
    kCmdLutValue = 109,
    kCmdFlashArea = 110,
    kCmdFlashLoad = 111,
    kCmdFlashStore = 112,
    kCmdDefaultArea = 113,
    kCmdBaudRate = 119,
};

constexpr int kTextRegisters = 16;  // 64 bytes, four per register
constexpr int kFlashAreas = 4;      // 0 Factory, 1..3 User 1..3

using Addresses = std::array<uint32_t, CommandTable::kCount>;

// Register address of every command on a camera of `family`.
Addresses FamilyAddresses(CameraFamily family);
// The config with an empty model or version replaced by the family's defaults.
SimConfig CompleteConfig(const SimConfig& config);
// Every register at switch-on: texts, codes, start values, dependent values.
std::map<uint32_t, int32_t> DefaultRegisters(const SimConfig& config, const Addresses& addresses);

// Writes `text` into the 16 registers from `address`: four bytes per register, the first in the
// most significant byte, cut at 64 bytes, the rest zero.
void StoreText(std::map<uint32_t, int32_t>& regs, uint32_t address, const std::string& text);
std::string LoadText(const std::map<uint32_t, int32_t>& regs, uint32_t address);

// Kinds of register behaviour, by command ID.
bool IsReadOnly(int cmdId);
bool IsAction(int cmdId);
// How far a counter advances on each read; 0 for commands that are no counter.
int32_t CounterStep(int cmdId);
// Whether the command's register belongs to a user set in flash.
bool IsUserSetting(int cmdId);

// Dependent values.
int32_t WidthLimit(CameraFamily family, int32_t binning);
int32_t Temperature(int32_t selector);  // 2000 + tenths of a degree Celsius
int32_t Voltage(int32_t selector);      // millivolts
int32_t MeasuredLineRate(const SimConfig& config, int32_t linePeriodTicks);  // hertz

}  // namespace cam::sim
