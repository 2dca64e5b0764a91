#pragma once
// A serial line served over the network, as ser2net serves one: "rfc2217://HOST:PORT" speaks
// telnet and sets the line (speed, 8 data bits, no parity, 1 stop bit) through COM-PORT-OPTION;
// "socket://HOST:PORT" carries raw bytes at the speed the server set. It reads like the serial
// port: on the calling thread, in poll() on the socket, into a 1024-byte ring. The server closing
// the connection is a hang-up; after one, DeviceBack probes the same address without blocking.
//
// Thread: one thread at a time (the host's main thread).

#include <cstdint>
#include <string>

#include "comm/ByteRing.h"
#include "comm/LinePort.h"
#include "comm/NetConnect.h"
#include "comm/TelnetCodec.h"
#include "comm/UniqueFd.h"

namespace cam {

class NetPort : public LinePort {
  public:
    // Name look-up, connect and the server's answer to the line settings each end within this.
    static constexpr uint32_t kConnectTimeoutMs = 3000;

    ~NetPort() override { Close(); }

    // Connects to `url` and sets the line to `baudRate` (RFC 2217 only). On failure the port is
    // closed and Error() says why.
    bool Open(const std::string& url, int baudRate);
    void Close() override;
    bool IsOpen() const override { return fd_.valid(); }
    // The same contracts as ITransport's.
    bool Write(const char* bytes, int count) override;
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;
    bool HungUp() const override { return hungUp_; }
    bool DeviceBack() override;

    const std::string& Url() const { return url_; }
    // The speed the server confirmed for the line; 0 for a raw socket.
    uint32_t ConfirmedBaudRate() const { return codec_.ConfirmedBaudRate(); }
    const std::string& Error() const override { return error_; }

  private:
    bool Fail(const std::string& detail);
    bool Connect(const NetAddress& address);
    bool SetLine(int baudRate);
    bool SendAll(const std::string& bytes);
    void Fill(uint32_t timeoutMs);
    void TakeAvailable();

    std::string url_;
    bool telnet_ = false;
    UniqueFd fd_;
    ByteRing ring_;
    TelnetCodec codec_;
    bool hungUp_ = false;
    ResolvedAddress peer_;
    ConnectProbe probe_;
    bool probing_ = false;
    std::string error_;
};

}  // namespace cam
