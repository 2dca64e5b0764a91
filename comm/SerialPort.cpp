#include "comm/SerialPort.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "comm/BaudConstants.h"
#include "comm/Clock.h"

namespace cam {

namespace {

std::string PermissionHint(const std::string& path) {
    struct stat st {};
    std::string groupName = "dialout";
    if (stat(path.c_str(), &st) == 0)
        if (const struct group* g = getgrgid(st.st_gid)) groupName = g->gr_name;
    return "\nYour user needs to be in the group \"" + groupName + "\" of this device (usually " +
           "\"dialout\"): sudo usermod -aG " + groupName + " $USER, then log in again.";
}

// Raises DTR and keeps RTS low. A device without modem lines (a pseudo-terminal) answers ENOTTY
// or EINVAL, which is fine.
void SetModemLines(int fd) {
    int dtr = TIOCM_DTR, rts = TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &dtr);
    ioctl(fd, TIOCMBIC, &rts);
}

}  // namespace

SerialPort::SerialPort(const Host& host, DeviceResolver resolver)
    : host_(host), resolver_(std::move(resolver)) {}

SerialPort::~SerialPort() {
    Close();
}

std::string SerialPort::GetPortName(int index) const {
    if (index < 0 || index > 15) return "ERROR";
    return "COM" + std::to_string(index + 1);
}

bool SerialPort::OpenPort(int index, int baudRate) {
    return Open("COM" + std::to_string(index + 1), baudRate, 8, 0, 0, 0);
}

std::string SerialPort::ResolveDevice(const std::string& name) const {
    if (name.rfind("COM", 0) == 0 && name.size() > 3) {
        int n = std::atoi(name.c_str() + 3);
        return resolver_ ? resolver_(n) : std::string();
    }
    return name;
}

// The port is closed before the operator is told: a window's message box runs the event loop,
// and its receiver tick must not read from a device that belongs to another program.
bool SerialPort::Fail(const std::string& name, const char* step, const std::string& detail) {
    CloseDevice();
    std::string text = "Failed to initialize " + name + " port!\nError in " + step + "()";
    if (!detail.empty()) text += "\n" + detail;
    host_.Message(text);
    return false;
}

// Leaves the device as it was found: its latency flag, and no exclusive mode that would keep
// the next program (or the next run of a user without root) out.
void SerialPort::CloseDevice() {
    if (fd_ < 0) return;
    lowLatency_.Restore(fd_);
    if (exclusive_) ioctl(fd_, TIOCNXCL);
    exclusive_ = false;
    close(fd_);  // also releases the flock
    fd_ = -1;
}

bool SerialPort::Open(const std::string& name, int baudRate, int dataBits, int stopBits,
                      int softwareFlowControl, int parityCheck) {
    Close();
    devicePath_ = ResolveDevice(name);
    if (devicePath_.empty())
        return Fail(name, "CreateFile", "No serial device is assigned to " + name + ".");
    if (IsNetworkPortName(devicePath_)) return OpenNetwork(name, baudRate);
    fd_ = open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        int err = errno;
        // EBUSY: another program holds the terminal in exclusive mode.
        std::string detail = devicePath_ + ": " +
                             (err == EBUSY ? "the port is in use by another program."
                                           : std::string(std::strerror(err)));
        if (err == EACCES) detail += PermissionHint(devicePath_);
        return Fail(name, "CreateFile", detail);
    }
    // The port is not shared: exclusive tty mode, and a lock other programs can see.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return Fail(name, "CreateFile", devicePath_ + ": the port is in use by another program.");
    if (ioctl(fd_, TIOCEXCL) == 0)
        exclusive_ = true;
    else if (errno != ENOTTY)
        return Fail(name, "CreateFile", devicePath_ + ": " + std::strerror(errno));
    lowLatency_.Enable(fd_);
    latencyWarning_ = cam::LatencyWarning(devicePath_);
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0)
        return Fail(name, "GetCommState", devicePath_ + ": " + std::strerror(errno));
    if (!ConfigureLine(baudRate, dataBits, stopBits, softwareFlowControl, parityCheck))
        return Fail(name, "SetCommState",
                    devicePath_ + ": cannot set " + std::to_string(baudRate) + " bit/s.");
    SetModemLines(fd_);
    tcflush(fd_, TCIOFLUSH);
    ring_.Reset();
    IdentifyDevice(devicePath_, openedDevice_);
    deviceWasMissing_ = false;
    hungUp_ = false;
    return true;
}

// A network port always runs 8 data bits, no parity, 1 stop bit, as the COM port is opened.
bool SerialPort::OpenNetwork(const std::string& name, int baudRate) {
    if (net_.Open(devicePath_, baudRate)) return true;
    return Fail(name, net_.FailedStep(), net_.Error());
}

bool SerialPort::ConfigureLine(int baudRate, int dataBits, int stopBits, int softwareFlowControl,
                               int parityCheck) {
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) return false;
    speed_t speed = SpeedConstant(baudRate);
    if (speed == 0) return false;
    cfmakeraw(&tio);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD | CharSize(dataBits);
    if (stopBits != 0) tio.c_cflag |= CSTOPB;  // one and a half is not available: two
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    if (softwareFlowControl == 1) tio.c_iflag |= IXON | IXOFF;
    if (parityCheck == 1) tio.c_iflag |= INPCK;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return tcsetattr(fd_, TCSANOW, &tio) == 0;
}

void SerialPort::Close() {
    net_.Close();
    CloseDevice();
}

bool SerialPort::Write(const char* bytes, int count) {
    if (net_.IsOpen()) return net_.Write(bytes, count);
    if (fd_ < 0 || count < 1 || hungUp_) return false;
    int sent = 0;
    while (sent < count) {
        ssize_t n = write(fd_, bytes + sent, static_cast<size_t>(count - sent));
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) break;
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, 1000) <= 0) break;  // a stalled line gives up after one second
    }
    return sent == count;  // a request with bytes missing is no request
}

namespace {

// A look without waiting, for the check made before every request: asks the line discipline how
// many bytes it holds. poll() and read() first wait for the driver's receive work to finish,
// which right after a reply came in costs tens of microseconds on every exchange.
bool NothingQueued(int fd) {
    int queued = 0;
    return ioctl(fd, FIONREAD, &queued) == 0 && queued == 0;
}

}  // namespace

int SerialPort::Read(char* buffer, int maximum, uint32_t timeoutMs) {
    if (net_.IsOpen()) return net_.Read(buffer, maximum, timeoutMs);
    if (fd_ < 0 || maximum < 1) return 0;
    if (ring_.Empty() && !hungUp_ && (timeoutMs > 0 || !NothingQueued(fd_))) Fill(timeoutMs);
    return ring_.Pop(buffer, maximum);
}

// Waits in poll() until the device has bytes, goes away, or `timeoutMs` has passed, then takes
// what it holds.
void SerialPort::Fill(uint32_t timeoutMs) {
    const uint32_t start = TickCount();
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(RemainingMs(start, timeoutMs)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            hungUp_ = true;
            return;
        }
        if (r == 0) return;  // the deadline passed
        if (p.revents & POLLIN) return TakeAvailable();
        hungUp_ = true;  // POLLHUP, POLLERR or POLLNVAL without data
        return;
    }
}

// Moves what the driver holds into the ring, as much as fits; the rest waits in the driver.
void SerialPort::TakeAvailable() {
    char chunk[ByteRing::kSize];
    const int room = ByteRing::kSize - 1 - ring_.Available();
    if (room <= 0) return;
    for (;;) {
        const ssize_t n = read(fd_, chunk, static_cast<size_t>(room));
        if (n > 0) {
            ring_.Push(chunk, static_cast<int>(n));
            return;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        hungUp_ = true;  // end of file, EIO, ENXIO or ENODEV: the device is gone
        return;
    }
}

bool SerialPort::DeviceBack() {
    if (net_.IsOpen()) return net_.DeviceBack();
    if (!hungUp_) return false;
    DeviceIdentity now;
    if (!IdentifyDevice(devicePath_, now)) {
        deviceWasMissing_ = true;
        return false;
    }
    // A device node that never went away is the dead one; a new node, or the old name after it
    // was gone for a while, is a device that came back.
    return deviceWasMissing_ || !(now == openedDevice_);
}

}  // namespace cam
