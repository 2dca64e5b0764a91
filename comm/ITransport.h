#pragma once
// The one interface every byte carrier implements: the COM port and the three Camera Link
// generations. The channel sees nothing else.

#include <cstdint>
#include <string>

namespace cam {

class ITransport {
  public:
    virtual ~ITransport() = default;

    // Number of ports this transport offers; Camera Link transports enumerate anew.
    virtual int GetPortCount() = 0;
    // Name of port `index` from the last enumeration; "" (or "ERROR" for COM) when outside.
    virtual std::string GetPortName(int index) const = 0;

    // Opens port `index` at `baudRate`. True when the port is open and runs at the rate. A port
    // whose rate was refused stays open and the result is false.
    virtual bool OpenPort(int index, int baudRate) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Hands `count` bytes to the line. True only when the port took all of them.
    virtual bool Write(const char* bytes, int count) = 0;

    // Copies at most `maximum` received bytes into `buffer`. Blocks until at least one byte is
    // there or `timeoutMs` milliseconds have passed; a timeout of 0 only takes what is already
    // there. Returns the number of bytes copied, 0 on timeout or when closed. It returns early
    // without data only when the port is not open (IsOpen() false), so callers never spin.
    virtual int Read(char* buffer, int maximum, uint32_t timeoutMs) = 0;

    // True once the device went away under the open port (an unplugged adapter, a closed
    // pseudo-terminal). Read then returns what was already received and after that 0 at once;
    // Write fails. Transports that cannot tell never report it.
    virtual bool HungUp() const { return false; }
    // After a hang-up: true when a device is back where the port was (the same path or link),
    // so that opening the port again may succeed. Cheap enough to ask a few times a second.
    virtual bool DeviceBack() { return false; }
    // The device behind the open port ("/dev/ttyUSB0"), "" where there is no such name.
    virtual std::string DeviceName() const { return {}; }
};

}  // namespace cam
