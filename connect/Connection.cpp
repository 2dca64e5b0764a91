/*
 * Turns connection flags into a ConnectionRequest and opens a CameraSession's channel from it.
 * Each entry of the option table pairs a flag with a function that checks the argument and fills
 * the request; it returns an empty string on success, else the text of what the flag takes or
 * needs. Connection::Open then maps a device or installs a Camera Link transport in the session,
 * and only after that opens the channel. For a simulated camera the Connection also owns the
 * simulator behind the port, so it has to outlive the session's use of that port.
 */
#include "connect/Connection.h"

#include <cstdlib>

#include "comm/ShareSocket.h"
#include "config/ToolSettings.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"

namespace cam {

namespace {

// The path is not tested here beyond being non-empty; whether it can be opened shows only in
// Connection::Open. Index 0 matches the COM1 slot that Open maps the device to.
std::string ApplyPort(ConnectionRequest& r, const std::string& arg) {
    ++r.choices;
    r.mode = Transport::ComPort;
    r.portIndex = 0;
    r.devicePath = arg;
    return arg.empty() ? "needs a device path" : "";
}

std::string ApplyCom(ConnectionRequest& r, const std::string& arg) {
    int n = std::atoi(arg.c_str());
    // Comparing the number's text with the argument refuses what atoi lets pass: "3x" and "03"
    // both give 3, but "3" equals neither. A refused argument leaves the request untouched.
    if (n < 1 || n > 16 || std::to_string(n) != arg) return "takes a number from 1 to 16";
    ++r.choices;
    r.mode = Transport::ComPort;
    // COM numbers count from 1 and port indices from 0, so "--com 3" stores 2.
    r.portIndex = n - 1;
    return "";
}

std::string ApplySimulate(ConnectionRequest& r, const std::string& arg) {
    // Parsed only to refuse bad text early. The request keeps the text itself, and
    // Connection::Open parses it again.
    sim::SimConfig config;
    if (!sim::ParseSimConfig(arg, config))
        return "takes mono8k, color8k or mono16k, optionally with :MODEL and @VERSION";
    ++r.choices;
    r.mode = Transport::ComPort;
    r.portIndex = 0;
    r.simulate = arg;
    return "";
}

// --cl2000, --cl2001, --cl11: a Camera Link mode and the port index in its list.
template <Transport Mode>
std::string ApplyCl(ConnectionRequest& r, const std::string& arg) {
    int n = std::atoi(arg.c_str());
    // An argument without digits gives 0 from atoi, so the text comparison is what tells "abc"
    // from a real "0".
    if (n < 0 || std::to_string(n) != arg) return "takes a port index from 0 (see camctl ports)";
    ++r.choices;
    r.mode = Mode;
    r.portIndex = n;
    return "";
}

std::string ApplyBaud(ConnectionRequest& r, const std::string& arg) {
    // Compared as text, so "09600" is refused and the conversion below meets only these three
    // values.
    if (arg != "9600" && arg != "115200" && arg != "460800") return "takes 9600, 115200 or 460800";
    r.baud = std::atoi(arg.c_str());
    return "";
}

std::string ApplyPace(ConnectionRequest& r, const std::string& arg) {
    const int rate = std::atoi(arg.c_str());
    if (rate < 1 || rate > 100000000 || std::to_string(rate) != arg)
        return "takes a positive baud rate";
    r.pace = rate;
    return "";
}

// The share socket to reach the request's device through: with --via-window, or when another
// program holds the device; empty when the device is to be opened directly.
// The device is opened for the check only when a socket for it exists.
std::string SharedPath(const ConnectionRequest& request) {
    // An empty folder gives an empty path, which ends in the same direct-open answer as a path
    // that is no socket.
    const std::string folder = ExistingShareFolder();
    const std::string path = folder.empty() ? folder : ShareSocketPath(folder, request.devicePath);
    if (path.empty() || !IsSocket(path)) return {};
    // With viaWindow set, the in-use check is skipped and the socket is taken even if the device
    // is free.
    return request.viaWindow || DeviceInUse(request.devicePath) ? path : std::string();
}

// Why the COM port of `request` did not open, naming the port as it was given: the device of
// --port (also when it was to be reached through the program that holds it), "COMn (device)"
// for --com.
std::string ComPortFailure(const ConnectionRequest& request, const SerialPort& serial) {
    PortOpenFailure failure = serial.OpenFailure();
    // A failed device other than the requested one means that Open had mapped the share socket
    // instead, so the message names the path the user typed.
    if (!request.devicePath.empty() && failure.device != request.devicePath)
        return "cannot open " + request.devicePath +
               " through the program that holds it: " + failure.reason;
    if (request.devicePath.empty() && request.simulate.empty() && !failure.device.empty())
        failure.device = failure.port + " (" + failure.device + ")";
    return failure.Text();
}

}  // namespace

const std::vector<ConnectionOption>& ConnectionOptions() {
    // Built once, on the first call, and constant afterwards, so the pointers FindConnectionOption
    // hands out stay valid.
    static const std::vector<ConnectionOption> options = {
        {"--port", "PATH",
         "serial device to use, e.g. /dev/ttyUSB0, or a network port:\n"
         "rfc2217://HOST:PORT or socket://HOST:PORT; --port, --com,\n"
         "--simulate and --clNNNN may be repeated, one camera each\n"
         "(--baud and --pace apply to all)",
         ApplyPort},
        {"--com", "N",
         "COM port N (1..16): a pinned \"COMn Device\" setting, else the\n"
         "N-th serial device present",
         ApplyCom},
        {"--simulate", "FAMILY[:MODEL][@VERSION]",
         "built-in simulated camera: mono8k, color8k or mono16k", ApplySimulate},
        {"--cl2000", "N", "Camera Link 2000 library N (see camctl ports)",
         ApplyCl<Transport::CameraLink2000>},
        {"--cl2001", "N", "Camera Link 2001 manufacturer N", ApplyCl<Transport::CameraLink2001>},
        {"--cl11", "N", "Camera Link 1.1 port N", ApplyCl<Transport::CameraLinkV11>},
        {"--baud", "RATE", "line speed: 9600 (default), 115200 or 460800", ApplyBaud},
        {"--pace", "RATE",
         "simulated camera: answer at the pace of a RATE baud line (default: at once)", ApplyPace},
    };
    return options;
}

const ConnectionOption* FindConnectionOption(const std::string& flag) {
    for (const ConnectionOption& option : ConnectionOptions())
        if (flag == option.flag) return &option;
    return nullptr;
}

// Meant for a session already set up by Connection::Open, since it reads the device path from the
// session's serial port. Port index 2 on /dev/ttyUSB0 reads "COM3 (/dev/ttyUSB0)".
std::string PortDescription(const ConnectionRequest& request, CameraSession& session) {
    if (request.mode != Transport::ComPort) return session.channel().GetPortName(request.portIndex);
    const std::string& device = session.serial().DevicePath();
    // A port reached through the program that holds it is named as the user gave it.
    if (!request.devicePath.empty() && IsSocket(device))
        return request.devicePath + " (through the program that holds it)";
    if (!request.devicePath.empty() || !request.simulate.empty()) return device;
    return "COM" + std::to_string(request.portIndex + 1) + " (" + device + ")";
}

Connection::Connection() = default;

Connection::~Connection() {
    if (simulator_) simulator_->Stop();
}

// Sets `why` only when it returns false. A simulated camera takes precedence over a device path,
// and a device path over the mode.
bool Connection::Open(const ConnectionRequest& request, CameraSession& session, std::string& why) {
    if (!request.simulate.empty()) {
        sim::SimConfig config;
        // The result is not checked because ApplySimulate has already accepted this text; a
        // request filled in another way must hold valid text too.
        sim::ParseSimConfig(request.simulate, config);
        config.lineBaud = request.baud;
        simulator_ = std::make_unique<sim::SimServer>(config);
        if (!simulator_->Start()) {
            why = "cannot create a pseudo-terminal for the simulated camera";
            return false;
        }
        simulator_->SetBaud(request.pace);
        // The simulator has to be started first, as its pseudo-terminal's path is what COM1 is
        // mapped to.
        session.MapComPort(1, simulator_->SlavePath());
        session.channel().NameByDevice(0);
    } else if (!request.devicePath.empty()) {
        const std::string shared = SharedPath(request);
        // An explicit wish to go through the window fails here instead of falling back to opening
        // the device directly.
        if (request.viaWindow && shared.empty()) {
            why = request.devicePath + ": no program of this user serves this port";
            return false;
        }
        session.MapComPort(1, shared.empty() ? request.devicePath : shared);
        session.channel().NameByDevice(0);
    } else if (request.mode == Transport::ComPort) {
        std::string pinned = PinnedComDevice(request.portIndex + 1);
        // Without a pin the session's own mapping for this COM number is left as it is.
        if (!pinned.empty()) session.MapComPort(request.portIndex + 1, pinned);
    } else {
        std::unique_ptr<ITransport> transport = MakeClTransport(request.mode, session.host());
        if (!transport) {
            why = "this build has no Camera Link transport";
            return false;
        }
        session.SetTransport(request.mode, std::move(transport));
    }
    if (session.channel().Open(request.mode, request.baud, request.portIndex)) return true;
    if (request.mode == Transport::ComPort) {
        why = ComPortFailure(request, session.serial());
        return false;
    }
    // A load error is preferred because it names the cause; it is empty when the transport is no
    // ClSerialBase, and the general message with the port index is used.
    const std::string loadError = ClLoadError(session.channel().transport(request.mode));
    const std::string name = session.channel().GetPortName(request.portIndex);
    why = !loadError.empty()
              ? loadError
              : "the Camera Link library cannot open its port " +
                    std::to_string(request.portIndex) + (name.empty() ? "" : " (" + name + ")");
    return false;
}

}  // namespace cam
