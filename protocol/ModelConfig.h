#pragma once
// The model-dependent facts below the window: which commands a family reads and the Mono16K
// register addresses.

#include "protocol/CameraFamily.h"

namespace cam {

class CommandTable;
class ControlBindingTable;

// Whether the register of `cmdId` is read for `family`. On Color8K the colour matrix
// coefficients are read only while the CCM Selector is not at "Default" (index 0).
bool IsModelParam(int cmdId, CameraFamily family, int ccmSelectorIndex);
// The same with the selector as the binding table holds it now.
bool IsModelParam(int cmdId, CameraFamily family, const ControlBindingTable& bindings);

// For a Mono16K camera, replaces the four addresses that differ; other families change nothing
// (an earlier substitution stays in force).
void ApplyAddressSubstitution(CommandTable& table, CameraFamily family);

}  // namespace cam
