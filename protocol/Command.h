#pragma once
// The ASCII register protocol over the channel: one request ("rd 0x%08X", "wr 0x%08X %u"), then
// the camera's answer ("0xADDRESS=VALUE") and its prompt ("OK>"), read through the one codec of
// the wire (wire/WireCodec.h). Each exchange gives its outcome as a value (ExchangeResult) and
// logs every line it sends and receives. An answer that names another register is never taken
// for this request's; after a time-out the next exchange first puts the line back in step, so a
// late answer is never taken for a later request's, even one to the same register.
//
// Thread: the host's main thread only; one exchange at a time. Between exchanges the host calls
// ReceiveAvailable on its own timer (every 25 ms) so unasked lines are logged as they arrive.
// A window that must keep painting while an exchange waits sets a wait pump; the exchange then
// waits in slices and runs the pump between them (see SetWaitPump).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "comm/Host.h"
#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"
#include "wire/LineSplitter.h"
#include "wire/WireCodec.h"

namespace cam {

class CommChannel;
class CommandTable;
class OnlineStatusRegistry;

struct ParsedLine {
    std::string text;
    std::string name;
    std::string separator;
    std::string valueText;
    std::string secondValueText;
    std::optional<CmdId> cmd;  // the command whose address `name` is; none for no command
    int32_t intValue = 0;
    bool parseError = false;
};

// Why an exchange failed.
enum class ExchangeFault {
    None,           // it succeeded
    NotSent,        // the request did not go out whole, or the host gave up before it was sent
    NoAnswer,       // no answer within the time-out (or no prompt after the answer)
    Refused,        // the first line of the answer holds no "=" (an error text of the camera)
    BadReply,       // the answer's value is no 32-bit number
    BadPrompt,      // the line after the answer is not "OK>"
    WrongRegister,  // lines came, but none answered this request's register
    NotKept,        // a write's echo names another value than the one written
    LineLost,       // the device went away (unplugged, hung up)
    Abandoned,      // the host gave up the run while the answer was awaited
};

// The outcome of a failed exchange, with what crossed the wire for it.
struct ExchangeError {
    ExchangeFault fault = ExchangeFault::None;
    // The request, as sent, without its line end ("rd 0x01001010").
    std::string request;
    // False when the request never went out: it could not be sent, or the camera stayed silent
    // while the line was put back in step after an earlier time-out.
    bool sent = true;
    // The lines the camera sent for it, in order, prompt included.
    std::vector<std::string> reply;
    // Lines taken off the line that answered something else (a late answer, a stray prompt).
    std::vector<std::string> discarded;
    // NotKept: the value the camera's echo names.
    uint32_t kept = 0;
};

// What went wrong and where, in one line: `no answer from the camera on /dev/ttyUSB0 to "rd
// 0x01001010"`. `port` names the line as the user gave it; empty leaves it out.
std::string DescribeExchangeError(const ExchangeError& error, const std::string& port);

// The 32 bits the camera answered (for a write, the value it kept: the one written), or why not.
using ExchangeResult = Expected<uint32_t, ExchangeError>;

class Command {
  public:
    // Starts the terminal-log note of a line that was taken off the line and thrown away.
    static constexpr const char* kDiscardedPrefix = "Discarded: ";

    static constexpr uint32_t kDefaultTimeout = 5000;
    static constexpr int kLineBufferSize = 1024;
    // Longest piece of a wait between two runs of the wait pump: about one screen frame.
    static constexpr uint32_t kPumpSliceMs = 15;

    Command(CommChannel& channel, CommandTable& table, OnlineStatusRegistry& status,
            const Host& host);

    // The family decides which command owns the register the line trigger's divider and pre
    // divider share.
    void SetFamily(CameraFamily family) { family_ = family; }

    // Runs `pump` between the slices of every wait for a reply, so the host's windows repaint
    // while the camera is silent; null (the default) waits in one piece. The pump must not start
    // another exchange; the receiver tick (ReceiveAvailable) takes nothing while one runs.
    void SetWaitPump(IEventPump* pump) { waitPump_ = pump; }
    IEventPump* waitPump() const { return waitPump_; }
    // True while an exchange waits for its reply.
    bool Exchanging() const { return exchanging_; }
    // Whether the last exchange failed because its reply did not come in time; false after an
    // answer, a refusal, a bad reply, a lost line or a run the host gave up.
    bool TimedOut() const;

    void ResetReceive();
    // Takes received bytes; true when a line was completed and queued. Waits at most 10 ms for a
    // byte that has not arrived yet.
    bool ReceiveLine(bool log);
    // Takes every line that has already arrived, without waiting; returns how many were queued.
    // Hosts call this on their receiver tick so the tick never blocks their thread. Takes nothing
    // (returns 0) while an exchange waits: the bytes are that exchange's reply.
    int ReceiveAvailable(bool log);
    // Removes and returns the oldest queued line ("" when none).
    std::string PopLine();
    size_t QueuedLines() const { return lines_.size(); }

    // One exchange: sends the request and waits up to `timeout` ms for its answer and prompt.
    // A read gives the register's 32 bits; a write gives the value the camera kept, which is
    // the one written (an echo of another value fails with NotKept). `notifyStatus` reports a
    // time-out as the camera going offline.
    ExchangeResult Read(uint32_t address, uint32_t timeout = kDefaultTimeout,
                        bool notifyStatus = true);
    ExchangeResult Write(uint32_t address, uint32_t value, uint32_t timeout = kDefaultTimeout,
                         bool notifyStatus = true);

    // Read and Write for callers that only need to know whether it worked; LastError says why
    // not. A read leaves `value` as it was when it fails.
    bool ReadRegister(uint32_t address, int32_t& value, uint32_t timeout = kDefaultTimeout,
                      bool notifyStatus = true);
    bool WriteRegister(uint32_t address, int32_t value, uint32_t timeout = kDefaultTimeout,
                       bool notifyStatus = true);
    bool ReadCmd(CmdId cmdId, int32_t& value, uint32_t timeout = kDefaultTimeout,
                 bool notifyStatus = true);
    bool WriteCmd(CmdId cmdId, int32_t value, uint32_t timeout = kDefaultTimeout,
                  bool notifyStatus = true);
    // The text that starts at register `address`: four bytes per register, the first in the
    // most significant byte, up to a zero byte or `maxBytes`.
    bool ReadText(uint32_t address, int maxBytes, std::string& text,
                  uint32_t timeout = kDefaultTimeout, bool notifyStatus = true);
    bool ReadCmdText(CmdId cmdId, int maxBytes, std::string& text,
                     uint32_t timeout = kDefaultTimeout, bool notifyStatus = true);
    bool WriteCmdText(CmdId cmdId, int byteCount, const std::string& text,
                      uint32_t timeout = kDefaultTimeout, bool notifyStatus = true);

    bool ParseLine(const std::string& line, ParsedLine& parsed) const;

    // A request of another program that shares this line, run as one exchange of its own.
    // `reply` gets the lines the camera sent for it, up to and with "OK>", when it answered
    // (also with a refusal, a bad value or another value than written: the other program
    // judges those itself); nothing when it did not.
    ExchangeResult Forward(const WireRequest& request, std::vector<std::string>& reply,
                           uint32_t timeout = kDefaultTimeout);
    // Runs `hook` before each exchange of this object's own starts (not during one, and never
    // within itself), so that requests of other programs go out between this program's
    // exchanges and wait at most for the one in flight. Empty: none.
    void SetBetweenExchanges(std::function<void()> hook) { between_ = std::move(hook); }

    // Why the last exchange failed; None after a success.
    ExchangeFault LastFault() const { return error_.fault; }
    // The last exchange's outcome: fault None after a success.
    const ExchangeError& LastError() const { return error_; }
    // True after an exchange gave up on its answer: the answer may still come, so the next
    // exchange first puts the line back in step (see Resync in Command.cpp).
    bool OutOfStep() const { return outOfStep_; }

    CommandTable& table() { return table_; }
    CommChannel& channel() { return channel_; }

  private:
    enum class Wait { Line, TimeOut, Lost, Abandoned };

    bool Abandoned() const;
    bool LineGone();
    bool ReceiveLineWithin(bool log, uint32_t maxWaitMs);
    Wait WaitForLine(uint32_t start, uint32_t timeout);
    ExchangeFault NoLineFault(Wait wait) const;
    ExchangeFault WaitForAnswer(uint32_t address, uint32_t start, uint32_t timeout,
                                ReplyLine& answer);
    ExchangeFault WaitForPrompt(uint32_t start, uint32_t timeout);
    void Discard(const std::string& line, const std::string& note);
    void TakeUntilPrompt(uint32_t start, uint32_t timeout);
    ExchangeResult Exchange(const WireRequest& request, uint32_t timeout, bool notifyStatus);
    ExchangeResult Judge(const WireRequest& request, const ReplyLine& answer);
    ExchangeFault Resync(uint32_t nextAddress, uint32_t timeout);
    uint32_t PickSyncRegister(uint32_t nextAddress) const;
    Unexpected<ExchangeError> Fail(ExchangeFault fault, bool offline);
    void RunBetweenExchanges();

    CommChannel& channel_;
    CommandTable& table_;
    OnlineStatusRegistry& status_;
    const Host& host_;
    CameraFamily family_ = CameraFamily::Unidentified;
    IEventPump* waitPump_ = nullptr;
    bool exchanging_ = false;  // an exchange waits for its reply
    std::function<void()> between_;
    bool inBetween_ = false;  // the between-exchanges hook runs
    ExchangeError error_;     // the running or last exchange's request, lines and fault
    bool outOfStep_ = false;  // an answer may still be on its way (see Resync)
    std::vector<uint32_t> unansweredSyncs_;  // sync registers whose answers may still come
    LineSplitter splitter_{kLineBufferSize};
    std::deque<std::string> lines_;
};

}  // namespace cam
