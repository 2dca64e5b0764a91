/*
 * Carries bytes to and from another program over a Unix domain stream socket. Open connects and
 * accepts the line only when the server's version line matches. Write sends straight to the
 * socket, while Read serves from a ring that Fill tops up when it is empty. A lost connection is
 * remembered in hungUp_, which stops further sends and receives until the next Open.
 */
#include "comm/ShareLinePort.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

#include "comm/Clock.h"
#include "comm/PollWait.h"
#include "comm/ShareSocket.h"

namespace cam {

bool ShareLinePort::Fail(const std::string& detail) {
    error_ = detail;
    Close();
    return false;
}

bool ShareLinePort::Open(const std::string& path) {
    Close();
    error_.clear();
    hungUp_ = false;
    ring_.Reset();
    sockaddr_un address;
    if (!ShareAddress(path, address)) return Fail("the socket path is too long");
    fd_.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd_.valid()) return Fail(std::strerror(errno));
    if (connect(fd_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Fail(std::string("the program that holds the camera does not answer (") +
                    std::strerror(errno) + ")");
    return ReadVersionLine();
}

// The server's first line says which protocol it speaks; anything else is not a share socket
// of this tool, or one of another version.
bool ShareLinePort::ReadVersionLine() {
    std::string line;
    // One start time for the whole line, so a server that sends it byte by byte cannot stretch the
    // timeout. Bytes received after the line end stay in the ring for later reads.
    const uint32_t start = TickCount();
    char c = 0;
    while (line.size() <= kShareMaxRequest) {
        if (Read(&c, 1, RemainingMs(start, kConnectTimeoutMs)) != 1)
            return Fail("the program that holds the camera refused this user or did not answer");
        if (c == '\n') break;
        if (c != '\r') line += c;
    }
    if (line != kShareVersionLine) return Fail("unknown share protocol \"" + line + "\"");
    return true;
}

void ShareLinePort::Close() {
    fd_.reset();
}

bool ShareLinePort::Write(const char* bytes, int count) {
    if (!fd_.valid() || count < 1 || hungUp_) return false;
    size_t sent = 0;
    while (sent < static_cast<size_t>(count)) {
        // Without MSG_NOSIGNAL, sending to a socket the holder has closed would raise SIGPIPE,
        // which ends the process by default.
        const ssize_t n = send(fd_.get(), bytes + sent, count - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            hungUp_ = true;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

int ShareLinePort::Read(char* buffer, int maximum, uint32_t timeoutMs) {
    if (!fd_.valid() || maximum < 1) return 0;
    if (ring_.Empty() && !hungUp_) Fill(timeoutMs);
    return ring_.Pop(buffer, maximum);
}

void ShareLinePort::Fill(uint32_t timeoutMs) {
    // Only a timeout returns early: a closed socket can still hold final bytes, so recv has to run
    // and report the end itself.
    if (WaitReadable(fd_.get(), timeoutMs) == Readable::TimedOut) return;
    char chunk[ByteRing::kSize];
    // Read calls this only with an empty ring, so room is not 0; a recv of 0 bytes would return 0
    // and look like a hang-up.
    const int room = ByteRing::kSize - 1 - ring_.Available();
    ssize_t n;
    do n = recv(fd_.get(), chunk, static_cast<size_t>(room), MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        ring_.Push(chunk, static_cast<int>(n));
    else if (n == 0 || errno != EAGAIN)
        hungUp_ = true;  // the holder closed the socket, or it broke
}

}  // namespace cam
