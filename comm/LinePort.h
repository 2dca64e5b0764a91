#pragma once
// The byte line under an open COM port: a serial device (TtyPort) or a network port that serves
// one (NetPort). The COM port forwards to whichever of the two it opened.

#include <cstdint>
#include <string>

namespace cam {

class LinePort {
  public:
    virtual ~LinePort() = default;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The contracts of ITransport's functions of the same names.
    virtual bool Write(const char* bytes, int count) = 0;
    virtual int Read(char* buffer, int maximum, uint32_t timeoutMs) = 0;
    virtual bool HungUp() const = 0;
    virtual bool DeviceBack() = 0;
    // After a failed open: why, in plain words and without the device's name, which the COM
    // port adds ("No such file or directory", "not a serial device (a regular file)").
    virtual const std::string& Error() const = 0;
    // After a failed open: what lets the user open it, when the user can do something; "".
    virtual std::string Fix() const { return {}; }
};

}  // namespace cam
