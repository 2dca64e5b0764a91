#pragma once
// The model-dependent facts below the window: which commands a family reads and the Mono16K
// register addresses.

#include "protocol/CameraFamily.h"

namespace cam {

class CommandTable;

// Whether the register of `cmdId` is read for `family`. On Color8K the colour matrix
// coefficients are read only while the CCM Selector (control 1874) is not at "Default" (index 0).
bool IsModelParam(int cmdId, CameraFamily family, int ccmSelectorIndex);

// For a Mono16K camera, replaces the four addresses that differ; other families change nothing
// (an earlier substitution stays in force).
void ApplyAddressSubstitution(CommandTable& table, CameraFamily family);

}  // namespace cam
