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
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "send stdin lines, print the time-stamped Tx/Rx log on stdout";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (!args.empty()) return UsageError(*this, "takes no arguments");
        ctx.host.SetLogStream(stdout);
        Command& command = ctx.session.command();
        std::string pending;
        bool inputOpen = true;
        uint32_t lastActivity = TickCount();
        while (inputOpen || ElapsedSince(lastActivity) < kQuietAfterInputMs) {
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
        if (n <= 0) {
            if (!pending.empty()) ctx.session.channel().Write(pending + "\r\n");
            lastActivity = TickCount();
            return false;
        }
        pending.append(buf, static_cast<size_t>(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, eol);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ctx.session.channel().Write(line + "\r\n");
            pending.erase(0, eol + 1);
        }
        lastActivity = TickCount();
        return true;
    }
};

CliRegistration<CmdTerminal> registration;

}  // namespace
}  // namespace cam::cli
