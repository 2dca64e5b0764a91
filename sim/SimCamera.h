#pragma once
// The simulated camera's register map and behaviour, without any I/O: it takes one request line
// ("rd 0x%08X" or "wr 0x%08X %u") and produces the reply bytes. SimServer puts it on a wire.
//
// Thread: owned by the SimServer thread once the server runs; the accessors marked "any thread"
// lock internally so tests may look at and change registers while the server runs.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "protocol/CameraFamily.h"

namespace cam::sim {

struct SimConfig {
    CameraFamily family = CameraFamily::Color8K;
    std::string model;    // empty: the family's first model name
    std::string version;  // Device Version text, e.g. "2.0.0"; empty: "1.0.0"
};

// Parses "mono8k", "color8k" or "mono16k", optionally followed by ":MODEL" and/or "@VERSION".
// Returns false for anything else.
bool ParseSimSpec(const std::string& spec, SimConfig& out);

class SimCamera {
public:
    explicit SimCamera(const SimConfig& config);

    // Handles one request line (without its line end) and returns the complete reply, every line
    // ended by CR LF. `silentForMs` is set when the camera goes quiet after this reply (reset).
    std::string HandleRequest(const std::string& line, uint32_t& silentForMs);

    // Register access for tests and tools (any thread).
    bool Has(uint32_t address) const;
    int32_t Get(uint32_t address) const;
    void Set(uint32_t address, int32_t value);
    // Number of "wr" requests handled so far (any thread).
    int WriteCount() const;

    const SimConfig& config() const { return config_; }

private:
    std::string Reply(uint32_t address, int32_t value) const;
    bool Write(uint32_t address, int32_t value, uint32_t& silentForMs);

    SimConfig config_;
    mutable std::mutex mutex_;
    std::map<uint32_t, int32_t> regs_;
    int writes_ = 0;
};

}  // namespace cam::sim
