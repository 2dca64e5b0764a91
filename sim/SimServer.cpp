#include "sim/SimServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "wire/WireCodec.h"

namespace cam::sim {

namespace {

// What a request line too long for the camera's buffer is taken as: no request.
constexpr const char* kOverlongLine = "(line too long)";
constexpr size_t kLongLineBytes = 1024;
const char kGarbage[] = "\x1B[?\xFE\xA5#%&*\x7F~";  // no LF, no "="

timespec ToTimespec(std::chrono::nanoseconds wait) {
    auto ns = std::max<int64_t>(wait.count(), 0);
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

}  // namespace

SimServer::SimServer(const SimConfig& config) : camera_(config) {}

SimServer::~SimServer() {
    Stop();
}

// Caller's thread.
bool SimServer::Start() {
    if (thread_.joinable()) return true;
    master_.reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    const int master = master_.get();
    char name[128] = {};
    bool ok = master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 &&
              ptsname_r(master, name, sizeof name) == 0;
    if (ok) slaveKeep_.reset(open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios tio{};
    ok = ok && slaveKeep_.valid() && tcgetattr(slaveKeep_.get(), &tio) == 0;
    if (ok) {
        cfmakeraw(&tio);  // no echo, no line editing, no CR/LF translation on either side
        ok = tcsetattr(slaveKeep_.get(), TCSANOW, &tio) == 0 &&
             fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) == 0;
    }
    if (ok) wake_.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!ok || !wake_.valid()) {
        CloseAll();
        return false;
    }
    slavePath_ = name;
    {
        std::lock_guard lock(wireMutex_);
        wire_.clear();
    }
    line_.Reset();
    lineBytes_ = 0;
    out_.clear();
    outSent_ = 0;
    outBlocked_ = false;
    lastDue_ = silentUntil_ = Clock::time_point{};
    served_ = requests_ = 0;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

// Caller's thread: wakes the server thread through the eventfd and waits for it to end.
void SimServer::Stop() {
    if (thread_.joinable()) {
        uint64_t one = 1;
        while (write(wake_.get(), &one, sizeof one) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    CloseAll();
}

void SimServer::CloseAll() {
    master_.reset();
    slaveKeep_.reset();
    wake_.reset();
}

// Server thread.
void SimServer::Serve() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // timed waits end on time, not 50 us late
    while (WaitOnce()) {
    }
}

// Server thread: sends what is due, then waits for request bytes, the next due reply, room in
// the master or the stop signal. False when the server is to stop.
bool SimServer::WaitOnce() {
    SendDue();
    pollfd fds[2] = {{wake_.get(), POLLIN, 0}, {master_.get(), POLLIN, 0}};
    if (outBlocked_) fds[1].events |= POLLOUT;
    nfds_t count = master_.valid() ? 2 : 1;
    timespec timeout{};
    timespec* wait = nullptr;
    if (!out_.empty() && !outBlocked_ && master_.valid()) {
        // A timed wake-up comes tens of microseconds late: wake early and wait out the rest of a
        // paced reply's time on the clock.
        const Clock::duration left = out_.front().due - Clock::now();
        if (left <= kWakeEarly) {
            WaitUntil(out_.front().due);
            return true;
        }
        timeout = ToTimespec(left - kWakeEarly);
        wait = &timeout;
    }
    if (ppoll(fds, count, wait, nullptr) < 0) return errno == EINTR;
    if (fds[0].revents != 0) return false;
    if (count == 2) {
        if (fds[1].revents & POLLIN) {
            ReadRequests();
        } else if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            HangUp();  // cannot happen while the slave is kept open; never spin on it
        }
    }
    return true;
}

// Server thread.
void SimServer::ReadRequests() {
    char buffer[4096];
    ssize_t n = read(master_.get(), buffer, sizeof buffer);
    if (n <= 0) return;
    {
        std::lock_guard lock(wireMutex_);
        wire_.append(buffer, static_cast<size_t>(n));
        // Trimmed in large steps, so a long run of requests costs no more per byte.
        if (wire_.size() > 2 * kWireKeep) wire_.erase(0, wire_.size() - kWireKeep);
    }
    Clock::time_point now = Clock::now();
    if (now < silentUntil_) {  // restarting: the camera hears nothing
        line_.Reset();
        lineBytes_ = 0;
        return;
    }
    for (ssize_t i = 0; i < n && master_.valid(); ++i) {
        const char c = buffer[i];
        ++lineBytes_;
        if (line_.partialLength() == 0 && c != '\r' && c != '\n') lineStart_ = now;
        const LineSplitter::Step step = line_.Feed(c);
        if (step == LineSplitter::Step::More) continue;
        // The LF of a CR LF is the same line end: it counts to this request's time on the wire.
        if (c == '\r' && i + 1 < n && buffer[i + 1] == '\n') {
            ++i;
            ++lineBytes_;
        }
        // A line too long for the camera's buffer is no request it can read.
        const std::string line =
            step == LineSplitter::Step::Line ? line_.TakeLine() : kOverlongLine;
        const size_t bytes = lineBytes_;
        lineBytes_ = 0;
        HandleLine(line, bytes, lineStart_);
    }
}

std::string SimServer::WireBytes() const {
    std::lock_guard lock(wireMutex_);
    return wire_;
}

// Server thread: answers one request line as the current fault says.
void SimServer::HandleLine(const std::string& line, size_t wireBytes, Clock::time_point firstByte) {
    if (IsBlankLine(line)) return;
    const int hangUpAfter = hangUpAfter_.load();
    if (hangUpAfter >= 0 && served_++ >= hangUpAfter) {
        HangUp();
        return;
    }
    const int lateMs = LateDelayMs(++requests_);
    if (lateMs == LateAnswer::kNever) return;
    const int silentAfter = silentAfter_.load();
    if (silentAfter >= 0 && requests_ > silentAfter) return;
    const Clock::duration lateBy = std::chrono::milliseconds(lateMs);
    Fault fault = fault_.load();
    std::string reply;
    uint32_t silentForMs = 0;
    switch (fault) {
        case Fault::Silent:
            return;
        case Fault::HangUp:
            HangUp();
            return;
        case Fault::NoEquals:
            reply = "Error: no value\r\nOK>\r\n";
            break;
        case Fault::LongLine:
            reply.assign(kLongLineBytes, 'X');
            break;
        case Fault::Garbage:
            reply = kGarbage;
            break;
        default:
            reply = camera_.HandleRequest(line, silentForMs);
            break;
    }
    const std::string prompt = "OK>\r\n";
    if (fault == Fault::BadPrompt && reply.size() >= prompt.size()) {
        reply.replace(reply.size() - prompt.size(), prompt.size(), "OK?\r\n");
    }
    // A long run of bytes reaches the tool in pieces, as it would off a real line.
    if (fault == Fault::SplitLines)
        Schedule(reply, wireBytes, firstByte, kSplitPiece, kSplitPause, lateBy);
    else if (fault == Fault::LongLine)
        Schedule(reply, wireBytes, firstByte, kLongLinePiece, kLongLinePause, lateBy);
    else
        Schedule(reply, wireBytes, firstByte, 0, {}, lateBy);
    if (silentForMs != 0) silentUntil_ = lastDue_ + std::chrono::milliseconds(silentForMs);
}

// Caller's thread.
void SimServer::AddLateAnswer(const LateAnswer& late) {
    std::lock_guard lock(lateMutex_);
    late_.push_back(late);
}

// Server thread.
int SimServer::LateDelayMs(int number) {
    std::lock_guard lock(lateMutex_);
    for (const LateAnswer& late : late_)
        if (late.request == number) return late.delayMs;
    return 0;
}

// Server thread: the reply is due once request and reply would have crossed the wire, at ten
// bits per byte, counted from the first byte of the request, and `lateBy` after that.
void SimServer::Schedule(const std::string& reply, size_t requestBytes, Clock::time_point firstByte,
                         size_t piece, Clock::duration pause, Clock::duration lateBy) {
    Clock::time_point due = firstByte + lateBy;
    int baud = baud_.load();
    if (baud > 0) {
        auto bits = static_cast<int64_t>(requestBytes + reply.size()) * 10;
        due += std::chrono::nanoseconds(bits * 1000000000 / baud);
    }
    due = std::max(due, lastDue_);  // replies leave in order
    if (piece == 0) piece = std::max<size_t>(reply.size(), 1);
    for (size_t pos = 0; pos < reply.size(); pos += piece) {
        out_.push_back({reply.substr(pos, piece), due});
        lastDue_ = due;
        due += pause;
    }
}

// Server thread: the last stretch before a paced reply is due, too short for a timed wait to end
// on time. Bounded by kWakeEarly.
void SimServer::WaitUntil(Clock::time_point due) {
    while (Clock::now() < due) {
    }
}

std::vector<double> SimServer::TakeLatenessMicros() {
    std::lock_guard<std::mutex> lock(latenessMutex_);
    std::vector<double> taken;
    taken.swap(lateness_);
    return taken;
}

void SimServer::NoteLateness(Clock::time_point due, Clock::time_point sent) {
    std::lock_guard<std::mutex> lock(latenessMutex_);
    if (lateness_.size() < kLatenessSamples)
        lateness_.push_back(std::chrono::duration<double, std::micro>(sent - due).count());
}

// Server thread: writes every reply (or piece) whose time has come, each with one write().
void SimServer::SendDue() {
    outBlocked_ = false;
    while (!out_.empty() && master_.valid() && out_.front().due <= Clock::now()) {
        if (outSent_ == 0 && baud_.load() > 0) NoteLateness(out_.front().due, Clock::now());
        const std::string& bytes = out_.front().bytes;
        ssize_t n = write(master_.get(), bytes.data() + outSent_, bytes.size() - outSent_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            out_.clear();  // the line is gone; nobody will read these
            outSent_ = 0;
            return;
        }
        outSent_ += static_cast<size_t>(std::max<ssize_t>(n, 0));
        if (outSent_ < bytes.size()) {
            outBlocked_ = true;  // the pty buffer is full: go on once the reader made room
            return;
        }
        out_.pop_front();
        outSent_ = 0;
    }
}

// Server thread: closes both sides the server holds, so the tool's slave sees POLLHUP and EIO.
void SimServer::HangUp() {
    master_.reset();
    slaveKeep_.reset();
    out_.clear();
    outSent_ = 0;
    outBlocked_ = false;
}

}  // namespace cam::sim
