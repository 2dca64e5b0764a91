/*
 * Opens TCP connections without blocking in connect() itself. StartConnect begins a connect on a
 * non-blocking socket, and ConnectResult reads how it ended once poll() reports the socket
 * writable. ConnectWithin waits for that against one deadline shared by the whole address list,
 * whereas ConnectProbe looks once per call and keeps its state between calls.
 */
#include "comm/NetConnect.h"

#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "comm/Clock.h"

namespace cam {

namespace {

UniqueFd StartConnect(const ResolvedAddress& address) {
    UniqueFd fd(socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return fd;
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) ==
            0 ||
        errno == EINPROGRESS)
        return fd;
    // Closing the socket may change errno, which the caller reads to learn why the connect failed.
    const int err = errno;
    fd.reset();
    errno = err;
    return fd;
}

// 0 when the connect under way on `fd` succeeded, otherwise its error.
int ConnectResult(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    // A socket turns writable when its connect fails as well as when it succeeds; SO_ERROR tells
    // the two apart.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

// Waits until the connect on `fd` ends or `timeoutMs` passed; 0 on success, ETIMEDOUT or the
// error.
int FinishConnect(int fd, uint32_t start, uint32_t timeoutMs) {
    for (;;) {
        pollfd p{fd, POLLOUT, 0};
        // The time left is worked out anew each round, so a signal does not lengthen the wait.
        const int r = poll(&p, 1, static_cast<int>(RemainingMs(start, timeoutMs)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return errno;
        if (r == 0) return ETIMEDOUT;
        return ConnectResult(fd);
    }
}

}  // namespace

UniqueFd ConnectWithin(const std::vector<ResolvedAddress>& addresses, uint32_t start,
                       uint32_t timeoutMs, std::string& error) {
    // Reported when the address list is empty.
    int lastError = EHOSTUNREACH;
    for (const ResolvedAddress& address : addresses) {
        UniqueFd fd = StartConnect(address);
        if (!fd.valid()) {
            lastError = errno;
            continue;
        }
        lastError = FinishConnect(fd.get(), start, timeoutMs);
        if (lastError == 0) {
            int on = 1;
            setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            setsockopt(fd.get(), SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
            return fd;
        }
        if (lastError == ETIMEDOUT) break;  // the deadline is spent
    }
    error = lastError == ETIMEDOUT ? "no answer within " + std::to_string(timeoutMs / 1000) + " s"
                                   : std::string(std::strerror(lastError));
    return UniqueFd();
}

void ConnectProbe::Reset(const ResolvedAddress& address) {
    Stop();
    address_ = address;
    // Lets the next Step connect at once instead of waiting out the interval.
    started_ = false;
}

bool ConnectProbe::Step() {
    if (!fd_.valid()) {
        if (started_ && ElapsedSince(startedAt_) < kIntervalMs) return false;
        started_ = true;
        startedAt_ = TickCount();
        fd_ = StartConnect(address_);
        if (!fd_.valid()) return false;
    }
    pollfd p{fd_.get(), POLLOUT, 0};
    if (poll(&p, 1, 0) == 0) {
        // A connect begun at 0 ms and still pending at 1000 ms is dropped here, and the next Step
        // starts another. One refused at 300 ms is not repeated before 1000 ms.
        if (ElapsedSince(startedAt_) >= kIntervalMs) Stop();  // no answer: try anew later
        return false;
    }
    const bool accepted = ConnectResult(fd_.get()) == 0;
    Stop();
    return accepted;
}

void ConnectProbe::Stop() {
    fd_.reset();
}

}  // namespace cam
