// camctl terminal: sends each line of standard input to the camera with CR LF and prints the
// time-stamped "Tx: "/"Rx: " log on standard output, as the terminal window shows it.
//
// Every line is a request the camera answers up to its prompt "OK>" (an error line is an answer
// too), so the next line goes out only after that prompt, or once 5 s have passed without it;
// after the input ends camctl waits in the same way for the last request. A blank line (nothing
// but blanks and tabs) is no request: the camera answers nothing to it, so it is not sent and no
// prompt is waited for. A request without its prompt makes the exit status 1; two in a row
// without any answer mean the camera is gone, and the rest of the input is not sent.

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "comm/Clock.h"
#include "comm/CommChannel.h"
#include "protocol/CameraSession.h"
#include "protocol/ShownText.h"

namespace cam::cli {
namespace {

constexpr uint32_t kPromptTimeoutMs = Command::kDefaultTimeout;
// How long one look at standard input waits; the camera's lines are taken between two looks.
constexpr int kInputTickMs = 25;
// Requests in a row without any answer after which the camera is taken as gone.
constexpr int kSilentRequestsToStop = 2;

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Takes the first line of `pending`: CR LF, LF and a lone CR each end one. A CR at the very end
// waits for the next input, which may bring its LF; at the end of the input the rest is the last
// line.
bool TakeLine(std::string& pending, bool ended, std::string& line) {
    const size_t eol = pending.find_first_of("\r\n");
    if (eol == std::string::npos || (pending[eol] == '\r' && eol + 1 == pending.size())) {
        if (!ended || pending.empty()) return false;
        line = pending.substr(0, eol);
        pending.clear();
        return true;
    }
    line = pending.substr(0, eol);
    const bool crlf = pending[eol] == '\r' && pending[eol + 1] == '\n';
    pending.erase(0, eol + (crlf ? 2 : 1));
    return true;
}

class TerminalRun {
  public:
    explicit TerminalRun(CliContext& ctx) : ctx_(ctx), command_(ctx.session.command()) {}

    int Run() {
        while (!ctx_.host.CancelRequested()) {
            if (!request_) {
                if (!inputOpen_ && !RequestPending()) break;  // each request had its answer
                if (silentInRow_ >= kSilentRequestsToStop) return Stopped();
                SendNextLine();
            }
            // The channel has said which port went away.
            if (ctx_.session.channel().LineLost()) return kExitPort;
            Wait();
            TakeReplies();
            CheckTimeout();
        }
        return failed_ ? kExitCamera : kExitOk;
    }

  private:
    // Whether the input read so far holds a request still to send.
    bool RequestPending() const {
        return pending_.find_first_not_of(" \t\r\n") != std::string::npos;
    }

    // Sends the next request of the input, skipping blank lines.
    void SendNextLine() {
        std::string line;
        while (TakeLine(pending_, !inputOpen_, line)) {
            if (IsBlank(line)) continue;
            ctx_.session.channel().Write(line + "\r\n");
            request_ = line;
            answered_ = false;
            sentAt_ = TickCount();
            return;
        }
    }

    // Waits up to one tick for input while there is input, else up to one receiver tick for
    // the camera.
    void Wait() {
        if (inputOpen_)
            ReadInput();
        else
            command_.ReceiveLine(true);
    }

    void ReadInput() {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, kInputTickMs) <= 0) return;
        char buf[512];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0)
            inputOpen_ = false;
        else
            pending_.append(buf, static_cast<size_t>(n));
    }

    // Every line the camera sent meanwhile is logged; the prompt closes the open request.
    void TakeReplies() {
        command_.ReceiveAvailable(true);
        while (command_.QueuedLines() > 0) {
            const std::string line = command_.PopLine();
            if (!request_) continue;
            answered_ = true;
            if (line != "OK>") continue;
            request_.reset();
            silentInRow_ = 0;
        }
    }

    void CheckTimeout() {
        if (!request_ || ElapsedSince(sentAt_) < kPromptTimeoutMs) return;
        const std::string camera = "the camera on " + ctx_.host.portName();
        const std::string quoted = "\"" + ShownBytes(*request_) + "\"";
        ctx_.host.PrintLine(answered_
                                ? camera + " sent no prompt \"OK>\" after its answer to " + quoted
                                : "no answer from " + camera + " to " + quoted);
        silentInRow_ = answered_ ? 0 : silentInRow_ + 1;
        failed_ = true;
        request_.reset();
    }

    int Stopped() {
        ctx_.host.PrintLine("the camera on " + ctx_.host.portName() +
                            " stopped answering; the rest of the input was not sent");
        return kExitCamera;
    }

    CliContext& ctx_;
    Command& command_;
    std::string pending_;
    bool inputOpen_ = true;
    std::optional<std::string> request_;  // the line sent whose prompt has not come yet
    bool answered_ = false;               // a line came back since it was sent
    uint32_t sentAt_ = 0;
    int silentInRow_ = 0;
    bool failed_ = false;
};

class CmdTerminal : public CliCommand {
  public:
    const char* Name() const override { return "terminal"; }
    // One stdin, one archive: a command for one camera at a time.
    bool RunsOnSeveral() const override { return false; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "send stdin lines, each after the prompt of the one before, and print the "
               "time-stamped Tx/Rx log on stdout";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        return NoArguments(args);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& /*args*/) override {
        ctx.host.SetLogStream(stdout);
        ctx.host.Follow(nullptr);  // its lines are no exchanges
        return TerminalRun(ctx).Run();
    }
};

CliRegistration<CmdTerminal> terminalRegistration;

}  // namespace
}  // namespace cam::cli
