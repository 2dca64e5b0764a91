#pragma once
// camctl ports --probe: the camera on every port of every mode, asked in parallel: its model,
// serial number and user ID, or why no camera answered there.

#include "cli/CliCommand.h"

namespace cam::cli {

// Probes every COM port and every Camera Link port at the request's baud rate and prints one
// line per port (with --json one array); kExitOk.
int ProbeEveryPort(CliContext& ctx);

}  // namespace cam::cli
