#pragma once
// The one channel to the camera: chooses the transport of the current mode, opens and closes it,
// sends text, reads bytes and logs every transmitted line. Each mode keeps its own port index, so
// switching modes returns to each mode's last port.
//
// Thread: the host's main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "comm/Host.h"
#include "comm/ITransport.h"
#include "comm/Transport.h"

namespace cam {

// Baud-rate list of the user interface: "9600bps", "115200bps", "460800bps".
int BaudFromIndex(int index);
int IndexFromBaud(int baudRate);

// What the tool keeps of the channel between runs.
struct ChannelSettings {
    Transport mode = Transport::ComPort;
    int baudRate = 9600;
    PerTransport<int> portIndex{};
};

class CommChannel {
  public:
    // `transports` are indexed by TransportIndex; a null entry makes that mode unusable. The
    // channel does not own them.
    CommChannel(const Host& host, PerTransport<ITransport*> transports);

    ChannelSettings Settings() const;
    // Takes mode, rate and port indices without opening anything.
    void ApplySettings(const ChannelSettings& settings);

    bool Open(Transport mode, int baudRate, int portIndex);
    void Close();
    bool ReopenWithPort(int portIndex);
    bool ChangeBaudRate(int baudRate);
    bool ChangeMode(Transport mode);
    bool Reopen();

    Transport GetMode() const { return mode_; }
    void SetMode(Transport mode) { mode_ = mode; }
    int GetBaudRate() const { return baudRate_; }
    int GetBaudRateIndex() const { return IndexFromBaud(baudRate_); }
    int GetPortIndex() const;
    int GetPortIndex(Transport mode) const;
    void SetPortIndex(Transport mode, int index);
    int GetPortCount();
    std::string GetPortName(int index) const;

    // Sends `text` as it stands and logs it without its trailing CR/LF run. True when the
    // transport took every byte; false when it did not, or when the mode is invalid.
    bool Write(const std::string& text);

    // Reads until `length` bytes arrived or `timeoutMs` passed; at least one attempt is made.
    // Blocks on the data, never spins. Returns the number of bytes placed in `buffer`.
    int ReadUntil(char* buffer, int length, uint32_t timeoutMs);

    // True while the port of the current mode is open (also after its device went away).
    bool IsOpen() const;
    // True while the port is open and its device is still there. The first call that finds the
    // device gone tells the operator once which port was lost; the next Open starts anew. Write
    // calls it; readers call it when they give up.
    bool CheckLine();
    // True when the port's device went away (see CheckLine), without telling anyone.
    bool LineLost() const;
    // After a hang-up: true when the device is back where it was, so Reopen may succeed.
    bool DeviceBack();
    // "COM1 (/dev/ttyUSB0)": the port of the current mode and the device behind it; the device
    // alone when the port was given as a device for this run (NameByDevice).
    std::string PortDescription() const;
    // COM port `portIndex` was given as a device path for this run (--port, --simulate): it is
    // named by that path alone, not as "COM1 (path)".
    void NameByDevice(int portIndex) { nameByDeviceIndex_ = portIndex; }
    // Whether the current port is the COM port given as a device for this run.
    bool PortGivenAsDevice() const {
        return mode_ == Transport::ComPort && GetPortIndex() == nameByDeviceIndex_;
    }

    ITransport* transport(Transport mode) const;
    // Replaces the transport of `mode` (closing the old one when it is the current mode).
    void SetTransport(Transport mode, ITransport* transport);

  private:
    ITransport* Current() const { return transport(mode_); }

    const Host& host_;
    PerTransport<ITransport*> transports_;
    Transport mode_ = Transport::ComPort;
    int baudRate_ = 9600;
    PerTransport<int> portIndex_{0, 0, 0, 0};
    bool lossReported_ = false;
    int nameByDeviceIndex_ = -1;
};

}  // namespace cam
