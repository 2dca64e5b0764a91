#pragma once
// Finds the serial devices present and gives each COMn a device path: a path pinned in the
// settings ("COMn Device") wins; otherwise COMn is the n-th device present, USB and ACM adapters
// first in natural order, then the built-in ports that have hardware behind them.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cam {

struct SerialDeviceDirs {
    std::string dev = "/dev";
    std::string sysTty = "/sys/class/tty";
};

// Device paths in COM order.
std::vector<std::string> ListSerialDevices(const SerialDeviceDirs& dirs = {});

// Natural order: "ttyUSB2" before "ttyUSB10".
bool NaturalLess(const std::string& a, const std::string& b);

// The device pinned to COMn in the settings, "" when none.
using ComPinLookup = std::function<std::string(int comNumber)>;

// Device path of COM`comNumber` (1..16), or "" when there is none.
std::string ResolveComDevice(int comNumber, const ComPinLookup& pinned,
                             const SerialDeviceDirs& dirs = {});

// COMn with its device, for every n in 1..16 that has one; for the user interface.
std::vector<std::pair<int, std::string>> ListComPorts(const ComPinLookup& pinned,
                                                      const SerialDeviceDirs& dirs = {});

}  // namespace cam
