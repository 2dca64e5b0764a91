#pragma once
// The model-dependent facts below the window: which commands a family reads and the Mono16K
// register addresses.

#include <optional>

#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"

namespace cam {

class CommandTable;
class ControlBindingTable;
struct BindingRow;

// Whether the register of `cmdId` is read for `family`. On Color8K the colour matrix
// coefficients are read only while the CCM Selector is not at "Default" (index 0).
bool IsModelParam(CmdId cmdId, CameraFamily family, int ccmSelectorIndex);
// The same with the selector as the binding table holds it now.
bool IsModelParam(CmdId cmdId, CameraFamily family, const ControlBindingTable& bindings);

// Pixels across the family's sensor line: 16384 on Mono16K, 8192 on the 8k families.
int FamilyLineWidth(CameraFamily family);

// The range of an edit row on `family`: the row's own limits, except that the width, the
// horizontal offset and the calibration area follow the family's line width. nullopt for a
// list (its values are the camera's to judge).
std::optional<ValueRange> FamilyRange(const BindingRow& row, CameraFamily family);

// For a Mono16K camera, replaces the four addresses that differ; other families change nothing
// (an earlier substitution stays in force).
void ApplyAddressSubstitution(CommandTable& table, CameraFamily family);

}  // namespace cam
