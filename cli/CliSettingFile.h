#pragma once
// The setting file of camctl's camera, shared by the commands that save, load, verify and dump.

#include <string>

#include "cli/CliCommand.h"
#include "files/SettingFile.h"

namespace cam::cli {

// A setting file bound to the session's camera, with camctl's factory mode.
SettingFile SessionSettingFile(CliContext& ctx);

// Reads back every register `path` sets and prints "0xADDR: file V, camera W" for each that
// differs. kExitOk when none does, kExitCamera otherwise.
int ReportMismatches(SettingFile& file, const std::string& path);

}  // namespace cam::cli
