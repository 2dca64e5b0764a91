#pragma once
// The main window's title. A window started on a port of its own names the port and, once the
// camera has told it, the camera's serial number, so that windows side by side on several
// cameras can be told apart; a window without a port of its own keeps the plain title.
//
// Thread: GUI thread only.

#include <QString>
#include <string>

namespace cam {

// "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool  Ver 0.10"
QString MainWindowTitle();
// The plain title, then " — PORT" when there is a port and " — SN SERIAL" when the serial
// number is known; the plain title alone without a port.
QString MainWindowTitle(const std::string& port, const std::string& serial);

class WindowTitle {
  public:
    // "" for the plain title.
    void SetPort(const std::string& port) { port_ = port; }
    const std::string& port() const { return port_; }
    // "" while the serial number is unknown (no camera, or its read failed).
    void SetSerial(const std::string& serial) { serial_ = serial; }
    const std::string& serial() const { return serial_; }
    QString Text() const { return MainWindowTitle(port_, serial_); }

  private:
    std::string port_;
    std::string serial_;
};

}  // namespace cam
