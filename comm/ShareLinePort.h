#pragma once
// The line of a camera that another program of the user holds open and serves on its share
// socket (see ShareSocket.h): requests go to that program, which runs each as one exchange of
// its own, and the camera's reply lines come back as they would from the wire. The line's
// speed is the holder's; the server closing the socket is a hang-up.
//
// Thread: one thread at a time.

#include <cstdint>
#include <string>

#include "comm/ByteRing.h"
#include "comm/LinePort.h"
#include "comm/UniqueFd.h"

namespace cam {

class ShareLinePort : public LinePort {
  public:
    // Connecting and the server's version line each end within this.
    static constexpr uint32_t kConnectTimeoutMs = 3000;

    ~ShareLinePort() override { Close(); }

    // Connects to the socket at `path` and checks the server's version line.
    bool Open(const std::string& path);
    void Close() override;
    bool IsOpen() const override { return fd_.valid(); }
    bool Write(const char* bytes, int count) override;
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;
    bool HungUp() const override { return hungUp_; }
    bool DeviceBack() override { return false; }
    const std::string& Error() const override { return error_; }

  private:
    bool Fail(const std::string& detail);
    void Fill(uint32_t timeoutMs);
    bool ReadVersionLine();

    UniqueFd fd_;
    ByteRing ring_;
    bool hungUp_ = false;
    std::string error_;
};

}  // namespace cam
