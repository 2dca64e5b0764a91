/*
 * Gathers the register values a full save would hold and compares such lists by command ID; a
 * register missing on one side counts as a difference, and results follow the order of the lists.
 */
#include "files/SettingValues.h"

#include <algorithm>
#include <functional>
#include <map>

#include "files/SettingFile.h"
#include "protocol/ControlBindingTable.h"

namespace cam {

SettingValues SavedSettingValues(const SettingFile& file, const ControlBindingTable& bindings) {
    SettingValues values;
    for (int i = 0; i < bindings.size(); ++i)
        if (file.PassesSaveFilter(bindings.row(i), SettingFileVariant::AllData))
            values.emplace_back(bindings.row(i).cmdId, bindings.state(i).value);
    return values;
}

std::vector<SettingDifference> CompareSettingValues(const SettingValues& a,
                                                    const SettingValues& b) {
    // The maps serve only for lookup; walking the lists themselves keeps their order in the
    // result.
    const std::map<CmdId, int> inB(b.begin(), b.end());
    const std::map<CmdId, int> inA(a.begin(), a.end());
    std::vector<SettingDifference> differences;
    for (const auto& [cmdId, value] : a) {
        const auto other = inB.find(cmdId);
        if (other == inB.end())
            differences.push_back({cmdId, value, std::nullopt});
        else if (other->second != value)
            differences.push_back({cmdId, value, other->second});
    }
    for (const auto& [cmdId, value] : b)
        if (!inA.count(cmdId)) differences.push_back({cmdId, std::nullopt, value});
    return differences;
}

std::vector<SettingColumns> CompareSettingSides(const std::vector<SettingValues>& sides) {
    std::vector<CmdId> order;
    std::map<CmdId, std::vector<std::optional<int>>> table;
    for (size_t side = 0; side < sides.size(); ++side) {
        for (const auto& [cmdId, value] : sides[side]) {
            // A new row starts with one empty value per side, so a side that lacks the register
            // stays empty; a register repeated within a side keeps its last value.
            auto [row, fresh] = table.try_emplace(cmdId, sides.size());
            if (fresh) order.push_back(cmdId);
            row->second[side] = value;
        }
    }
    std::vector<SettingColumns> differing;
    for (CmdId cmdId : order) {
        const std::vector<std::optional<int>>& values = table[cmdId];
        // Comparing neighbours is enough, since without a differing pair all values are equal. An
        // empty value differs from any number: {5, 5} is dropped, {none, 5} is kept.
        if (std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) != values.end())
            differing.push_back({cmdId, values});
    }
    return differing;
}

}  // namespace cam
