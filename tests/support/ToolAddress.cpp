/*
 * Looks up a command's register address in a freshly built command table, with the Mono16K
 * addresses applied first for that family.
 */
#include "support/ToolAddress.h"

#include "protocol/CommandTable.h"
#include "sim/SimCamera.h"

namespace cam::test {

uint32_t ToolAddress(CmdId cmdId, CameraFamily family) {
    CommandTable table;
    if (family == CameraFamily::Mono16K) ApplyMono16KAddresses(table);
    return table.GetCmdAddress(cmdId);
}

uint32_t ToolAddress(const sim::SimCamera& camera, CmdId cmdId) {
    return ToolAddress(cmdId, camera.config().family);
}

}  // namespace cam::test
