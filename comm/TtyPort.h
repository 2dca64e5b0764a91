#pragma once
// A POSIX serial device, opened exclusively. Bytes are read on the thread that asks for them:
// Read waits in poll() on the device until a byte arrives or its deadline passes, then takes
// everything the driver holds into a 1024-byte ring and hands it out from there, so a line read
// byte by byte costs one system call per burst, not per byte. When the device goes away
// (POLLHUP, POLLERR, EIO, ENXIO, ENODEV or end of file) the port reports the hang-up, so that
// waits end at once instead of running out their time-outs.
//
// Thread: one thread at a time (the host's main thread).

#include <string>

#include "comm/ByteRing.h"
#include "comm/DeviceIdentity.h"
#include "comm/LinePort.h"
#include "comm/LowLatency.h"
#include "comm/UniqueFd.h"

namespace cam {

class TtyPort : public LinePort {
  public:
    ~TtyPort() override { Close(); }

    // Opens `devicePath` with the line settings given. On failure the device is closed again and
    // Error() says why. A path that leads to something other than a terminal is refused as no
    // serial device.
    bool Open(const std::string& devicePath, int baudRate, int dataBits, int stopBits,
              int softwareFlowControl, int parityCheck);
    void Close() override;
    bool IsOpen() const override { return fd_.valid(); }
    bool Write(const char* bytes, int count) override;
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;
    bool HungUp() const override { return hungUp_; }
    bool DeviceBack() override;
    const std::string& Error() const override { return error_; }
    std::string Fix() const override { return fix_; }

    // Set by Open when the adapter still holds replies back by more than 1 ms; "" otherwise.
    const std::string& LatencyWarning() const { return latencyWarning_; }

  private:
    bool Fail(const std::string& reason, const std::string& fix = {});
    bool ConfigureLine(int baudRate, int dataBits, int stopBits, int softwareFlowControl,
                       int parityCheck);
    void Fill(uint32_t timeoutMs);
    void TakeAvailable();

    std::string devicePath_;
    std::string latencyWarning_;
    LowLatency lowLatency_;
    UniqueFd fd_;
    bool exclusive_ = false;  // this port set TIOCEXCL and clears it again before closing
    ByteRing ring_;
    bool hungUp_ = false;
    DeviceIdentity openedDevice_;
    bool deviceWasMissing_ = false;
    std::string error_;
    std::string fix_;
};

}  // namespace cam
