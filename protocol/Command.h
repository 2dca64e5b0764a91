#pragma once
// The ASCII register protocol: "rd 0x%08X\r\n" and "wr 0x%08X %u\r\n" requests, answered by a
// line holding "=" and the value, then "OK>". Collects reply lines byte by byte, checks them,
// converts values, logs every received line and reports the link state.
//
// Thread: the host's main thread only; one exchange at a time. Between exchanges the host calls
// ReceiveLine(true) on its own timer (every 25 ms) so unasked lines are logged as they arrive.
// A window that must keep painting while an exchange waits sets a wait pump; the exchange then
// waits in slices and runs the pump between them (see SetWaitPump).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comm/Host.h"
#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"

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

// Value text of a read reply: optional sign, base from the prefix (0x/0X hex, leading 0 octal,
// else decimal), saturating at the 32-bit limits. False, with `value` untouched, unless the whole
// text is one such number: "&H1F", "12abc", a word or nothing are no value.
bool ParseRegisterValue(const std::string& text, int32_t& value);

// Why the last exchange failed.
enum class ExchangeFault {
    None,       // it succeeded
    NotSent,    // the request did not go out whole, or the host gave up before it was sent
    NoAnswer,   // no complete answer within the time-out
    Refused,    // the first answer line holds no "=" (an error text of the camera)
    BadReply,   // the answer's value is no number (LastBadValue)
    BadPrompt,  // the line after the answer is not "OK>"
};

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

    // A request of another program that shares this line, run as one exchange of its own:
    // sends `request` (one "rd" or "wr" line with its line end) and returns in `reply` the lines
    // the camera sent, up to and with "OK>". NoAnswer when no prompt came within `timeout`.
    ExchangeFault Forward(const std::string& request, std::vector<std::string>& reply,
                          uint32_t timeout = kDefaultTimeout);
    // Runs `hook` before each exchange of this object's own starts (not during one, and never
    // within itself), so that requests of other programs go out between this program's
    // exchanges and wait at most for the one in flight. Empty: none.
    void SetBetweenExchanges(std::function<void()> hook) { between_ = std::move(hook); }

    // Why the last exchange failed; None after a success.
    ExchangeFault LastFault() const { return fault_; }
    // The value text of the last answer that was no number (ExchangeFault::BadReply).
    const std::string& LastBadValue() const { return badValue_; }

    CommandTable& table() { return table_; }
    CommChannel& channel() { return channel_; }

  private:
    bool Abandoned() const;
    bool LineGone();
    bool ReceiveLineWithin(bool log, uint32_t maxWaitMs);
    bool WaitForLine(uint32_t start, uint32_t timeout);
    ExchangeFault WaitForAnswer(uint32_t address, uint32_t start, uint32_t timeout,
                                ParsedLine& answer);
    void Discard(const std::string& line);
    void TakeUntilPrompt(uint32_t start, uint32_t timeout);
    bool Exchange(const std::string& request, uint32_t address, uint32_t timeout, bool notifyStatus,
                  int32_t* value);
    bool Fail(ExchangeFault fault, bool offline);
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
    ExchangeFault fault_ = ExchangeFault::None;
    std::string badValue_;
    std::string request_;  // the request of the running exchange, without its line end
    char buffer_[kLineBufferSize];
    int count_ = 0;
    std::deque<std::string> lines_;
};

}  // namespace cam
