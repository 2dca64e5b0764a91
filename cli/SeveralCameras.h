#pragma once
// camctl on several cameras at once (--port A --port B ...): every camera gets its own line
// and thread, the command runs on each, and the lines each camera printed come out together,
// each started by the camera's port and serial number (with --json: one array, an object per
// camera). A camera that fails does not stop the others; the run exits with the worst status.

#include <memory>
#include <string>
#include <vector>

#include "cli/CameraRun.h"
#include "cli/CliOptions.h"

namespace cam::cli {

class CliCommand;

using CameraRuns = std::vector<std::unique_ptr<CameraRun>>;

// Opens every camera of `options` and reads its model and serial number (`userId`: its user ID
// too), each camera on a thread of its own; returns when all are done.
CameraRuns IdentifyEveryCamera(const CliOptions& options, bool userId = false);

// Runs `command` with `args` on every camera of `options`; returns the exit status.
int RunOnEveryCamera(const CliOptions& options, CliCommand& command,
                     const std::vector<std::string>& args);

}  // namespace cam::cli
