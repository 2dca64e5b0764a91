#pragma once
// The faults a simulated camera can be started with (camsim --fault MODE), so scripts can be
// tried against a camera that misbehaves: silent, no "=" in its answer, a bad prompt, answers in
// pieces, a line too long for the tool's buffer, garbage, a hang-up after some requests, a
// register whose writes or reads are refused or whose writes are clamped, one request answered
// late or not at all, a LUT entry outside the range a camera should report.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimServer.h"

namespace cam::sim {

struct FaultOptions {
    Fault fault = Fault::None;              // how every request is answered
    int hangUpAfter = -1;                   // requests answered before the line drops; -1 never
    uint32_t refuseWrites = 0;              // register whose writes are refused; 0 none
    std::vector<LateAnswer> lateAnswers{};  // requests answered late or never
    int silentAfter = -1;                   // requests answered before the camera stops; -1 never
    uint32_t clampWrites = 0;               // register that keeps at most clampCeiling; 0 none
    int32_t clampCeiling = 0;
    uint32_t refuseReads = 0;  // register whose reads are refused; 0 none
    int lutEntry = -1;         // entry of every LUT table set to lutValue; -1 none
    int32_t lutValue = 0;      // which may lie outside the entries' 0..4095
};

// The modes, one per line, for --help.
extern const char kFaultModes[];

// Takes one MODE into `options`. Returns "" when it is one of kFaultModes, else why not.
std::string ParseFaultMode(const std::string& mode, FaultOptions& options);
// Switches the faults on in a server (before or after Start).
void ApplyFaults(SimServer& server, const FaultOptions& options);

}  // namespace cam::sim
