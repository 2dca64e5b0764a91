#pragma once
// The doctor's checks of a serial device: it exists, the user may open it, no other program holds
// it, the udev rule is installed, ModemManager leaves it alone, and the FTDI latency timer is low.
// Every system path is read below SystemView::root.
//
// Thread: any.

#include <string>
#include <vector>

#include "diag/DoctorCheck.h"
#include "diag/SystemView.h"

namespace cam::diag {

// The file name of the tool's udev rule, and the folders udev reads rules from.
inline constexpr const char* kUdevRuleName = "60-camtool-serial.rules";
const std::vector<std::string>& UdevRuleFolders();

DoctorCheck CheckDeviceExists(const SystemView& view, const std::string& device);
DoctorCheck CheckDeviceAccess(const SystemView& view, const std::string& device);
DoctorCheck CheckDeviceHolders(const SystemView& view, const std::string& device);
DoctorCheck CheckUdevRule(const SystemView& view, const std::string& device);
DoctorCheck CheckModemManager(const SystemView& view, const std::string& device);
DoctorCheck CheckLatencyTimer(const SystemView& view, const std::string& device);

// All of the above in that order; only the udev rule is checked for a device that is missing.
std::vector<DoctorCheck> CheckSerialDevice(const SystemView& view, const std::string& device);

// The system checks of any port: CheckNetworkPort for rfc2217:// and socket:// names,
// CheckSerialDevice for a device.
std::vector<DoctorCheck> CheckPort(const SystemView& view, const std::string& port);

}  // namespace cam::diag
