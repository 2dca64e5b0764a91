#pragma once
// The setting file of camctl's camera, shared by the commands that save, load, verify and dump.

#include <string>

#include "cli/CliCommand.h"
#include "files/SettingFile.h"

namespace cam::cli {

// A setting file bound to the session's camera, with camctl's factory mode.
SettingFile SessionSettingFile(CliContext& ctx);

// The exit code of a load or verify of `path` that returned failure; the reason has been shown,
// except for a cancel, which this prints.
int FileFailure(CliContext& ctx, const SettingFile& file);

// Names the lines of the last load or verify that belong to another camera family, when any.
void ReportOtherFamily(CliContext& ctx, const SettingFile& file, const std::string& path);

// kExitOk when some of the file's setting lines apply to this camera; otherwise prints why not
// and returns kExitFile.
int CheckApplied(CliContext& ctx, const SettingFile& file, const std::string& path);

// Reads every setting of the camera into the session's table, as the full refresh does, and
// stops at the first read that fails. kExitOk when all were read; otherwise prints one line
// that names the feature and register, with `consequence` ("nothing saved"), and returns the
// exit code.
int ReadEverySetting(CliContext& ctx, const std::string& consequence);

// Reads back every register `path` sets and prints "0xADDR: file V, camera W" for each that
// differs, then how many were compared. kExitOk when none differs, kExitCamera otherwise. A
// register the camera gave no value for is no difference: one line names it instead, and the
// result is kExitCamera.
int ReportMismatches(CliContext& ctx, SettingFile& file, const std::string& path);

}  // namespace cam::cli
