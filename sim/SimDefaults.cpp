/*
 * Builds the register contents of a simulated camera at switch-on and computes the values that
 * follow from other registers. DefaultRegisters walks the register map, gives each register of the
 * family its start value, writes the identity texts over the blank ones and then derives the
 * dependent values, so each step needs the one before it. It takes model and version as they stand
 * in the config; CompleteConfig has to run first if empty ones are to get defaults.
 */
#include "sim/SimDefaults.h"

#include <algorithm>
#include <cmath>

#include "sim/SimRegisterMap.h"

namespace cam::sim {

namespace {

const int32_t kTemperatureTenths[] = {452, 387, 351};  // sensor, FPGA, board
const int32_t kVoltageMillivolts[] = {12000, 3300, 1800, 1200, 1000};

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
    // "2.0.0" gives 200. The cap of 1000000000 is applied after each digit, so a long text neither
    // overflows the 64-bit sum nor the 32-bit result.
    int64_t number = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') number = std::min<int64_t>(number * 10 + (c - '0'), 1000000000);
    }
    return static_cast<int32_t>(number);
}

void StoreTexts(Registers& regs, const SimConfig& config) {
    const CameraFamily family = config.family;
    // Names must match the map exactly: SimAddressOf answers 0 for an unknown one, and the text
    // would land at address 0.
    const auto text = [&](const char* name, const std::string& value) {
        StoreText(regs, SimAddressOf(name, family), value);
    };
    text("Device Vendor Name", "CamSim");
    text("Device Model Name", config.model);
    text("Device Version", config.version);
    text("Device Firmware Version", "1.0.2.0");
    text("Device Serial Number", "SIM0000001");
    text("Device User ID", "");
    text("Sensor ID", SensorName(family));
    text("FPGA Version", "2.1.0.4");
    text("XML Version", "1.0.0.1");
}

// True if this very row serves its address for the family. Pointers are compared, so `reg` must be
// the map's own element and not a copy of it.
bool Exists(const SimRegister& reg, CameraFamily family) {
    return FindSimRegister(reg.address, family) == &reg;
}

}  // namespace

SimConfig CompleteConfig(const SimConfig& config) {
    SimConfig complete = config;
    if (complete.model.empty()) complete.model = DefaultModel(config.family);
    if (complete.version.empty()) complete.version = "1.0.0";
    return complete;
}

int32_t BaudCode(int baud) {
    switch (baud) {
        case 9600:
            return 1;
        case 115200:
            return 16;
        case 460800:
            return 64;
        default:
            return 0;
    }
}

Registers DefaultRegisters(const SimConfig& config) {
    const CameraFamily family = config.family;
    Registers regs;
    for (const SimRegister& reg : SimRegisterMap()) {
        if (!Exists(reg, family)) continue;
        if (reg.kind == RegKind::Text || reg.kind == RegKind::EditableText) {
            // Creates all 16 registers of the text, so one that StoreTexts does not fill still
            // reads as empty.
            StoreText(regs, reg.address, "");
        } else {
            regs[reg.address] = reg.start;
        }
    }
    // Has to follow the loop, which would blank the texts again.
    StoreTexts(regs, config);
    const auto at = [&](const char* name) -> int32_t& { return regs[SimAddressOf(name, family)]; };
    // A speed without a code leaves the start value 1, which stands for 9600.
    if (const int32_t code = BaudCode(config.lineBaud); code != 0) at("Baud Rate") = code;
    // The selector starts at 1 (FPGA), which gives 2387. The sources read from here on were all
    // filled by the loop.
    at("Device Temperature") = Temperature(at("Device Temperature Selector"));
    at("Device Voltage") = Voltage(at("Device Voltage Selector"));
    at("Width Max") = WidthLimit(family, at("Binning Horizontal"));
    at("Measured Exposure Time") = at("Exposure Time");
    at("Measured Line Rate") = MeasuredLineRate(config, at("Internal Line Rate"));
    return regs;
}

void StoreText(Registers& regs, uint32_t address, const std::string& text) {
    for (int word = 0; word < kTextRegisters; ++word) {
        uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            size_t pos = static_cast<size_t>(word) * 4 + k;
            // The cast to an unsigned byte keeps a character from 0x80 up from spreading its sign
            // over the bytes before it. "CamS" becomes 0x43616D53.
            uint8_t byte = pos < text.size() ? static_cast<uint8_t>(text[pos]) : 0;
            value = (value << 8) | byte;
        }
        regs[address + 4 * word] = static_cast<int32_t>(value);
    }
}

// Reverses StoreText. The text ends at the first zero byte, at a register that is absent, or after
// 64 bytes, since a text of full length has no zero behind it.
std::string LoadText(const Registers& regs, uint32_t address) {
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

// Binning code 2 ("2 * 1") halves the sensor's width; every other code leaves it whole.
int32_t WidthLimit(CameraFamily family, int32_t binning) {
    int32_t sensorWidth = family == CameraFamily::Mono16K ? 16384 : 8192;
    return binning == 2 ? sensorWidth / 2 : sensorWidth;
}

int32_t Temperature(int32_t selector) {
    bool known = selector >= 0 && selector < static_cast<int32_t>(std::size(kTemperatureTenths));
    // Selector 0 gives 2452, or 45.2 degrees; an unknown selector gives 2250.
    return 2000 + (known ? kTemperatureTenths[selector] : 250);
}

int32_t Voltage(int32_t selector) {
    bool known = selector >= 0 && selector < static_cast<int32_t>(std::size(kVoltageMillivolts));
    return known ? kVoltageMillivolts[selector] : 0;
}

int32_t MeasuredLineRate(const SimConfig& config, int32_t linePeriodTicks) {
    // Keeps a zero period out of the division below.
    if (linePeriodTicks <= 0) return 0;
    bool fastClock = config.family == CameraFamily::Mono16K && VersionNumber(config.version) >= 200;
    double tickNs = fastClock ? 10.4166666667 : 12.5;
    // 8000 ticks of 12.5 ns last 100 microseconds, so the rate is 10000 Hz; with the fast clock
    // the same period gives 12000 Hz.
    return static_cast<int32_t>(std::lround(1e9 / (linePeriodTicks * tickNs)));
}

}  // namespace cam::sim
