#pragma once
// The least a program can do for one register exchange: write the request, then poll and read on
// the same thread until the prompt line has arrived. The benchmarks run it against the same
// simulated camera as the tool, in the same run, and report the tool's time as a ratio to it.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

class FloorClient {
  public:
    explicit FloorClient(const std::string& path) {
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return;
        termios tio{};
        tcgetattr(fd_, &tio);
        cfmakeraw(&tio);
        tcsetattr(fd_, TCSANOW, &tio);
        tcflush(fd_, TCIOFLUSH);
    }
    ~FloorClient() {
        if (fd_ >= 0) close(fd_);
    }
    FloorClient(const FloorClient&) = delete;
    FloorClient& operator=(const FloorClient&) = delete;

    bool ok() const { return fd_ >= 0; }

    // One exchange; false when the prompt did not come within a second.
    bool Exchange(const char* request) {
        const size_t length = std::strlen(request);
        if (write(fd_, request, length) != static_cast<ssize_t>(length)) return false;
        reply_.clear();
        while (reply_.size() < 5 || reply_.compare(reply_.size() - 5, 5, "OK>\r\n") != 0) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) return false;
            char chunk[256];
            ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            reply_.append(chunk, static_cast<size_t>(n));
        }
        return true;
    }
    bool Read(uint32_t address) {
        char request[32];
        std::snprintf(request, sizeof request, "rd 0x%08X\r\n", address);
        return Exchange(request);
    }
    bool Write(uint32_t address, int32_t value) {
        char request[48];
        std::snprintf(request, sizeof request, "wr 0x%08X %u\r\n", address,
                      static_cast<uint32_t>(value));
        return Exchange(request);
    }

  private:
    int fd_ = -1;
    std::string reply_;
};

}  // namespace bench
