#pragma once
// Features named by people: a caption ("Exposure Time") or a command ID, and suggestions for a
// mistyped one (the known names nearest to it by edit distance, letter case ignored). camctl and
// the Python module share them.

#include <optional>
#include <string>
#include <vector>

#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"

namespace cam {

class ControlBindingTable;
struct BindingRow;

// Number of single-character insertions, deletions and substitutions that turn `a` into `b`,
// letter case ignored.
size_t EditDistance(const std::string& a, const std::string& b);

// At most `count` of `names`, nearest to `text` first, word by word (a word's beginning counts as
// the word, so "expo time" is nearest to "Exposure Time"). Ties keep the order of `names`.
std::vector<std::string> ClosestNames(const std::string& text,
                                      const std::vector<std::string>& names, size_t count);

// The command a feature name stands for, and its binding row (none for an unbound command).
struct FeatureRef {
    CmdId cmdId = cmd::DeviceType;
    std::optional<int> row;
};

// A caption first, then a command ID (0 to 123) as a number text. False when it is neither.
bool FindFeature(const ControlBindingTable& bindings, const std::string& text, FeatureRef& out);

// "no feature "Expo Time" (give a caption or a command ID 0 to 123); the closest captions are
// "Exposure Time", ...".
std::string UnknownFeatureText(const ControlBindingTable& bindings, const std::string& text);

// Why `value` cannot go into the edit row `row` on a `family` camera ("\"Width\" takes 16 to
// 8192 on a Color8K camera"); "" when it can or when the row is a list.
std::string OutOfRangeText(const BindingRow& row, CameraFamily family, int value);

}  // namespace cam
