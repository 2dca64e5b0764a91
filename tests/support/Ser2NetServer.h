#pragma once
// ser2net run as a real process on the loopback, serving one device (the simulated camera's
// pseudo-terminal) on two free ports: as telnet with RFC 2217 and as raw TCP. It gets a
// configuration file of its own in a temporary folder and is ended when the object goes.

#include <sys/types.h>

#include <string>

namespace cam::test {

class Ser2NetServer {
  public:
    // The ser2net program, "" when it is not installed.
    static std::string Program();

    explicit Ser2NetServer(const std::string& device);
    ~Ser2NetServer();
    Ser2NetServer(const Ser2NetServer&) = delete;
    Ser2NetServer& operator=(const Ser2NetServer&) = delete;

    // Starts ser2net and waits until both ports accept connections; false (with Error()) when
    // it did not come up within a few seconds. Started again, it serves the same ports.
    bool Start();
    // Ends ser2net at once (SIGKILL), as a crash or a pulled network cable would; its
    // connections close.
    void Kill();
    void Stop();
    // Waits up to two seconds until ser2net closed the device after its last connection ended;
    // until then the device is not free for another connection or a direct user.
    bool WaitDeviceReleased() const;

    std::string TelnetUrl() const { return "rfc2217://127.0.0.1:" + std::to_string(telnetPort_); }
    std::string RawUrl() const { return "socket://127.0.0.1:" + std::to_string(rawPort_); }
    const std::string& Error() const { return error_; }

  private:
    void WriteConfig() const;

    std::string device_;
    std::string dir_;
    int telnetPort_ = 0;
    int rawPort_ = 0;
    pid_t pid_ = -1;
    std::string error_;
};

}  // namespace cam::test
