/*
 * Runs the serial ports of the simulated grabbers on pseudo-terminals and keeps the call log and
 * forced failures that tests inspect. An exported call first logs itself with Record, may then ask
 * Failing whether a test wants an error, and hands the work to a port function. OpenPort creates
 * the object behind serialRef, the transfer functions use it, and ClosePort ends its life, so a
 * reference must not be used after that. The log and failures are shared by the whole library,
 * while each port has its own descriptor.
 */
#include "SimGrabberPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace simgrabber {

namespace {

// What a serialRef points to. It owns fd from OpenPort until ClosePort.
struct Port {
    int fd = -1;
    uint32_t index = 0;
    // The last rate SetRate accepted; the terminal's own speed is not changed.
    uint32_t rateBit = 1;
};

// A static inside the function is built on first use, so the log exists whatever the order of
// static initialisation.
std::string& CallLog() {
    static std::string log;
    return log;
}

std::set<std::string>& Failures() {
    static std::set<std::string> names;
    return names;
}

// Port 1 looks at CAMTEST_CL_PTY1 first, then at CAMTEST_CL_PTY. A port's own variable wins even
// when set to nothing, which makes just that port unavailable. The environment is read at each
// open, so a change affects later opens only.
std::string PtyPath(uint32_t index) {
    std::string own = "CAMTEST_CL_PTY" + std::to_string(index);
    if (const char* path = std::getenv(own.c_str())) return path;
    const char* shared = std::getenv("CAMTEST_CL_PTY");
    return shared ? shared : "";
}

// The steady clock keeps deadlines right when the system time is changed.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits for `events` on `fd` until `deadline`; false on timeout or hang-up.
bool WaitFor(int fd, short events, int64_t deadline, bool& hungUp) {
    for (;;) {
        int64_t left = deadline - NowMs();
        pollfd entry{fd, events, 0};
        // The time left is worked out again on each pass, so an interrupting signal cannot
        // lengthen the wait. Past the deadline poll still runs once with 0, which lets a zero
        // timeout pick up bytes already there.
        int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        // Tested ahead of the hang-up, so that bytes still buffered when the other end closes are
        // read first.
        if (entry.revents & events) return true;
        hungUp = true;
        return false;
    }
}

}  // namespace

// Guards the call log and the failures: a tool reading from several ports of one grabber calls
// in from several threads.
std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

// Takes the lock itself, and std::mutex is not recursive: a caller must not already hold
// StateMutex.
void Record(const std::string& call) {
    std::lock_guard lock(StateMutex());
    CallLog() += call + "\n";
}

bool Failing(const char* name) {
    std::lock_guard lock(StateMutex());
    // Asking does not use the failure up; it lasts until camtestReset.
    return Failures().count(name) != 0;
}

int OpenPort(uint32_t index, void** serialRef) {
    if (index >= kPortCount) return kBadIndex;
    std::string path = PtyPath(index);
    if (path.empty()) return kPortUnavailable;
    // O_NONBLOCK makes a transfer return EAGAIN rather than block beyond its deadline. O_NOCTTY
    // keeps the terminal from becoming the process's controlling one.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return kPortUnavailable;
    termios mode{};
    if (tcgetattr(fd, &mode) == 0) {
        // Raw mode turns off echo, line buffering and newline translation, which would alter or
        // hold back the camera's bytes.
        cfmakeraw(&mode);
        tcsetattr(fd, TCSANOW, &mode);
    }
    *serialRef = new Port{fd, index, 1};
    return kOk;
}

void ClosePort(void* serialRef) {
    auto* port = static_cast<Port*>(serialRef);
    if (!port) return;
    close(port->fd);
    delete port;
}

int ReadPort(void* serialRef, char* buffer, uint32_t* count, uint32_t timeoutMs) {
    auto* port = static_cast<Port*>(serialRef);
    if (!port || !count) return kBadReference;
    const int64_t deadline = NowMs() + timeoutMs;
    uint32_t got = 0;
    bool hungUp = false;
    // The deadline covers the whole transfer, not each piece. If 8 bytes are asked for and 5
    // arrive in time, *count becomes 5 and the result is kTimeout. A request for 0 succeeds
    // without waiting.
    while (got < *count && WaitFor(port->fd, POLLIN, deadline, hungUp)) {
        ssize_t n = read(port->fd, buffer + got, *count - got);
        if (n > 0)
            got += static_cast<uint32_t>(n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            hungUp = true;
        if (hungUp) break;
    }
    // Compared before *count is overwritten with the amount transferred.
    bool complete = got == *count;
    *count = got;
    if (complete) return kOk;
    return hungUp ? kHungUp : kTimeout;
}

int WritePort(void* serialRef, const char* buffer, uint32_t* count, uint32_t timeoutMs) {
    auto* port = static_cast<Port*>(serialRef);
    if (!port || !count) return kBadReference;
    const int64_t deadline = NowMs() + timeoutMs;
    uint32_t sent = 0;
    bool hungUp = false;
    while (sent < *count && WaitFor(port->fd, POLLOUT, deadline, hungUp)) {
        // The terminal may take only part of the data, so each pass continues after the bytes
        // already sent.
        ssize_t n = write(port->fd, buffer + sent, *count - sent);
        if (n > 0)
            sent += static_cast<uint32_t>(n);
        else if (errno != EINTR && errno != EAGAIN)
            hungUp = true;
        if (hungUp) break;
    }
    bool complete = sent == *count;
    *count = sent;
    if (complete) return kOk;
    return hungUp ? kHungUp : kTimeout;
}

// With mask 0x53, 0x10 is accepted; 0x03 has two bits, 0x04 is not offered, and 0 matches nothing.
// A refused value keeps the earlier rate.
int SetRate(void* serialRef, uint32_t rateBit, uint32_t supportedMask) {
    auto* port = static_cast<Port*>(serialRef);
    if (!port) return kBadReference;
    // Exactly one supported bit selects a rate.
    if ((rateBit & (rateBit - 1)) != 0 || (rateBit & supportedMask) == 0) return kBadRate;
    port->rateBit = rateBit;
    return kOk;
}

int BytesAvailable(void* serialRef, uint32_t* count) {
    auto* port = static_cast<Port*>(serialRef);
    int waiting = 0;
    if (!port || ioctl(port->fd, FIONREAD, &waiting) != 0) return kBadReference;
    *count = static_cast<uint32_t>(waiting);
    return kOk;
}

int CopyText(const std::string& text, char* buffer, uint32_t* size) {
    if (!buffer || !size) return kBadReference;
    // The terminator counts: "CL0" needs 4 bytes. With 3 offered, the buffer stays untouched and
    // *size becomes 4, so the caller can retry.
    if (*size < text.size() + 1) {
        *size = static_cast<uint32_t>(text.size() + 1);
        return kBufferTooSmall;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = static_cast<uint32_t>(text.size() + 1);
    return kOk;
}

}  // namespace simgrabber

CAMTEST_EXPORT const char* camtestCalls(void) {
    // Points into the log itself, so the text must be copied before another call is recorded or
    // the log is reset.
    return simgrabber::CallLog().c_str();
}

CAMTEST_EXPORT void camtestReset(void) {
    std::lock_guard lock(simgrabber::StateMutex());
    simgrabber::CallLog().clear();
    simgrabber::Failures().clear();
}

CAMTEST_EXPORT void camtestFail(const char* name) {
    std::lock_guard lock(simgrabber::StateMutex());
    // The name is copied and not checked; it has an effect only on calls that ask Failing about
    // it.
    simgrabber::Failures().insert(name);
}
