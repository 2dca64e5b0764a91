#pragma once

namespace cam {

enum CommMode : int { ComPort = 0, CameraLink2000 = 1, CameraLink2001 = 2, CameraLinkV11 = 3 };

// Baud-rate list of the user interface: "9600bps", "115200bps", "460800bps".
int BaudFromIndex(int index);
int IndexFromBaud(int baudRate);

}  // namespace cam
