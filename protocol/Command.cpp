#include "protocol/Command.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "comm/Clock.h"
#include "comm/CommChannel.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"

namespace cam {

namespace {

int32_t Saturate(long long v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Decimal with optional sign up to the first non-digit; 0 without digits; saturating.
int32_t ParseDecimal(const std::string& text) {
    return Saturate(std::strtoll(text.c_str(), nullptr, 10));
}

// "&H" followed by hexadecimal digits: an unsigned 32-bit number whose bits form the result.
// Fills the text fields of `parsed`: blanks, CR and LF removed, then name, separator and value
// texts. False when the line has neither "=" nor "?".
bool SplitLine(const std::string& line, ParsedLine& parsed) {
    parsed = ParsedLine{};
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') parsed.text.push_back(c);
    size_t sep = parsed.text.find('=');
    if (sep == std::string::npos) sep = parsed.text.find('?');
    if (sep == std::string::npos) {
        parsed.parseError = true;
        return false;
    }
    parsed.name = parsed.text.substr(0, sep);
    parsed.separator = parsed.text.substr(sep, 1);
    std::string rest = parsed.text.substr(sep + 1);
    size_t comma = parsed.separator == "=" ? rest.find(',') : std::string::npos;
    parsed.valueText = rest.substr(0, comma);
    if (comma != std::string::npos) parsed.secondValueText = rest.substr(comma + 1);
    return true;
}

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

// True when `name` is the address text of `address`: "0x" and its hexadecimal digits, in either
// case.
bool NamesRegister(const std::string& name, uint32_t address) {
    if (name.size() < 3 || name.size() > 10 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X'))
        return false;
    for (size_t i = 2; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return std::strtoul(name.c_str() + 2, nullptr, 16) == address;
}

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

int32_t ParseAmpersandHex(const std::string& digits) {
    uint32_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        v = v * 16u + static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(v);
}

}  // namespace

bool ParseRegisterValue(const std::string& text, int32_t& value) {
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);  // beyond its range: saturated
    if (end == text.c_str() || end != text.c_str() + text.size()) return false;
    value = Saturate(v);
    return true;
}

Command::Command(CommChannel& channel, CommandTable& table, OnlineStatusRegistry& status,
                 const Host& host)
    : channel_(channel), table_(table), status_(status), host_(host) {}

void Command::ResetReceive() {
    count_ = 0;
    lines_.clear();
}

bool Command::ReceiveLine(bool log) {
    return ReceiveLineWithin(log, 10);
}

// Takes bytes one at a time until a line ends, the line buffer overflows, or no byte arrives
// within `maxWaitMs`. A CR just before the LF (the camera's CR LF) is not part of the line; a line
// ended by LF alone keeps all its bytes.
bool Command::ReceiveLineWithin(bool log, uint32_t maxWaitMs) {
    for (;;) {
        if (channel_.ReadUntil(&buffer_[count_], 1, maxWaitMs) == 0) return false;
        if (buffer_[count_] == '\n') {
            const int length = count_ > 0 && buffer_[count_ - 1] == '\r' ? count_ - 1 : count_;
            std::string line(buffer_, static_cast<size_t>(length));
            lines_.push_back(line);
            if (log && host_.log) {
                host_.log->AddTerminalLine("Rx: " + line);
                host_.log->AddMessage(line);
            }
            count_ = 0;
            return true;
        }
        if (++count_ >= kLineBufferSize) {
            host_.Message("RS-232C receiving buffer overflowed", MessageIcon::Exclamation,
                          "Communication Error");
            count_ = 0;
            return false;
        }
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
bool Command::WaitForLine(uint32_t start, uint32_t timeout) {
    for (;;) {
        uint32_t wait = RemainingMs(start, timeout);
        if (waitPump_) wait = std::min(wait, kPumpSliceMs);
        if (ReceiveLineWithin(true, wait)) return true;
        if (ElapsedSince(start) >= timeout || LineGone()) return false;
        if (waitPump_) {
            waitPump_->PumpEvents();
            if (waitPump_->RunAbandoned()) return false;
        }
    }
}

bool Command::TimedOut() const {
    return fault_ == ExchangeFault::NoAnswer && !channel_.LineLost() && !Abandoned();
}

bool Command::Fail(ExchangeFault fault, bool offline) {
    fault_ = fault;
    if (offline) status_.SetOffline();
    return false;
}

// Logs that `line` was taken off the line but is no part of the running exchange's answer.
void Command::Discard(const std::string& line) {
    if (host_.log)
        host_.log->AddTerminalLine(kDiscardedPrefix + line + " (no answer to " + request_ + ")");
}

// Waits for the first line of the answer to the request for `address`. A line that names another
// register, and a prompt before any answer, are what is left of an answer that came after its
// own exchange had given up: they are logged as discarded and the wait goes on, so a late answer
// is never taken for this request's. A line without "=" is the camera's refusal; the rest of it,
// up to the prompt, is taken so that the next exchange does not read that prompt.
ExchangeFault Command::WaitForAnswer(uint32_t address, uint32_t start, uint32_t timeout,
                                     ParsedLine& answer) {
    for (;;) {
        if (!WaitForLine(start, timeout)) return ExchangeFault::NoAnswer;
        const std::string line = PopLine();
        if (line == "OK>") {
            Discard(line);
            continue;
        }
        if (line.find('=') == std::string::npos) {
            TakeUntilPrompt(start, timeout);
            return ExchangeFault::Refused;
        }
        SplitLine(line, answer);
        if (NamesRegister(answer.name, address)) return ExchangeFault::None;
        Discard(line);
    }
}

bool Command::Exchange(const std::string& request, uint32_t address, uint32_t timeout,
                       bool notifyStatus, int32_t* value) {
    RunBetweenExchanges();
    fault_ = ExchangeFault::None;
    badValue_.clear();
    // Lines that arrived before the request are logged and then discarded; they are never taken
    // for this request's answer.
    if (Abandoned()) return Fail(ExchangeFault::NotSent, false);
    ReceiveAvailable(true);
    ResetReceive();
    request_ = WithoutLineEnd(request);
    // Not every byte went out: the camera cannot answer this request.
    if (!channel_.Write(request)) return Fail(ExchangeFault::NotSent, notifyStatus);
    const uint32_t start = TickCount();
    ExchangeFlag waiting(exchanging_);
    ParsedLine answer;
    const ExchangeFault fault = WaitForAnswer(address, start, timeout, answer);
    if (fault != ExchangeFault::None)
        return Fail(fault, notifyStatus && fault == ExchangeFault::NoAnswer);
    const bool isNumber = !value || ParseRegisterValue(answer.valueText, *value);
    if (!isNumber) badValue_ = answer.valueText;
    if (!WaitForLine(start, timeout)) return Fail(ExchangeFault::NoAnswer, notifyStatus);
    if (PopLine() != "OK>") {
        ReceiveLineWithin(true, 5);  // take and log what follows a bad prompt
        return Fail(ExchangeFault::BadPrompt, false);
    }
    status_.SetOnline();  // the camera answered, whatever it said
    return isNumber || Fail(ExchangeFault::BadReply, false);
}

void Command::RunBetweenExchanges() {
    if (!between_ || inBetween_ || exchanging_) return;
    ExchangeFlag running(inBetween_);
    between_();
}

ExchangeFault Command::Forward(const std::string& request, std::vector<std::string>& reply,
                               uint32_t timeout) {
    reply.clear();
    fault_ = ExchangeFault::None;
    if (Abandoned()) return fault_ = ExchangeFault::NotSent;
    ReceiveAvailable(true);
    ResetReceive();
    request_ = WithoutLineEnd(request);
    if (!channel_.Write(request)) {
        Fail(ExchangeFault::NotSent, true);
        return fault_;
    }
    const uint32_t start = TickCount();
    ExchangeFlag waiting(exchanging_);
    while (WaitForLine(start, timeout)) {
        reply.push_back(PopLine());
        if (reply.back() == "OK>") {
            status_.SetOnline();
            return fault_;
        }
    }
    Fail(ExchangeFault::NoAnswer, true);
    return fault_;
}

void Command::TakeUntilPrompt(uint32_t start, uint32_t timeout) {
    while (WaitForLine(start, timeout))
        if (PopLine() == "OK>") return;
}

bool Command::ReadRegister(uint32_t address, int32_t& value, uint32_t timeout, bool notifyStatus) {
    char request[32];
    std::snprintf(request, sizeof request, "rd 0x%08X\r\n", address);
    return Exchange(request, address, timeout, notifyStatus, &value);
}

bool Command::WriteRegister(uint32_t address, int32_t value, uint32_t timeout, bool notifyStatus) {
    char request[48];
    std::snprintf(request, sizeof request, "wr 0x%08X %u\r\n", address,
                  static_cast<uint32_t>(value));
    return Exchange(request, address, timeout, notifyStatus, nullptr);
}

bool Command::ReadCmd(CmdId cmdId, int32_t& value, uint32_t timeout, bool notifyStatus) {
    return ReadRegister(table_.GetCmdAddress(cmdId), value, timeout, notifyStatus);
}

bool Command::WriteCmd(CmdId cmdId, int32_t value, uint32_t timeout, bool notifyStatus) {
    return WriteRegister(table_.GetCmdAddress(cmdId), value, timeout, notifyStatus);
}

bool Command::ReadCmdText(CmdId cmdId, int maxBytes, std::string& text, uint32_t timeout,
                          bool notifyStatus) {
    return ReadText(table_.GetCmdAddress(cmdId), maxBytes, text, timeout, notifyStatus);
}

bool Command::ReadText(uint32_t address, int maxBytes, std::string& text, uint32_t timeout,
                       bool notifyStatus) {
    text.clear();
    for (int offset = 0; offset < maxBytes; offset += 4, address += 4) {
        int32_t word = 0;
        if (!ReadRegister(address, word, timeout, notifyStatus)) return false;
        for (int shift = 24; shift >= 0; shift -= 8) {
            char c = static_cast<char>((static_cast<uint32_t>(word) >> shift) & 0xFF);
            if (c == 0) return true;
            text.push_back(c);
        }
    }
    return true;
}

bool Command::WriteCmdText(CmdId cmdId, int byteCount, const std::string& text, uint32_t timeout,
                           bool notifyStatus) {
    const uint32_t address = table_.GetCmdAddress(cmdId);
    for (int k = 0; k < byteCount; k += 4) {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            int pos = k + i;
            unsigned char c = pos < byteCount && pos < static_cast<int>(text.size())
                                  ? static_cast<unsigned char>(text[pos])
                                  : 0;
            word = (word << 8) | c;
        }
        if (!WriteRegister(address + static_cast<uint32_t>(k), static_cast<int32_t>(word), timeout,
                           notifyStatus))
            return false;
    }
    return true;
}

bool Command::ParseLine(const std::string& line, ParsedLine& parsed) const {
    if (!SplitLine(line, parsed)) return false;
    parsed.cmd = table_.FindCmdByAddressText(parsed.name, family_);
    if (!parsed.cmd) {
        parsed.parseError = true;
        return false;
    }
    parsed.intValue = parsed.valueText.rfind("&H", 0) == 0
                          ? ParseAmpersandHex(parsed.valueText.substr(2))
                          : ParseDecimal(parsed.valueText);
    return true;
}

}  // namespace cam
