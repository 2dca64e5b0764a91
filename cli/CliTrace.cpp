/*
 * Writes log lines to a trace file. Open creates the file, Add stamps and flushes one line per
 * call, and the destructor closes it. Add remembers when the latest request went out, so that a
 * later reply can show its delay. Until Open succeeds, Add does nothing.
 */
#include "cli/CliTrace.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "protocol/ShownText.h"

namespace cam::cli {

std::string TraceTimeStamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Seconds and fraction come from one count, so they belong to the same instant: 1500000 gives
    // second 1 and .500000.
    const auto micros = duration_cast<microseconds>(when.time_since_epoch()).count();
    const time_t seconds = static_cast<time_t>(micros / 1000000);
    tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%06lld", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<long long>(micros % 1000000));
    return stamp;
}

CliTrace::~CliTrace() {
    if (file_) std::fclose(file_);
}

bool CliTrace::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error = std::strerror(errno);
    return file_ != nullptr;
}

void CliTrace::Add(const std::string& prefixedLine) {
    if (!file_) return;
    // Delays use the steady clock, which a change of the system time cannot distort.
    const auto now = std::chrono::steady_clock::now();
    std::string body = prefixedLine;
    if (prefixedLine.starts_with("Tx: ")) {
        request_ = now;
        requestSent_ = true;
        body = "Tx " + prefixedLine.substr(4);
    } else if (prefixedLine.starts_with("Rx: ")) {
        char since[32] = "";
        // A reply leaves request_ in place, so several replies to one request all count from it;
        // one before any request gets no delay.
        if (requestSent_) {
            const auto micros =
                std::chrono::duration_cast<std::chrono::microseconds>(now - request_).count();
            std::snprintf(since, sizeof since, "+%lld.%03lld ms ",
                          static_cast<long long>(micros / 1000),
                          static_cast<long long>(micros % 1000));
        }
        body = std::string("Rx ") + since + prefixedLine.substr(4);
    }
    // CR LF, as every file the tool writes. The camera's bytes are written out where they are
    // controls, so neither a stray CR LF nor an escape sequence hides in the trace.
    std::fprintf(file_, "%s %s\r\n", TraceTimeStamp(std::chrono::system_clock::now()).c_str(),
                 ShownBytes(body).c_str());
    std::fflush(file_);
}

}  // namespace cam::cli
