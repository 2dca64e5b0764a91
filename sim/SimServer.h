#pragma once
// Serves a SimCamera on the master side of a pseudo-terminal, on a thread of its own. The tool
// opens the slave path with its ordinary serial code, so every byte goes through the real
// transport.
//
// Thread: Start/Stop and the setters run on the caller's thread; the serving loop runs on the
// server thread and waits in ppoll() on the master and an eventfd, never spinning.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comm/UniqueFd.h"
#include "sim/SimCamera.h"
#include "wire/LineSplitter.h"

namespace cam::sim {

// Faults a test or camsim --fault can switch on; they apply to every following request until
// cleared.
enum class Fault {
    None,
    Silent,      // read requests and answer nothing
    NoEquals,    // first reply line without "=" (an error text), then "OK>"
    BadPrompt,   // the value line, then "OK?" instead of "OK>"
    SplitLines,  // send the reply in small pieces with pauses between them
    LongLine,    // 1024 bytes without LF instead of the reply
    Garbage,     // bytes that form no reply line, then nothing
    HangUp,      // close the master: the slave sees a hang-up
};

// One request answered late: the `request`-th request line since Start (counted from 1) is
// answered `delayMs` milliseconds after its time, or never when `delayMs` is kNever (the camera
// does not hear it). Answers leave in order, so the ones after a late answer wait behind it.
struct LateAnswer {
    static constexpr int kNever = -1;
    int request = 0;
    int delayMs = 0;
    bool operator==(const LateAnswer&) const = default;
};

// Silent, NoEquals, LongLine, Garbage and HangUp do not pass the request to the camera;
// BadPrompt and SplitLines do. After HangUp nothing is served until Stop; a later Start opens a
// new pseudo-terminal.

class SimServer {
  public:
    explicit SimServer(const SimConfig& config);
    ~SimServer();

    // Opens a pseudo-terminal and starts serving. Returns false when no pty could be made.
    bool Start();
    void Stop();

    // Path of the slave side ("/dev/pts/N"), valid after Start.
    const std::string& SlavePath() const { return slavePath_; }

    // Delays each reply by the wire time of request and reply at 10 bits per byte; 0: no pacing.
    void SetBaud(int baud) { baud_.store(baud); }
    void SetFault(Fault fault) { fault_.store(fault); }
    // Answers the first `requests` request lines, then hangs up at the next one as HangUp does;
    // -1 (the default) never. Counted from Start.
    void SetHangUpAfter(int requests) { hangUpAfter_.store(requests); }
    // Answers the first `requests` request lines, then goes silent as Silent does, with the
    // line still up (a camera that stopped); -1 (the default) never. Counted from Start.
    void SetSilentAfter(int requests) { silentAfter_.store(requests); }
    // Adds a request to answer late or never (see LateAnswer).
    void AddLateAnswer(const LateAnswer& late);

    SimCamera& camera() { return camera_; }

    // How late each paced reply left against its due time, in microseconds, since the last call
    // (at most kLatenessSamples of them).
    std::vector<double> TakeLatenessMicros();
    static constexpr size_t kLatenessSamples = 100000;
    // A paced reply is waited for on the clock for the last stretch of this length.
    static constexpr std::chrono::microseconds kWakeEarly{150};
    // The bytes that reached the camera since Start, exactly as they came off the line: all of
    // them, or at least the last kWireKeep once there were more. Any thread.
    std::string WireBytes() const;
    static constexpr size_t kWireKeep = 64 * 1024;

    static constexpr size_t kSplitPiece = 4;  // SplitLines: bytes per piece
    static constexpr std::chrono::milliseconds kSplitPause{20};
    static constexpr size_t kLongLinePiece = 128;  // LongLine: bytes per piece
    static constexpr std::chrono::milliseconds kLongLinePause{2};

  private:
    using Clock = std::chrono::steady_clock;
    struct Output {
        std::string bytes;
        Clock::time_point due;
    };

    // All of these run on the server thread.
    void Serve();
    bool WaitOnce();
    void ReadRequests();
    void HandleLine(const std::string& line, size_t wireBytes, Clock::time_point firstByte);
    void Schedule(const std::string& reply, size_t requestBytes, Clock::time_point firstByte,
                  size_t piece, Clock::duration pause, Clock::duration lateBy);
    // The delay of request `number`: 0 for none, LateAnswer::kNever for no answer.
    int LateDelayMs(int number);
    void SendDue();
    void WaitUntil(Clock::time_point due);
    void NoteLateness(Clock::time_point due, Clock::time_point sent);
    void HangUp();

    void CloseAll();

    SimCamera camera_;
    std::string slavePath_;
    UniqueFd master_;
    UniqueFd slaveKeep_;  // keeps the slave open so the master never sees a hang-up by itself
    UniqueFd wake_;
    std::atomic<int> baud_{0};
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> hangUpAfter_{-1};
    std::atomic<int> silentAfter_{-1};
    std::thread thread_;
    mutable std::mutex wireMutex_;  // guards wire_, which the server thread fills
    std::string wire_;

    // Server thread state: the request line being received and the replies waiting for their
    // time on the wire.
    static constexpr size_t kMaxLine = 1024;  // a camera's line buffer
    LineSplitter line_{kMaxLine};
    size_t lineBytes_ = 0;  // bytes since the last line, line ends included
    Clock::time_point lineStart_;
    std::deque<Output> out_;
    size_t outSent_ = 0;       // bytes of out_.front() already written
    bool outBlocked_ = false;  // the master took only part of a reply: wait for POLLOUT
    Clock::time_point lastDue_;
    Clock::time_point silentUntil_;  // bytes arriving before this are dropped (reset)
    int served_ = 0;                 // request lines answered since Start
    int requests_ = 0;               // request lines since Start
    std::mutex lateMutex_;           // guards late_, which the caller's thread fills
    std::vector<LateAnswer> late_;
    std::mutex latenessMutex_;
    std::vector<double> lateness_;
};

}  // namespace cam::sim
