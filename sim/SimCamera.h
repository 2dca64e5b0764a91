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
#include "protocol/CommandTable.h"
#include "sim/SimLut.h"

namespace cam::sim {

struct SimConfig {
    CameraFamily family = CameraFamily::Color8K;
    std::string model;    // empty: the family's first model name
    std::string version;  // Device Version text, e.g. "2.0.0"; empty: "1.0.0"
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

    // Register address of `cmdId` on this camera (Mono16K cameras have four of their own).
    uint32_t AddressOf(int cmdId) const { return addresses_[cmdId]; }

    const SimConfig& config() const { return config_; }

  private:
    using Registers = std::map<uint32_t, int32_t>;
    static constexpr int kAllDependents = -2;  // UpdateDependents: recompute every one

    std::string Reply(uint32_t address, int32_t value) const;
    bool Write(uint32_t address, int32_t value, uint32_t& silentForMs);
    bool Read(uint32_t address, int32_t& value);
    bool LutPosition(int32_t& selector, int32_t& index);
    int32_t LutEntryLocked(int32_t selector, int32_t index) const;
    bool RunAction(int cmdId, int32_t value, uint32_t& silentForMs);
    bool StoreArea();
    bool LoadArea(int32_t area);
    void Reboot();
    void UpdateDependents(int cmdId);
    int CmdOf(uint32_t address) const;
    bool Fail(const std::string& text);

    SimConfig config_;
    std::array<uint32_t, CommandTable::kCount> addresses_{};
    std::map<uint32_t, int> cmdOf_;  // first command naming each register
    mutable std::mutex mutex_;
    Registers regs_;
    std::array<Registers, 4> areas_;  // flash areas: 0 Factory, 1..3 user sets
    SimLut lut_;
    std::string error_;  // text of the last refused request
    int writes_ = 0;
    int reads_ = 0;
};

}  // namespace cam::sim
