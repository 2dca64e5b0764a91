#pragma once
// The COM-port transport on a POSIX serial device. Bytes are read on the thread that asks for
// them: Read waits in poll() on the device until a byte arrives or its deadline passes, then
// takes everything the driver holds into a 1024-byte ring and hands it out from there, so a line
// read byte by byte costs one system call per burst, not per byte. The reply of an exchange thus
// reaches the caller without a hand-over from another thread. When the device goes away
// (POLLHUP, POLLERR, EIO, ENXIO, ENODEV or end of file) the port reports the hang-up, so that
// waits end at once instead of running out their time-outs. A COM port whose device is a network
// port ("rfc2217://HOST:PORT", "socket://HOST:PORT") hands everything to a NetPort.
//
// Thread: one thread at a time (the host's main thread).

#include <functional>
#include <string>

#include "comm/ByteRing.h"
#include "comm/DeviceIdentity.h"
#include "comm/Host.h"
#include "comm/ITransport.h"
#include "comm/LowLatency.h"
#include "comm/NetPort.h"

namespace cam {

class SerialPort : public ITransport {
  public:
    // Maps a COM number (1..16) to a device path; "" when there is no such port.
    using DeviceResolver = std::function<std::string(int comNumber)>;

    SerialPort(const Host& host, DeviceResolver resolver);
    ~SerialPort() override;

    // Opens port `name` ("COMn", resolved to a device, or a device path). True on success.
    bool Open(const std::string& name, int baudRate, int dataBits, int stopBits,
              int softwareFlowControl, int parityCheck);

    int GetPortCount() override { return 16; }
    std::string GetPortName(int index) const override;
    bool OpenPort(int index, int baudRate) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0 || net_.IsOpen(); }
    bool Write(const char* bytes, int count) override;
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;
    bool HungUp() const override { return net_.IsOpen() ? net_.HungUp() : hungUp_; }
    bool DeviceBack() override;
    std::string DeviceName() const override { return IsOpen() ? devicePath_ : std::string(); }

    const std::string& DevicePath() const { return devicePath_; }
    // Set by Open when the adapter still holds replies back by more than 1 ms; "" otherwise.
    const std::string& LatencyWarning() const { return latencyWarning_; }
    // The network port behind the COM port, open while the device is a network port.
    const NetPort& net() const { return net_; }

  private:
    std::string ResolveDevice(const std::string& name) const;
    bool OpenNetwork(const std::string& name, int baudRate);
    bool Fail(const std::string& name, const char* step, const std::string& detail = {});
    bool ConfigureLine(int baudRate, int dataBits, int stopBits, int softwareFlowControl,
                       int parityCheck);
    void Fill(uint32_t timeoutMs);
    void TakeAvailable();
    void CloseDevice();

    const Host& host_;
    DeviceResolver resolver_;
    std::string devicePath_;
    std::string latencyWarning_;
    LowLatency lowLatency_;
    int fd_ = -1;
    bool exclusive_ = false;  // this port set TIOCEXCL and clears it again before closing
    ByteRing ring_;
    bool hungUp_ = false;
    DeviceIdentity openedDevice_;
    bool deviceWasMissing_ = false;
    NetPort net_;
};

}  // namespace cam
