#include "protocol/Command.h"

#include <algorithm>
#include <array>

#include "comm/Clock.h"
#include "comm/CommChannel.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"

namespace cam {

namespace {

// Registers read only to put the line back in step after a time-out: the last word of the
// vendor name, the model name and the device version. Every camera has them (the texts are 64
// bytes long) and they are not read otherwise unless a text fills its 64 bytes.
constexpr std::array<uint32_t, 3> kSyncRegisters = {0x00000040, 0x00000080, 0x00000100};

// Marks an exchange in progress for as long as it lives.
class ExchangeFlag {
  public:
    explicit ExchangeFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ExchangeFlag() { flag_ = false; }
    ExchangeFlag(const ExchangeFlag&) = delete;
    ExchangeFlag& operator=(const ExchangeFlag&) = delete;

  private:
    bool& flag_;
};

bool Answers(const ReplyLine& reply, uint32_t address) {
    return reply.kind == ReplyKind::Answer && reply.address == address;
}

}  // namespace

Command::Command(CommChannel& channel, CommandTable& table, OnlineStatusRegistry& status,
                 const Host& host)
    : channel_(channel), table_(table), status_(status), host_(host) {}

void Command::ResetReceive() {
    splitter_.Reset();
    lines_.clear();
}

bool Command::ReceiveLine(bool log) {
    return ReceiveLineWithin(log, 10);
}

// Takes bytes one at a time until a line ends, the line buffer overflows, or no byte arrives
// within `maxWaitMs`. Line ends are the codec's (wire/LineSplitter.h).
bool Command::ReceiveLineWithin(bool log, uint32_t maxWaitMs) {
    for (;;) {
        char byte = 0;
        if (channel_.ReadUntil(&byte, 1, maxWaitMs) == 0) return false;
        switch (splitter_.Feed(byte)) {
            case LineSplitter::Step::More:
                continue;
            case LineSplitter::Step::Overflow:
                host_.Message("RS-232C receiving buffer overflowed", MessageIcon::Exclamation,
                              "Communication Error");
                return false;
            case LineSplitter::Step::Line:
                break;
        }
        std::string line = splitter_.TakeLine();
        if (log && host_.log) {
            host_.log->AddTerminalLine("Rx: " + line);
            host_.log->AddMessage(line);
        }
        lines_.push_back(std::move(line));
        return true;
    }
}

int Command::ReceiveAvailable(bool log) {
    if (exchanging_ || LineGone()) return 0;
    int lines = 0;
    while (ReceiveLineWithin(log, 0)) ++lines;
    return lines;
}

std::string Command::PopLine() {
    if (lines_.empty()) return {};
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

// The strip turns red before the operator reads why.
bool Command::LineGone() {
    if (!channel_.LineLost()) return false;
    if (status_.IsOnline()) status_.SetOffline();
    channel_.CheckLine();
    return true;
}

bool Command::Abandoned() const {
    return waitPump_ && waitPump_->RunAbandoned();
}

// Waits, blocking on the data, until a line is queued or `timeout` has passed since `start`.
// At least one attempt is made even when the time is already up. With a wait pump the wait is
// cut into slices and the pump runs between them. A line whose device went away, or a run the
// host abandoned, ends the wait at once.
Command::Wait Command::WaitForLine(uint32_t start, uint32_t timeout) {
    for (;;) {
        uint32_t wait = RemainingMs(start, timeout);
        if (waitPump_) wait = std::min(wait, kPumpSliceMs);
        if (ReceiveLineWithin(true, wait)) return Wait::Line;
        if (LineGone()) return Wait::Lost;
        if (ElapsedSince(start) >= timeout) return Wait::TimeOut;
        if (waitPump_) {
            waitPump_->PumpEvents();
            if (waitPump_->RunAbandoned()) return Wait::Abandoned;
        }
    }
}

ExchangeFault Command::NoLineFault(Wait wait) const {
    switch (wait) {
        case Wait::Lost:
            return ExchangeFault::LineLost;
        case Wait::Abandoned:
            return ExchangeFault::Abandoned;
        default:
            // Lines came, but none answered this request: that is what the camera did.
            return error_.discarded.empty() ? ExchangeFault::NoAnswer
                                            : ExchangeFault::WrongRegister;
    }
}

bool Command::TimedOut() const {
    return error_.fault == ExchangeFault::NoAnswer;
}

Unexpected<ExchangeError> Command::Fail(ExchangeFault fault, bool offline) {
    error_.fault = fault;
    if (offline) status_.SetOffline();
    return Unexpected(error_);
}

// Logs that `line` was taken off the line but is no part of the running exchange's answer.
void Command::Discard(const std::string& line, const std::string& note) {
    error_.discarded.push_back(line);
    if (host_.log) host_.log->AddTerminalLine(kDiscardedPrefix + line + " (" + note + ")");
}

// Waits for the first line of the answer to the request for `address`. A line that names another
// register, and a prompt before any answer, are what is left of an answer that came after its
// own exchange had given up: they are logged as discarded and the wait goes on, so a late answer
// is never taken for this request's. A line without "=" is the camera's refusal; the rest of it,
// up to the prompt, is taken so that the next exchange does not read that prompt.
ExchangeFault Command::WaitForAnswer(uint32_t address, uint32_t start, uint32_t timeout,
                                     ReplyLine& answer) {
    const std::string note = "no answer to " + error_.request;
    for (;;) {
        const Wait wait = WaitForLine(start, timeout);
        if (wait != Wait::Line) return NoLineFault(wait);
        std::string line = PopLine();
        ReplyLine reply = ParseReplyLine(line);
        if (reply.kind == ReplyKind::Other) {
            error_.reply.push_back(std::move(line));
            TakeUntilPrompt(start, timeout);
            return ExchangeFault::Refused;
        }
        if (Answers(reply, address)) {
            error_.reply.push_back(std::move(line));
            answer = std::move(reply);
            return ExchangeFault::None;
        }
        Discard(line, note);
    }
}

ExchangeFault Command::WaitForPrompt(uint32_t start, uint32_t timeout) {
    const Wait wait = WaitForLine(start, timeout);
    if (wait != Wait::Line)
        return wait == Wait::TimeOut ? ExchangeFault::NoAnswer : NoLineFault(wait);
    error_.reply.push_back(PopLine());
    if (error_.reply.back() == kPrompt) return ExchangeFault::None;
    ReceiveLineWithin(true, 5);  // take and log what follows a bad prompt
    return ExchangeFault::BadPrompt;
}

// The rest of a refusal, up to its prompt. Without the prompt the camera is not done with the
// request: the line is out of step.
void Command::TakeUntilPrompt(uint32_t start, uint32_t timeout) {
    while (WaitForLine(start, timeout) == Wait::Line) {
        error_.reply.push_back(PopLine());
        if (error_.reply.back() == kPrompt) return;
    }
    outOfStep_ = true;
}

ExchangeResult Command::Read(uint32_t address, uint32_t timeout, bool notifyStatus) {
    return Exchange({RequestKind::Read, address, 0}, timeout, notifyStatus);
}

ExchangeResult Command::Write(uint32_t address, uint32_t value, uint32_t timeout,
                              bool notifyStatus) {
    return Exchange({RequestKind::Write, address, value}, timeout, notifyStatus);
}

ExchangeResult Command::Exchange(const WireRequest& request, uint32_t timeout, bool notifyStatus) {
    RunBetweenExchanges();
    error_ = ExchangeError{};
    error_.request = RequestText(request);
    error_.sent = false;
    if (Abandoned()) return Fail(ExchangeFault::NotSent, false);
    // Lines that arrived before the request are logged and then dropped; they are never taken
    // for this request's answer.
    ReceiveAvailable(true);
    ResetReceive();
    ExchangeFlag waiting(exchanging_);
    if (outOfStep_) {
        const ExchangeFault sync = Resync(request.address, timeout);
        if (sync != ExchangeFault::None)
            return Fail(sync, notifyStatus && sync == ExchangeFault::NoAnswer);
    }
    if (!channel_.Write(FormatRequest(request)))
        return Fail(channel_.LineLost() ? ExchangeFault::LineLost : ExchangeFault::NotSent,
                    notifyStatus);
    error_.sent = true;
    const uint32_t start = TickCount();
    ReplyLine answer;
    ExchangeFault fault = WaitForAnswer(request.address, start, timeout, answer);
    if (fault == ExchangeFault::None) fault = WaitForPrompt(start, timeout);
    if (fault == ExchangeFault::NoAnswer || fault == ExchangeFault::WrongRegister ||
        fault == ExchangeFault::Abandoned)
        outOfStep_ = true;  // the camera may still answer, at any time
    if (fault != ExchangeFault::None)
        return Fail(fault, notifyStatus && fault == ExchangeFault::NoAnswer);
    status_.SetOnline();  // the camera answered, whatever it said
    return Judge(request, answer);
}

// The answer's value, strictly read; a write's echo must name the value written.
ExchangeResult Command::Judge(const WireRequest& request, const ReplyLine& answer) {
    const std::optional<uint32_t> value = ParseReplyValue(answer.valueText);
    if (!value) return Fail(ExchangeFault::BadReply, false);
    if (request.kind == RequestKind::Write && *value != request.value) {
        error_.kept = *value;
        return Fail(ExchangeFault::NotKept, false);
    }
    return *value;
}

// After a time-out the camera may still answer the request that gave up, at any time, and a late
// answer to the same register (the LUT data register is read thousands of times in a row) would
// look like the answer to the next request. So the next exchange first reads a sync register,
// one that neither that exchange nor any other the tool makes reads, and discards everything up
// to its answer and prompt: the camera answers in order, so whatever it still owed came first.
// A camera that talks but never answers the sync had a whole time-out to send what it owed, and
// is taken as in step as well. Silence is a time-out of the exchange that wanted to go out.
ExchangeFault Command::Resync(uint32_t nextAddress, uint32_t timeout) {
    const uint32_t sync = PickSyncRegister(nextAddress);
    if (!channel_.Write(FormatRead(sync)))
        return channel_.LineLost() ? ExchangeFault::LineLost : ExchangeFault::NotSent;
    const uint32_t start = TickCount();
    const std::string note = "putting the line back in step after a time-out";
    bool heard = false;
    bool answered = false;  // the line before is the sync register's answer
    for (;;) {
        const Wait wait = WaitForLine(start, timeout);
        if (wait == Wait::Lost) return ExchangeFault::LineLost;
        if (wait == Wait::Abandoned) return ExchangeFault::Abandoned;
        if (wait == Wait::TimeOut) {
            if (std::find(unansweredSyncs_.begin(), unansweredSyncs_.end(), sync) ==
                unansweredSyncs_.end())
                unansweredSyncs_.push_back(sync);
            if (!heard) return ExchangeFault::NoAnswer;
            outOfStep_ = false;
            return ExchangeFault::None;
        }
        heard = true;
        const std::string line = PopLine();
        const ReplyLine reply = ParseReplyLine(line);
        if (answered && reply.kind == ReplyKind::Prompt) {
            outOfStep_ = false;
            unansweredSyncs_.clear();
            return ExchangeFault::None;
        }
        answered = Answers(reply, sync);
        if (!answered) Discard(line, note);
    }
}

// A sync register other than the one the next request names, and whose own answer is not still
// on its way from an earlier sync that went unanswered.
uint32_t Command::PickSyncRegister(uint32_t nextAddress) const {
    for (uint32_t candidate : kSyncRegisters) {
        const bool owed = std::find(unansweredSyncs_.begin(), unansweredSyncs_.end(), candidate) !=
                          unansweredSyncs_.end();
        if (candidate != nextAddress && !owed) return candidate;
    }
    return kSyncRegisters[0] != nextAddress ? kSyncRegisters[0] : kSyncRegisters[1];
}

void Command::RunBetweenExchanges() {
    if (!between_ || inBetween_ || exchanging_) return;
    ExchangeFlag running(inBetween_);
    between_();
}

ExchangeResult Command::Forward(const WireRequest& request, std::vector<std::string>& reply,
                                uint32_t timeout) {
    ExchangeResult result = Exchange(request, timeout, true);
    const bool ended = !error_.reply.empty() &&
                       (error_.reply.back() == kPrompt || error_.fault == ExchangeFault::BadPrompt);
    reply = ended ? error_.reply : std::vector<std::string>{};
    return result;
}

}  // namespace cam
