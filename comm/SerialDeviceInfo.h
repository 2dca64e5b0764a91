#pragma once
// What the system knows about a serial device, for people who have to pick the right one: the
// stable name under /dev/serial/by-id that survives replugging, the USB maker and product texts,
// the vendor and product IDs and the kernel driver.

#include <string>

#include "comm/SerialDevices.h"

namespace cam {

struct SerialDeviceInfo {
    std::string path;      // as given: "/dev/ttyUSB0"
    std::string byIdPath;  // "/dev/serial/by-id/usb-FTDI_...-if00-port0", "" when none
    std::string maker;     // the USB device's manufacturer text
    std::string product;   // the USB device's product text
    std::string usbId;     // "0403:6001"
    std::string serial;    // the USB serial number text
    std::string driver;    // "ftdi_sio", "cp210x", "serial8250"

    // "FTDI FT232R USB UART (0403:6001, ftdi_sio)"; "" when nothing is known.
    std::string Summary() const;
};

// Looks `path` up in `dirs` (links followed); fields the system does not have stay empty.
SerialDeviceInfo DescribeSerialDevice(const std::string& path, const SerialDeviceDirs& dirs = {});

}  // namespace cam
