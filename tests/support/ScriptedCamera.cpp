/*
 * Opens a pseudo-terminal and answers the lines arriving on it from a thread. The constructor
 * readies the terminal and the wake event before it starts the thread; the destructor signals the
 * event and joins. Only the request list is shared with callers while the thread runs, and mutex_
 * guards it.
 */
#include "support/ScriptedCamera.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "wire/LineSplitter.h"
#include "wire/WireCodec.h"

namespace cam::test {

ScriptedCamera::ScriptedCamera(Script script) : script_(std::move(script)) {
    master_.reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    char name[128] = {};
    if (!master_.valid() || grantpt(master_.get()) != 0 || unlockpt(master_.get()) != 0 ||
        ptsname_r(master_.get(), name, sizeof name) != 0)
        return;
    slaveKeep_.reset(open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios tio{};
    if (!slaveKeep_.valid() || tcgetattr(slaveKeep_.get(), &tio) != 0) return;
    // Without raw mode the terminal would echo replies back to the master, where they would look
    // like requests, and would translate line ends.
    cfmakeraw(&tio);
    if (tcsetattr(slaveKeep_.get(), TCSANOW, &tio) != 0) return;
    wake_.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake_.valid()) return;
    // Set only after each earlier step has worked, so an empty port() marks a failed start.
    port_ = name;
    thread_ = std::thread([this] { Serve(); });
}

ScriptedCamera::~ScriptedCamera() {
    if (!thread_.joinable()) return;
    // The thread sleeps in poll without a timeout; this write is what wakes it, and join would
    // hang without it.
    const uint64_t one = 1;
    (void)!write(wake_.get(), &one, sizeof one);
    thread_.join();
}

std::vector<std::string> ScriptedCamera::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Camera thread.
void ScriptedCamera::Serve() {
    LineSplitter lines(1024);
    for (;;) {
        pollfd fds[2] = {{master_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        // Checked before the terminal, so pending requests do not delay the end.
        if (fds[1].revents) return;
        char buffer[512];
        const ssize_t n = read(master_.get(), buffer, sizeof buffer);
        if (n <= 0) continue;  // the tool closed its end; it may open it again
        for (ssize_t i = 0; i < n; ++i) {
            if (lines.Feed(buffer[i]) != LineSplitter::Step::Line) continue;
            const std::string request = lines.TakeLine();
            {
                // Recorded before the reply goes out, so a caller that has the answer also finds
                // the request. The lock is released before the script runs, which may be slow.
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            const std::string reply = script_(request);
            for (size_t sent = 0; sent < reply.size();) {
                const ssize_t w = write(master_.get(), reply.data() + sent, reply.size() - sent);
                if (w <= 0) break;
                sent += static_cast<size_t>(w);
            }
        }
    }
}

ScriptedCamera::Script AnswerEvery(const std::string& value, const std::string& echo) {
    // With value "5", a read of address 0x10 gives "0x00000010=5\r\nOK>\r\n". The strings are
    // captured by copy, so the script can outlive the arguments.
    return [value, echo](const std::string& request) -> std::string {
        const std::optional<WireRequest> r = ParseRequest(request);
        if (!r) return "Error: malformed request\r\nOK>\r\n";
        char name[16];
        std::snprintf(name, sizeof name, "0x%08X", r->address);
        const std::string answer = r->kind == RequestKind::Read ? value
                                   : echo.empty()               ? std::to_string(r->value)
                                                                : echo;
        return std::string(name) + "=" + answer + "\r\nOK>\r\n";
    };
}

}  // namespace cam::test
