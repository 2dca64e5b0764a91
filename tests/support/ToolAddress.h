#pragma once
// Where the tool looks for a command's register: its command table, with the addresses of the
// camera's family in force. Tests use it to look at the simulated camera's registers by command.

#include <cstdint>

#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"

namespace cam {
namespace sim {
class SimCamera;
}

namespace test {

uint32_t ToolAddress(CmdId cmdId, CameraFamily family);
// The same for the family of a simulated camera.
uint32_t ToolAddress(const sim::SimCamera& camera, CmdId cmdId);

}  // namespace test
}  // namespace cam
