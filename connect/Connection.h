#pragma once
// The connection options of camctl (and the keywords of the Python module's Camera) and the
// opening of the line they describe. Options are a table, so a new way to reach a camera is one
// more row.

#include <memory>
#include <string>
#include <vector>

#include "comm/Host.h"
#include "comm/ITransport.h"
#include "comm/Transport.h"

namespace cam {
class CameraSession;
namespace sim {
class SimServer;
}
}  // namespace cam

namespace cam {

struct ConnectionRequest {
    Transport mode = Transport::ComPort;
    int portIndex = 0;       // COMn - 1, or the Camera Link port index
    std::string devicePath;  // --port: a serial device given directly
    std::string simulate;    // --simulate: configuration of the built-in camera
    int baud = 9600;
    int pace = 0;     // --pace: the simulated camera answers at this line's pace; 0 at once
    int choices = 0;  // how many options chose a connection
    // --via-window: reach devicePath through the program that holds it and serves it on its
    // share socket. Without it that is done only when the device is in use.
    bool viaWindow = false;
};

struct ConnectionOption {
    const char* flag;
    const char* argument;
    const char* help;
    // Fills the request; returns an error text, or "" when the argument is fine.
    std::string (*apply)(ConnectionRequest& request, const std::string& argument);
};

const std::vector<ConnectionOption>& ConnectionOptions();

// The transport of a Camera Link `mode`, or null when this build has none.
std::unique_ptr<ITransport> MakeClTransport(Transport mode, const Host& host);
// Why the library of a Camera Link transport could not be used; "" when it could.
std::string ClLoadError(ITransport* transport);

// Where the line of an opened `request` goes, for messages: the device ("/dev/ttyUSB0"), or the
// Camera Link port's name.
std::string PortDescription(const ConnectionRequest& request, CameraSession& session);

// The option of `flag` ("--com"), or null.
const ConnectionOption* FindConnectionOption(const std::string& flag);

// Opens what `request` describes in `session`: starts the built-in camera when asked, maps the
// device to its COM port for this run, installs Camera Link transports.
class Connection {
  public:
    Connection();
    ~Connection();
    // True when the line is open. Otherwise `why` says what went wrong in one line, naming the
    // port as it was given ("cannot open /dev/ttyUSB9: No such file or directory"); a Camera
    // Link transport may have shown its own reason through the session's host before, which
    // then says more than `why`.
    bool Open(const ConnectionRequest& request, CameraSession& session, std::string& why);
    sim::SimServer* simulator() { return simulator_.get(); }

  private:
    std::unique_ptr<sim::SimServer> simulator_;
};

}  // namespace cam
