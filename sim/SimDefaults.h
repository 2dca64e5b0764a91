#pragma once
// What a simulated camera holds when it is switched on: the start value of every register of its
// family, the identity texts, and the values that follow other registers (width limit,
// temperature, voltage, measured values).

#include <cstdint>
#include <map>
#include <string>

#include "sim/SimCamera.h"

namespace cam::sim {

constexpr int kFlashAreas = 4;  // 0 Factory, 1..3 User 1..3

using Registers = std::map<uint32_t, int32_t>;

// The config with an empty model or version replaced by the family's defaults.
SimConfig CompleteConfig(const SimConfig& config);
// Every register at switch-on: texts, codes, start values, dependent values.
Registers DefaultRegisters(const SimConfig& config);
// The Baud Rate register's code of a line speed (1 for 9600, 16 for 115200, 64 for 460800);
// 0 for a speed the camera has no code for.
int32_t BaudCode(int baud);

// Writes `text` into the 16 registers from `address`: four bytes per register, the first in the
// most significant byte, cut at 64 bytes, the rest zero.
void StoreText(Registers& regs, uint32_t address, const std::string& text);
std::string LoadText(const Registers& regs, uint32_t address);

// Dependent values.
int32_t WidthLimit(CameraFamily family, int32_t binning);
int32_t Temperature(int32_t selector);  // 2000 + tenths of a degree Celsius
int32_t Voltage(int32_t selector);      // millivolts
int32_t MeasuredLineRate(const SimConfig& config, int32_t linePeriodTicks);  // hertz

}  // namespace cam::sim
