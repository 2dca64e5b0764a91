#pragma once
// The fixed part of the feature bindings: the command each feature control is bound to, the kind
// of its control, its limits, the value it starts with and whether setting files carry it. The
// rows are built once from the command table and never change while the tool runs; every
// ControlBindingTable shares them and keeps only its own values. Look-ups walk the rows in order,
// take the first match and report nothing.

#include <array>
#include <optional>
#include <string_view>

#include "protocol/CommandIds.h"

namespace cam {

// The control a row binds: a combo box, an edit with spin, or either of them when its value is
// written but never read back.
enum class BindingKind : int { Combo = 4, EditSpin = 6, NoReadBack = 7 };

struct BindingRow {
    int ctrlId;
    CmdId cmdId;
    BindingKind kind;
    bool openBounds = false;     // min and max themselves are excluded
    bool factory = false;        // a factory parameter: read and saved in factory mode only
    bool inSettingFiles = true;  // saved to and loaded from setting files
    int minValue = 0;
    int maxValue = 0;
    int startValue = 0;  // the value a table holds before anything is read
    const char* caption;
    Page page;
};

inline constexpr int kBindingRows = 81;

// Every row, in the order reads, saves and pages walk them.
const std::array<BindingRow, kBindingRows>& BindingRows();

// Row index of the control, of the command, or of the caption (letter case ignored); nullopt
// when no row has it.
std::optional<int> BindingOfCtrl(int ctrlId);
std::optional<int> BindingOfCmd(CmdId cmdId);
std::optional<int> BindingOfCaption(std::string_view caption);

}  // namespace cam
