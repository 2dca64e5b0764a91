// camtool.ports(): the ports of every communication mode, as camctl ports lists them, each with
// the Camera keyword and value that open it.

#include "python/PyPorts.h"

#include <memory>

#include "comm/LowLatency.h"
#include "comm/SerialDeviceInfo.h"
#include "comm/SerialDevices.h"
#include "config/ToolSettings.h"
#include "connect/Connection.h"

namespace cam::py {

namespace pyb = pybind11;

namespace {

struct ClKeyword {
    Transport mode;
    const char* keyword;
};

// The order of the rows is the order in which Camera Link ports are listed, after the serial ones.
const ClKeyword kClKeywords[] = {
    {Transport::CameraLink2000, "cl2000"},
    {Transport::CameraLink2001, "cl2001"},
    {Transport::CameraLinkV11, "cl11"},
};

// Sets all six keys, the last three empty, so a script can read any of them from a Camera Link row
// too, where nothing fills them in later.
pyb::dict Port(const char* keyword, int index, const std::string& name) {
    pyb::dict port;
    port["keyword"] = keyword;
    port["index"] = index;
    port["name"] = name;
    port["by_id"] = "";
    port["description"] = "";
    port["latency_warning"] = "";
    return port;
}

}  // namespace

pyb::list Ports() {
    pyb::list ports;
    for (const auto& [n, device] : ListComPorts(PinnedComDevice)) {
        const SerialDeviceInfo info = DescribeSerialDevice(device);
        pyb::dict port = Port("com", n, device);
        port["by_id"] = info.byIdPath;
        port["description"] = info.Summary();
        port["latency_warning"] = LatencyWarning(device);
        ports.append(port);
    }
    const Host silent;
    for (const ClKeyword& row : kClKeywords) {
        std::unique_ptr<ITransport> transport = MakeClTransport(row.mode, silent);
        // A mode without a transport counts as having no ports, so it adds no rows and the other
        // modes are still listed.
        const int count = transport ? transport->GetPortCount() : 0;
        // The index starts again at 0 for each mode, so only keyword and index together name a
        // port.
        for (int i = 0; i < count; ++i)
            ports.append(Port(row.keyword, i, transport->GetPortName(i)));
    }
    return ports;
}

}  // namespace cam::py
