#include "comm/TtyPort.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "comm/BaudConstants.h"
#include "comm/Clock.h"
#include "comm/DeviceAccess.h"
#include "comm/PollWait.h"

namespace cam {

namespace {

constexpr const char* kInUse = "the port is in use by another program";

// What a path that leads to no character device is, for the refusal; "" for a character device
// or a path that cannot be looked at (the open then says why).
std::string OtherKind(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || S_ISCHR(st.st_mode)) return {};
    if (S_ISREG(st.st_mode)) return "a regular file";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISBLK(st.st_mode)) return "a block device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "no device";
}

// Why open() refused the device, and when permissions were the cause, what lets this user open
// it.
std::string OpenRefusal(const std::string& path, int err, std::string& fix) {
    if (err == EBUSY) return kInUse;  // another program holds the terminal in exclusive mode
    std::string reason = std::strerror(err);
    DeviceOwnership device;
    if (err == EACCES && ReadOwnership(path, device)) {
        reason += ": " + AccessProblem(device);
        fix = AccessFix(device, CurrentUserName());
    }
    return reason;
}

// Raises DTR and keeps RTS low. A device without modem lines (a pseudo-terminal) answers ENOTTY
// or EINVAL, which is fine.
void SetModemLines(int fd) {
    int dtr = TIOCM_DTR, rts = TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &dtr);
    ioctl(fd, TIOCMBIC, &rts);
}

// A look without waiting, for the check made before every request: asks the line discipline how
// many bytes it holds. poll() and read() first wait for the driver's receive work to finish,
// which right after a reply came in costs tens of microseconds on every exchange.
bool NothingQueued(int fd) {
    int queued = 0;
    return ioctl(fd, FIONREAD, &queued) == 0 && queued == 0;
}

}  // namespace

// The device is closed before the caller tells the operator: a window's message box runs the
// event loop, and its receiver tick must not read from a device that belongs to another program.
bool TtyPort::Fail(const std::string& reason, const std::string& fix) {
    Close();
    error_ = reason;
    fix_ = fix;
    return false;
}

// Leaves the device as it was found: its latency flag, and no exclusive mode that would keep
// the next program (or the next run of a user without root) out.
void TtyPort::Close() {
    if (!fd_.valid()) return;
    lowLatency_.Restore(fd_.get());
    if (exclusive_) ioctl(fd_.get(), TIOCNXCL);
    exclusive_ = false;
    fd_.reset();  // also releases the flock
}

bool TtyPort::Open(const std::string& devicePath, int baudRate, int dataBits, int stopBits,
                   int softwareFlowControl, int parityCheck) {
    Close();
    devicePath_ = devicePath;
    // Refused before it is opened, so that nothing locks or writes a file named by mistake.
    if (const std::string kind = OtherKind(devicePath_); !kind.empty())
        return Fail("not a serial device (" + kind + ")");
    fd_.reset(open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd_.valid()) {
        std::string fix;
        const std::string reason = OpenRefusal(devicePath_, errno, fix);
        return Fail(reason, fix);
    }
    if (!isatty(fd_.get())) return Fail("not a serial device (a character device, no terminal)");
    // The port is not shared: exclusive tty mode, and a lock other programs can see.
    if (flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) return Fail(kInUse);
    if (ioctl(fd_.get(), TIOCEXCL) != 0) return Fail(std::strerror(errno));
    exclusive_ = true;
    lowLatency_.Enable(fd_.get());
    latencyWarning_ = cam::LatencyWarning(devicePath_);
    if (!ConfigureLine(baudRate, dataBits, stopBits, softwareFlowControl, parityCheck))
        return Fail("the line cannot be set to " + std::to_string(baudRate) + " bit/s");
    SetModemLines(fd_.get());
    tcflush(fd_.get(), TCIOFLUSH);
    ring_.Reset();
    IdentifyDevice(devicePath_, openedDevice_);
    deviceWasMissing_ = false;
    hungUp_ = false;
    return true;
}

bool TtyPort::ConfigureLine(int baudRate, int dataBits, int stopBits, int softwareFlowControl,
                            int parityCheck) {
    termios tio{};
    if (tcgetattr(fd_.get(), &tio) != 0) return false;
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
    return tcsetattr(fd_.get(), TCSANOW, &tio) == 0;
}

bool TtyPort::Write(const char* bytes, int count) {
    if (!fd_.valid() || count < 1 || hungUp_) return false;
    int sent = 0;
    while (sent < count) {
        ssize_t n = write(fd_.get(), bytes + sent, static_cast<size_t>(count - sent));
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) break;
        pollfd p{fd_.get(), POLLOUT, 0};
        if (poll(&p, 1, 1000) <= 0) break;  // a stalled line gives up after one second
    }
    return sent == count;  // a request with bytes missing is no request
}

int TtyPort::Read(char* buffer, int maximum, uint32_t timeoutMs) {
    if (!fd_.valid() || maximum < 1) return 0;
    if (ring_.Empty() && !hungUp_ && (timeoutMs > 0 || !NothingQueued(fd_.get()))) Fill(timeoutMs);
    return ring_.Pop(buffer, maximum);
}

// Waits in poll() until the device has bytes, goes away, or `timeoutMs` has passed, then takes
// what it holds.
void TtyPort::Fill(uint32_t timeoutMs) {
    switch (WaitReadable(fd_.get(), timeoutMs)) {
        case Readable::Data:
            return TakeAvailable();
        case Readable::Gone:
            hungUp_ = true;
            return;
        case Readable::TimedOut:
            return;
    }
}

// Moves what the driver holds into the ring, as much as fits; the rest waits in the driver.
void TtyPort::TakeAvailable() {
    char chunk[ByteRing::kSize];
    const int room = ByteRing::kSize - 1 - ring_.Available();
    if (room <= 0) return;
    for (;;) {
        const ssize_t n = read(fd_.get(), chunk, static_cast<size_t>(room));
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

bool TtyPort::DeviceBack() {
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
