#pragma once
// The simulated camera's register map and behaviour, without any I/O: it takes one request line
// ("rd 0x%08X" or "wr 0x%08X %u") and produces the reply bytes. SimServer puts it on a wire.
//
// Thread: owned by the SimServer thread once the server runs; the accessors marked "any thread"
// lock internally so tests may look at and change registers while the server runs.

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "protocol/CameraFamily.h"
#include "sim/SimLut.h"

namespace cam::sim {

struct SimConfig {
    CameraFamily family = CameraFamily::Color8K;
    std::string model;    // empty: the family's first model name
    std::string version;  // Device Version text, e.g. "2.0.0"; empty: "1.0.0"
    int lineBaud = 9600;  // the line speed it runs at, as its Baud Rate register says
};

// Parses "mono8k", "color8k" or "mono16k", optionally followed by ":MODEL" and/or "@VERSION".
// Returns false for anything else.
bool ParseSimConfig(const std::string& text, SimConfig& out);

class SimCamera {
  public:
    // How long the camera stays silent after a reset request has been answered.
    static constexpr uint32_t kResetSilenceMs = 1000;

    explicit SimCamera(const SimConfig& config);

    // Handles one request line (without its line end) and returns the complete reply, every line
    // ended by CR LF. `silentForMs` is set when the camera goes quiet after this reply (reset).
    // An empty or blank line gets no reply at all ("").
    std::string HandleRequest(const std::string& line, uint32_t& silentForMs);

    // Register access for tests and tools (any thread). Get and Set reach the stored value
    // directly: no counter advances, no action runs, no dependent register follows. The LUT
    // value register reaches the LUT entry at the current selector and index. Set creates a
    // register that does not exist yet.
    bool Has(uint32_t address) const;
    int32_t Get(uint32_t address) const;
    void Set(uint32_t address, int32_t value);
    // Number of "wr" requests handled so far (any thread).
    int WriteCount() const;
    // A fault: every write to `address` is refused with an error line, as a camera refuses a
    // locked register (any thread). 0 refuses nothing.
    void RefuseWritesTo(uint32_t address);
    // A fault: a value above `ceiling` written to `address` is kept as `ceiling`, and the echo
    // says so, as a camera that clamps instead of refusing (any thread). Address 0: none.
    void ClampWritesTo(uint32_t address, int32_t ceiling);
    // A fault: every read of `address` is refused with an error line, as a camera that lacks
    // the register (any thread). 0 refuses nothing.
    void RefuseReadsOf(uint32_t address);
    // Number of "rd" requests handled so far (any thread).
    int ReadCount() const;

    // Text held in the 16 registers from `address` (up to the first zero byte), and its
    // replacement (cut at 64 bytes, zero-padded). Any thread.
    std::string GetText(uint32_t address) const;
    void SetText(uint32_t address, const std::string& text);

    // LUT entry `index` of the table behind selector value `selector` (any thread); 0 when
    // there is no such entry.
    int32_t LutEntry(int32_t selector, int32_t index) const;
    void SetLutEntry(int32_t selector, int32_t index, int32_t value);

    // Address of the register named `name` (as the register map names it) on this camera; 0
    // when it has none. The 16k camera keeps four registers elsewhere.
    uint32_t AddressOf(const std::string& name) const;

    const SimConfig& config() const { return config_; }

  private:
    using Registers = std::map<uint32_t, int32_t>;
    static constexpr uint32_t kAllDependents = 0;  // UpdateDependents: recompute every one

    // Addresses of the registers with a behaviour of their own, on this camera.
    struct Special {
        uint32_t temperatureSelector, temperature, voltageSelector, voltage;
        uint32_t reset, binning, widthMax, exposure, measuredExposure, linePeriod, measuredLineRate;
        uint32_t triggerDropped, clearTriggerDropped, triggerCount, clearTriggerCount;
        uint32_t lutSelector, lutIndex, lutValue, lutLoad, lutSave;
        uint32_t userSetSelector, userSetLoad, userSetSave, userSetDefault;
    };
    Special FindSpecial() const;

    std::string Reply(uint32_t address, int32_t value) const;
    // `value` becomes the value the camera kept, which its echo names.
    bool Write(uint32_t address, int32_t& value, uint32_t& silentForMs);
    bool Read(uint32_t address, int32_t& value);
    bool LutPosition(int32_t& selector, int32_t& index);
    int32_t LutEntryLocked(int32_t selector, int32_t index) const;
    bool RunAction(uint32_t address, int32_t value, uint32_t& silentForMs);
    bool StoreArea();
    bool LoadArea(int32_t area);
    void Reboot();
    void UpdateDependents(uint32_t address);
    bool Fail(const std::string& text);

    SimConfig config_;
    Special at_;
    mutable std::mutex mutex_;
    Registers regs_;
    std::array<Registers, 4> areas_;  // flash areas: 0 Factory, 1..3 user sets
    SimLut lut_;
    std::string error_;  // text of the last refused request
    uint32_t refusedWrites_ = 0;
    uint32_t clampedWrites_ = 0;
    int32_t clampCeiling_ = 0;
    uint32_t refusedReads_ = 0;
    int writes_ = 0;
    int reads_ = 0;
};

}  // namespace cam::sim
