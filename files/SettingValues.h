#pragma once
// A camera's settings as register values by command ID: what a setting file of all data would
// hold, and the comparison of two such sides (the camera and a file, two files, two cameras).
// camctl's dump and diff and the Python module share them.

#include <optional>
#include <utility>
#include <vector>

#include "protocol/CommandIds.h"

namespace cam {

class ControlBindingTable;
class SettingFile;

// Register values by command ID, in the side's order.
using SettingValues = std::vector<std::pair<CmdId, int>>;

// The rows of `bindings` a setting file of all data holds, with the values the table holds now
// (read them first), in table order.
SettingValues SavedSettingValues(const SettingFile& file, const ControlBindingTable& bindings);

// One feature of a comparison; a value is missing on the side that lacks the register.
struct SettingDifference {
    CmdId cmdId;
    std::optional<int> a;
    std::optional<int> b;
};

// Every feature whose value differs or that only one side has: A's order first, then the
// features only B has.
std::vector<SettingDifference> CompareSettingValues(const SettingValues& a, const SettingValues& b);

// One feature across several sides (a file and cameras); a value is missing on a side that lacks
// the register.
struct SettingColumns {
    CmdId cmdId;
    std::vector<std::optional<int>> values;  // one per side
    bool operator==(const SettingColumns&) const = default;
};

// Every feature whose value is not the same on all `sides`, in the order the features first
// appear.
std::vector<SettingColumns> CompareSettingSides(const std::vector<SettingValues>& sides);

}  // namespace cam
