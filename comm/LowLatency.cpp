/*
 * Switches a serial port's low-latency flag on and back, and reads from sysfs how long an adapter
 * still holds replies. Enable remembers the old flags only when it changed them, and Restore acts
 * on that memory alone, so the two belong around one open port.
 */
#include "comm/LowLatency.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace cam {

SerialFlagsIo SystemSerialFlagsIo() {
    return SerialFlagsIo{[](int fd, serial_struct& out) { return ioctl(fd, TIOCGSERIAL, &out); },
                         [](int fd, const serial_struct& in) {
                             serial_struct copy = in;
                             return ioctl(fd, TIOCSSERIAL, &copy);
                         }};
}

LowLatency::LowLatency(SerialFlagsIo io) : io_(std::move(io)) {}

bool LowLatency::Enable(int fd) {
    savedFlags_.reset();
    serial_struct ss{};
    if (io_.get(fd, ss) != 0) return false;  // no such flag here: nothing to do
    // Already on: savedFlags_ stays empty, so Restore leaves a flag that was set beforehand.
    if (ss.flags & ASYNC_LOW_LATENCY) return true;
    const int previous = ss.flags;
    ss.flags |= ASYNC_LOW_LATENCY;
    if (io_.set(fd, ss) != 0) return false;
    savedFlags_ = previous;
    return true;
}

void LowLatency::Restore(int fd) {
    if (!savedFlags_) return;
    serial_struct ss{};
    // Read anew, so that only the flags go back and the other settings stay as they are now.
    if (io_.get(fd, ss) == 0) {
        ss.flags = *savedFlags_;
        io_.set(fd, ss);
    }
    savedFlags_.reset();
}

int LatencyTimerMs(const std::string& devicePath, const std::string& sysTty) {
    std::error_code error;
    // Links are followed first because sysfs lists the tty by its kernel name, not by a by-id
    // name.
    const std::filesystem::path device = std::filesystem::canonical(devicePath, error);
    if (error) return -1;
    std::ifstream file(std::filesystem::path(sysTty) / device.filename() / "device" /
                       "latency_timer");
    int ms = -1;
    if (!(file >> ms)) return -1;
    return ms;
}

std::string LatencyWarning(const std::string& devicePath, const std::string& sysTty) {
    const int ms = LatencyTimerMs(devicePath, sysTty);
    // Also quiet for -1, a device without a timer.
    if (ms <= 1) return {};
    return devicePath + ": the adapter holds each reply back by " + std::to_string(ms) +
           " ms (latency_timer); every exchange waits that long.";
}

}  // namespace cam
