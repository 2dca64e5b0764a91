#pragma once
// USB serial adapters hold each reply back by their latency timer (16 ms by default for FTDI
// adapters), which makes every register exchange wait that long. Asking the driver for low
// latency (ASYNC_LOW_LATENCY) lowers it to 1 ms. Pseudo-terminals and built-in ports have no
// such flag; they answer ENOTTY or EINVAL and are left as they are.
//
// Thread: whichever thread opens and closes the port.

#include <functional>
#include <optional>
#include <string>

struct serial_struct;

namespace cam {

// The two ioctls, as a seam for tests. Each returns 0 or -1 with errno set.
struct SerialFlagsIo {
    std::function<int(int fd, serial_struct& out)> get;
    std::function<int(int fd, const serial_struct& in)> set;
};
SerialFlagsIo SystemSerialFlagsIo();

class LowLatency {
  public:
    explicit LowLatency(SerialFlagsIo io = SystemSerialFlagsIo());

    // Sets ASYNC_LOW_LATENCY on `fd`. False, quietly, where the driver has no such flag or
    // refuses it; true when the flag is on afterwards.
    bool Enable(int fd);
    // Puts back the flags Enable found; does nothing when Enable changed nothing.
    void Restore(int fd);

  private:
    SerialFlagsIo io_;
    std::optional<int> savedFlags_;
};

// The adapter's latency timer in milliseconds from sysfs (`sysTty`/<tty>/device/latency_timer),
// or -1 where the device has none. `devicePath` may be a link such as /dev/serial/by-id/...
int LatencyTimerMs(const std::string& devicePath, const std::string& sysTty = "/sys/class/tty");

// One line for the operator when the adapter still holds replies back by more than 1 ms, ""
// otherwise.
std::string LatencyWarning(const std::string& devicePath,
                           const std::string& sysTty = "/sys/class/tty");

}  // namespace cam
