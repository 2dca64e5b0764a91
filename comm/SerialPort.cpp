/*
 * Opens a port by name and hands all later traffic to one of three line objects: a network port, a
 * share socket or a local terminal. Open closes whatever was open, resolves the name to a device
 * path and picks the line by what that path is. The calls that follow go through line_, which is
 * null after a failed open or a Close, so they then report a closed port.
 */
#include "comm/SerialPort.h"

#include <cstdlib>

#include "comm/ShareSocket.h"

namespace cam {

std::string PortOpenFailure::Text() const {
    return "cannot open " + (device.empty() ? port : device) + ": " + reason +
           (fix.empty() ? "" : "; fix: " + fix);
}

SerialPort::SerialPort(DeviceResolver resolver) : resolver_(std::move(resolver)) {}

SerialPort::~SerialPort() {
    Close();
}

std::string SerialPort::GetPortName(int index) const {
    if (index < 0 || index > 15) return "ERROR";
    return "COM" + std::to_string(index + 1);
}

bool SerialPort::OpenPort(int index, int baudRate) {
    return Open("COM" + std::to_string(index + 1), baudRate, 8, 0, 0, 0);
}

std::string SerialPort::ResolveDevice(const std::string& name) const {
    // "COM3" passes atoi("3") = 3 to the resolver; a bare "COM" has no number and is taken as a
    // device path.
    if (name.rfind("COM", 0) == 0 && name.size() > 3) {
        int n = std::atoi(name.c_str() + 3);
        return resolver_ ? resolver_(n) : std::string();
    }
    return name;
}

bool SerialPort::Fail(const std::string& name, const std::string& reason, const std::string& fix) {
    line_ = nullptr;
    failure_ = {name, devicePath_, reason, fix};
    return false;
}

// A network port always runs 8 data bits, no parity, 1 stop bit, as the COM port is opened.
bool SerialPort::Open(const std::string& name, int baudRate, int dataBits, int stopBits,
                      int softwareFlowControl, int parityCheck) {
    Close();
    failure_ = {};
    devicePath_ = ResolveDevice(name);
    if (devicePath_.empty()) return Fail(name, "no serial device is assigned to it");
    bool opened = false;
    if (IsNetworkPortName(devicePath_)) {
        line_ = &net_;
        opened = net_.Open(devicePath_, baudRate);
    } else if (IsSocket(devicePath_)) {
        line_ = &share_;  // a camera another program holds and serves
        opened = share_.Open(devicePath_);
    } else {
        line_ = &tty_;
        opened =
            tty_.Open(devicePath_, baudRate, dataBits, stopBits, softwareFlowControl, parityCheck);
    }
    // line_ was set before the open so that its error can be read here; Fail then clears it.
    if (!opened) return Fail(name, line_->Error(), line_->Fix());
    return true;
}

void SerialPort::Close() {
    net_.Close();
    share_.Close();
    tty_.Close();
    line_ = nullptr;
}

}  // namespace cam
