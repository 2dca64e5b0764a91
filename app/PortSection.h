#pragma once
// Where a window started on a port of its own keeps its settings: a section of the settings file
// named after the device the port leads to, so that windows on several cameras side by side keep
// their places and ports apart, and a window finds its own again on the next start whichever
// name of the device it is given.

#include <string>

#include "comm/SerialDevices.h"

namespace cam {

// "Port " and the device's stable name: its /dev/serial/by-id name when it has one (that name
// follows the adapter when it is plugged in elsewhere), else the device node the path leads to,
// links followed ("ttyUSB0", "pts_3"), else the path as given (a device that is not plugged in,
// a network address). Characters a settings section cannot hold become '_'. "" for no port.
std::string PortSection(const std::string& port, const SerialDeviceDirs& dirs = {});

}  // namespace cam
