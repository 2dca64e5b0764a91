#pragma once
// The COM-port transport: COMn is resolved to a device path, which is either a serial device
// (TtyPort) or a network port that serves one ("rfc2217://HOST:PORT", "socket://HOST:PORT",
// NetPort). Everything after the open goes to the line that was opened.
//
// Thread: one thread at a time (the host's main thread).

#include <functional>
#include <string>

#include "comm/ITransport.h"
#include "comm/NetPort.h"
#include "comm/ShareLinePort.h"
#include "comm/TtyPort.h"

namespace cam {

// Why the last open of the COM port failed.
struct PortOpenFailure {
    std::string port;    // the name the port was opened by: "COM3", or a device path
    std::string device;  // the device or address it led to; "" when none is assigned
    std::string reason;  // "No such file or directory", "not a serial device (a regular file)"
    std::string fix;     // what lets the user open it; "" when that is not the user's to do

    // "cannot open /dev/ttyUSB9: No such file or directory" (and "; fix: ..."), naming the
    // device, or the port when it led to none.
    std::string Text() const;
};

class SerialPort : public ITransport {
  public:
    // Maps a COM number (1..16) to a device path; "" when there is no such port.
    using DeviceResolver = std::function<std::string(int comNumber)>;

    explicit SerialPort(DeviceResolver resolver);
    ~SerialPort() override;

    // Opens port `name` ("COMn", resolved to a device, or a device path). True on success;
    // otherwise OpenFailure() says why. The port tells nobody itself: the front end words it.
    bool Open(const std::string& name, int baudRate, int dataBits, int stopBits,
              int softwareFlowControl, int parityCheck);

    int GetPortCount() override { return 16; }
    std::string GetPortName(int index) const override;
    bool OpenPort(int index, int baudRate) override;
    void Close() override;
    bool IsOpen() const override { return line_ && line_->IsOpen(); }
    bool Write(const char* bytes, int count) override {
        return line_ && line_->Write(bytes, count);
    }
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override {
        return line_ ? line_->Read(buffer, maximum, timeoutMs) : 0;
    }
    bool HungUp() const override { return line_ && line_->HungUp(); }
    bool DeviceBack() override { return line_ && line_->DeviceBack(); }
    std::string DeviceName() const override { return IsOpen() ? devicePath_ : std::string(); }

    const std::string& DevicePath() const { return devicePath_; }
    // Why the last open failed; its reason is empty when that open succeeded.
    const PortOpenFailure& OpenFailure() const { return failure_; }
    // Set by Open when the adapter still holds replies back by more than 1 ms; "" otherwise.
    const std::string& LatencyWarning() const { return tty_.LatencyWarning(); }
    // The network port behind the COM port, open while the device is a network port.
    const NetPort& net() const { return net_; }

  private:
    std::string ResolveDevice(const std::string& name) const;
    bool Fail(const std::string& name, const std::string& reason, const std::string& fix = {});

    DeviceResolver resolver_;
    std::string devicePath_;
    TtyPort tty_;
    NetPort net_;
    ShareLinePort share_;
    LinePort* line_ = nullptr;  // the one of the two that was opened last
    PortOpenFailure failure_;
};

}  // namespace cam
