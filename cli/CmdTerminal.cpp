// camctl terminal: sends each line of standard input to the camera with CR LF and prints the
// time-stamped "Tx: "/"Rx: " log on standard output, as the terminal window shows it.

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "comm/Clock.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

// How long to keep listening for the camera after the last input line.
constexpr uint32_t kQuietAfterInputMs = 500;

class CmdTerminal : public CliCommand {
  public:
    const char* Name() const override { return "terminal"; }
    // One stdin, one archive: a command for one camera at a time.
    bool RunsOnSeveral() const override { return false; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "send stdin lines, print the time-stamped Tx/Rx log on stdout";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        return NoArguments(args);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& /*args*/) override {
        ctx.host.SetLogStream(stdout);
        ctx.host.Follow(nullptr);  // its lines are no exchanges
        Command& command = ctx.session.command();
        std::string pending;
        bool inputOpen = true;
        uint32_t lastActivity = TickCount();
        // Ctrl-C ends it between two receiver ticks.
        while ((inputOpen || ElapsedSince(lastActivity) < kQuietAfterInputMs) &&
               !ctx.host.CancelRequested()) {
            // Waits up to one receiver tick on the input, or, once it has ended, on the line.
            int received = 0;
            if (inputOpen)
                inputOpen = TakeInput(ctx, pending, lastActivity);
            else
                received = command.ReceiveLine(true) ? 1 : 0;
            // The receiver tick: take every line the camera sent meanwhile.
            received += command.ReceiveAvailable(true);
            if (received > 0) {
                command.ResetReceive();
                lastActivity = TickCount();
            }
        }
        return kExitOk;
    }

  private:
    // Waits up to one receiver tick for input; sends every complete line. False at end of input.
    static bool TakeInput(CliContext& ctx, std::string& pending, uint32_t& lastActivity) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 25) <= 0) return true;
        char buf[512];
        ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        const bool ended = n <= 0;
        if (!ended) pending.append(buf, static_cast<size_t>(n));
        for (std::string line; TakeLine(pending, ended, line);)
            ctx.session.channel().Write(line + "\r\n");
        lastActivity = TickCount();
        return !ended;
    }

    // Takes the first line of `pending`: CR LF, LF and a lone CR each end one. A CR at the very
    // end waits for the next input, which may bring its LF; at the end of the input the rest is
    // the last line.
    static bool TakeLine(std::string& pending, bool ended, std::string& line) {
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
};

CliRegistration<CmdTerminal> terminalRegistration;

}  // namespace
}  // namespace cam::cli
