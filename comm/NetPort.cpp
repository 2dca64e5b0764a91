#include "comm/NetPort.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "comm/Clock.h"
#include "comm/PollWait.h"

namespace cam {

bool NetPort::Fail(const std::string& detail) {
    Close();
    error_ = detail;
    return false;
}

bool NetPort::Open(const std::string& url, int baudRate) {
    Close();
    url_ = url;
    error_.clear();
    NetAddress address;
    std::string detail;
    if (!ParseNetAddress(url, address, detail)) return Fail(detail);
    telnet_ = address.telnet;
    codec_ = TelnetCodec();
    if (!Connect(address)) return false;
    ring_.Reset();
    hungUp_ = false;
    if (!telnet_) return true;
    return SetLine(baudRate);
}

bool NetPort::Connect(const NetAddress& address) {
    const uint32_t start = TickCount();
    std::string detail;
    const std::vector<ResolvedAddress> addresses =
        ResolveNetAddress(address, kConnectTimeoutMs, detail);
    if (addresses.empty()) return Fail(detail);
    fd_ = ConnectWithin(addresses, start, kConnectTimeoutMs, detail);
    if (!fd_.valid()) return Fail(detail);
    peer_.length = sizeof peer_.storage;
    getpeername(fd_.get(), reinterpret_cast<sockaddr*>(&peer_.storage), &peer_.length);
    peer_.family = peer_.storage.ss_family;
    return true;
}

// Negotiates the options and sends the line settings, then waits for the server to confirm the
// speed: a server that cannot set the line would leave the camera at a speed nobody knows.
bool NetPort::SetLine(int baudRate) {
    if (!SendAll(codec_.Start() + TelnetCodec::LineSettings(baudRate)))
        return Fail("the server closed the connection");
    const uint32_t start = TickCount();
    while (codec_.ConfirmedBaudRate() == 0 && !codec_.ComPortRefused() && !hungUp_) {
        const uint32_t left = RemainingMs(start, kConnectTimeoutMs);
        if (left == 0) break;
        Fill(left);
    }
    if (codec_.ComPortRefused())
        return Fail("the server does not set the line (no RFC 2217); use socket:// instead");
    if (hungUp_) return Fail("the server closed the connection");
    if (codec_.ConfirmedBaudRate() == 0)
        return Fail("the server did not confirm the line speed within " +
                    std::to_string(kConnectTimeoutMs / 1000) + " s");
    if (codec_.ConfirmedBaudRate() != static_cast<uint32_t>(baudRate))
        return Fail("the server cannot set " + std::to_string(baudRate) + " bit/s (it runs at " +
                    std::to_string(codec_.ConfirmedBaudRate()) + ")");
    return true;
}

void NetPort::Close() {
    probe_.Stop();
    probing_ = false;
    fd_.reset();
}

bool NetPort::SendAll(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd_.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            hungUp_ = errno == EPIPE || errno == ECONNRESET;
            break;
        }
        pollfd p{fd_.get(), POLLOUT, 0};
        if (poll(&p, 1, 1000) <= 0) break;  // a stalled connection gives up after one second
    }
    return sent == bytes.size();
}

bool NetPort::Write(const char* bytes, int count) {
    if (!fd_.valid() || count < 1 || hungUp_) return false;
    return SendAll(telnet_ ? TelnetCodec::Escape(bytes, count) : std::string(bytes, count));
}

int NetPort::Read(char* buffer, int maximum, uint32_t timeoutMs) {
    if (!fd_.valid() || maximum < 1) return 0;
    const uint32_t start = TickCount();
    while (ring_.Empty() && !hungUp_) {
        Fill(RemainingMs(start, timeoutMs));  // telnet commands alone bring no data
        if (RemainingMs(start, timeoutMs) == 0) break;
    }
    return ring_.Pop(buffer, maximum);
}

// Waits in poll() until bytes arrived, the connection closed or `timeoutMs` passed, and takes
// what arrived.
void NetPort::Fill(uint32_t timeoutMs) {
    switch (WaitReadable(fd_.get(), timeoutMs)) {
        case Readable::Data:
            return TakeAvailable();
        case Readable::Gone:
            hungUp_ = true;  // the server closed the connection, or it broke
            return;
        case Readable::TimedOut:
            return;
    }
}

// Moves what the socket holds into the ring, as much as fits, and answers telnet commands.
void NetPort::TakeAvailable() {
    char chunk[ByteRing::kSize];
    const int room = ByteRing::kSize - 1 - ring_.Available();
    if (room <= 0) return;
    for (;;) {
        const ssize_t n = recv(fd_.get(), chunk, static_cast<size_t>(room), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        if (n <= 0) {
            hungUp_ = true;  // the server closed the connection, or it broke
            return;
        }
        if (!telnet_) {
            ring_.Push(chunk, static_cast<int>(n));
            return;
        }
        std::string data, reply;
        codec_.Take(chunk, static_cast<int>(n), data, reply);
        if (!reply.empty()) SendAll(reply);
        ring_.Push(data.data(), static_cast<int>(data.size()));  // never more than `room`
        return;
    }
}

bool NetPort::DeviceBack() {
    if (!hungUp_ || !fd_.valid()) return false;
    if (!probing_) probe_.Reset(peer_);
    probing_ = true;
    return probe_.Step();
}

}  // namespace cam
