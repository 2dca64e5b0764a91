#include "comm/SerialPort.h"

#include <cstdlib>

#include "comm/ShareSocket.h"

namespace cam {

SerialPort::SerialPort(const Host& host, DeviceResolver resolver)
    : host_(host), resolver_(std::move(resolver)) {}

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
    if (name.rfind("COM", 0) == 0 && name.size() > 3) {
        int n = std::atoi(name.c_str() + 3);
        return resolver_ ? resolver_(n) : std::string();
    }
    return name;
}

// The line has closed itself before the operator is told: a window's message box runs the event
// loop, and its receiver tick must not read from a device that belongs to another program.
bool SerialPort::Fail(const std::string& name, const char* step, const std::string& detail) {
    line_ = nullptr;
    std::string text = "Failed to initialize " + name + " port!\nError in " + step + "()";
    if (!detail.empty()) text += "\n" + detail;
    host_.Message(text);
    return false;
}

// A network port always runs 8 data bits, no parity, 1 stop bit, as the COM port is opened.
bool SerialPort::Open(const std::string& name, int baudRate, int dataBits, int stopBits,
                      int softwareFlowControl, int parityCheck) {
    Close();
    devicePath_ = ResolveDevice(name);
    if (devicePath_.empty())
        return Fail(name, "CreateFile", "No serial device is assigned to " + name + ".");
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
    if (!opened) return Fail(name, line_->FailedStep(), line_->Error());
    return true;
}

void SerialPort::Close() {
    net_.Close();
    share_.Close();
    tty_.Close();
    line_ = nullptr;
}

}  // namespace cam
