#pragma once
// The table of `camctl diff` on several cameras: one column per side (a setting file, then each
// camera), one row per feature whose value is not the same on every side.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "files/SettingValues.h"

namespace cam::cli {

struct DiffSide {
    std::string name;  // the file's path, or the camera's port and serial number
    SettingValues values;
};

// Prints the rows that differ (features named through `names`' tables) as aligned columns, or
// with `json` as one document; kExitOk when every side holds the same, kExitCamera otherwise.
int PrintDiffTable(CliContext& names, const std::vector<DiffSide>& sides, bool json, FILE* out);

}  // namespace cam::cli
