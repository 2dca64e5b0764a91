/*
 * Chooses what `doctor` has to look at and gathers the findings in one DoctorRun, in the order
 * they were made. A simulated camera or Camera Link port is opened through Connection on the
 * context's session, while serial and network ports get their system checks first and a camera
 * check only if those allow it. Problems become entries in the list, not an exit status. The
 * context's `request` is dereferenced unchecked, so callers must have set it.
 */
#include "cli/CliDoctor.h"

#include "cli/CliHost.h"
#include "comm/ClLibraryCheck.h"
#include "comm/NetAddress.h"
#include "comm/SerialDevices.h"
#include "config/ToolSettings.h"
#include "connect/Connection.h"
#include "diag/CameraChecks.h"
#include "diag/SerialChecks.h"
#include "protocol/CameraSession.h"

namespace cam::cli {

namespace {

using diag::DoctorCheck;

// The devices to check: the one given, the COM port chosen, or every serial port present.
std::vector<std::string> PortsToCheck(const ConnectionRequest& request, const std::string& port) {
    // The first source that names a port wins, and only when none does are the ports listed.
    if (!port.empty()) return {port};
    if (!request.devicePath.empty()) return {request.devicePath};
    if (request.choices > 0) {
        // `portIndex` counts from 0 and COM names from 1, so index 2 is COM3. If no device
        // resolves, the name itself is returned and the checks still have a port to report on.
        const std::string device = ResolveComDevice(request.portIndex + 1, PinnedComDevice);
        return {device.empty() ? "COM" + std::to_string(request.portIndex + 1) : device};
    }
    std::vector<std::string> devices;
    for (const auto& [n, device] : ListComPorts(PinnedComDevice)) devices.push_back(device);
    return devices;
}

void CheckOnePort(const std::string& port, int baud, DoctorRun& run) {
    const diag::SystemView view = diag::SystemView::ThisMachine();
    std::vector<DoctorCheck> checks = diag::CheckPort(view, port);
    // Worked out before the camera check is appended, since back() must still be the last system
    // check here. A network port needs its first and last checks to pass, any other port just the
    // first.
    const bool reachable =
        !checks.empty() && checks.front().ok && (!IsNetworkPortName(port) || checks.back().ok);
    if (reachable) checks.push_back(diag::CheckCameraOnPort(port, baud));
    for (const DoctorCheck& check : checks) run.checks.push_back(check);
    // Here back() is the camera check. With several ports, the first that answers is kept, though
    // the later ones are still checked.
    if (reachable && checks.back().ok && !run.cameraAnswered) {
        run.cameraAnswered = true;
        run.answeredPort = port;
    }
}

// A simulated camera or a Camera Link port: opened as the other commands open them.
void CheckOpenedLine(CliContext& ctx, DoctorRun& run) {
    const ConnectionRequest& request = *ctx.request;
    const std::string name = !request.simulate.empty()
                                 ? "simulated " + request.simulate
                                 : "Camera Link port " + std::to_string(request.portIndex);
    // The libraries are listed before the open is tried, so their state is in the result even when
    // the open fails and the function returns early.
    for (const ClLibraryCheck& lib :
         CheckClLibraries(request.mode, ClSearchPath::FromEnvironment()))
        run.checks.push_back(lib.Usable() ? DoctorCheck::Ok(name, "library", lib.path)
                                          : DoctorCheck::Problem(name, "library",
                                                                 lib.path + ": " + lib.Problem(),
                                                                 "install the grabber maker's "
                                                                 "complete serial library"));
    Connection connection;
    std::string why;
    if (!connection.Open(request, ctx.session, why)) {
        run.checks.push_back(DoctorCheck::Problem(name, "camera",
                                                  why.empty() ? "the port cannot be opened" : why,
                                                  "see the reason above"));
        return;
    }
    run.checks.push_back(diag::CheckCamera(ctx.session, name));
    run.cameraAnswered = run.checks.back().ok;
    // The session belongs to the context and outlives this function, so the line opened for the
    // check is closed here.
    ctx.session.channel().Close();
}

}  // namespace

DoctorRun RunDoctor(CliContext& ctx, const std::string& port) {
    DoctorRun run;
    const ConnectionRequest& request = *ctx.request;
    // An explicit `port` skips this branch, even when the options ask for a simulated camera or
    // Camera Link.
    if (port.empty() && (!request.simulate.empty() || request.mode != Transport::ComPort)) {
        CheckOpenedLine(ctx, run);
        return run;
    }
    const std::vector<std::string> ports = PortsToCheck(request, port);
    // With no ports the loop below adds nothing, so this entry keeps the result from being an
    // empty list that shows no problem.
    if (ports.empty())
        run.checks.push_back(DoctorCheck::Problem("-", "device", "no serial device found",
                                                  "plug the adapter in, or give --port"));
    for (const std::string& p : ports) CheckOnePort(p, request.baud, run);
    return run;
}

}  // namespace cam::cli
