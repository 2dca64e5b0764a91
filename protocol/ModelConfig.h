#pragma once
// The model-dependent facts below the window: which commands a family reads and the Mono16K
// register addresses.

#include <cstdint>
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

// Whether the feature of `row` takes no negative value on any family: its register's 32 bits
// then stand for an unsigned number (3000000000, not -1294967296).
bool IsUnsignedFeature(const BindingRow& row);
// The number the 32 bits `bits` of the register of `cmdId` stand for: signed where a feature that
// takes negative values lives there, unsigned for every other register.
int64_t FeatureNumber(CmdId cmdId, int32_t bits);

// For a Mono16K camera, replaces the four addresses that differ; other families change nothing
// (an earlier substitution stays in force).
void ApplyAddressSubstitution(CommandTable& table, CameraFamily family);

}  // namespace cam
