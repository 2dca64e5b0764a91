#pragma once
// camctl --trace FILE (or CAMCTL_TRACE=FILE): every line that crosses the wire, one per line of
// the file with a microsecond time stamp of the local clock, its direction and, for a reply, the
// time since its request:
//
//   12:03:04.000102 Tx rd 0x01001010
//   12:03:04.003312 Rx +3.210 ms 0x01001010=5000
//
// Each line is flushed as it is written, so a trace of a run that hangs or is killed holds
// everything up to that moment; for that reason the file is written in place, not through a
// temporary file.

#include <chrono>
#include <cstdio>
#include <string>

namespace cam::cli {

class CliTrace {
  public:
    CliTrace() = default;
    ~CliTrace();
    CliTrace(const CliTrace&) = delete;
    CliTrace& operator=(const CliTrace&) = delete;

    // Creates or empties `path`; false with the system's reason in `error`.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    // Takes a log line as the sinks get it ("Tx: rd 0x01001010", "Rx: OK>", "Discarded: ...").
    void Add(const std::string& prefixedLine);

  private:
    FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point request_{};
    bool requestSent_ = false;
};

// "HH:MM:SS.uuuuuu" of the local time `when`.
std::string TraceTimeStamp(std::chrono::system_clock::time_point when);

}  // namespace cam::cli
