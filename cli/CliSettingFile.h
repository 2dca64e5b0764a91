#pragma once
// The setting file of camctl's camera, shared by the commands that save, load, verify and dump,
// and the lines camctl prints from a setting file's report.

#include <string>

#include "cli/CliCommand.h"
#include "files/SettingFile.h"

namespace cam::cli {

// A setting file bound to the session's camera, with camctl's factory mode.
SettingFile SessionSettingFile(CliContext& ctx);

// Prints why a load, verify or read of a setting file failed (`report.fault`) in one line and
// returns the exit code.
int FileFailure(CliContext& ctx, const SettingFileReport& report);

// Names the lines of a load or verify that belong to another camera family, when any, then
// prints the note of every line passed over, prefixed with `prefix`.
void ReportPassedOver(CliContext& ctx, const SettingFileReport& report,
                      const std::string& prefix = {});

// kExitOk when some of the file's setting lines apply to this camera or were passed over for a
// reason of their own; otherwise prints why none applies and returns kExitFile.
int CheckApplied(CliContext& ctx, const SettingFileReport& report);

// Reads every setting of the camera into the session's table, as the full refresh does, and
// stops at the first read that fails. kExitOk when all were read; otherwise prints one line
// that names the feature and register, with `consequence` ("nothing saved"), and returns the
// exit code.
int ReadEverySetting(CliContext& ctx, const std::string& consequence);

// Reads back every register `path` sets and prints "0xADDR: file V, camera W" for each that
// differs, then how many were compared (and passed over). kExitOk when none differs and no line
// was passed over, kExitCamera otherwise. A register the camera gave no value for is no
// difference: one line names it instead, and the result is kExitCamera.
int ReportMismatches(CliContext& ctx, SettingFile& file, const std::string& path);

}  // namespace cam::cli
