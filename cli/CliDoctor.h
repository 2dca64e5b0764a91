#pragma once
// The checks of `camctl doctor`, which `camctl report` puts in its archive too: for the port the
// connection options name (or every serial port found) the system checks, then the camera.

#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "diag/DoctorCheck.h"

namespace cam::cli {

struct DoctorRun {
    std::vector<diag::DoctorCheck> checks;
    bool cameraAnswered = false;
    // The port the camera answered on, when one did and it is a device or a network port.
    std::string answeredPort;
};

// `port` overrides the connection options' port ("" keeps them).
DoctorRun RunDoctor(CliContext& ctx, const std::string& port);

}  // namespace cam::cli
