// camctl serve: holds the camera on --port and serves it on the user's share socket, as the
// window does while it is open, so that scripts reach a camera on a line PC without a display.
// Runs until SIGTERM or Ctrl-C, then removes its socket.

#include <poll.h>

#include <csignal>
#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "comm/ShareSocket.h"
#include "connect/Connection.h"
#include "protocol/CameraSession.h"
#include "share/ShareServer.h"

namespace cam::cli {
namespace {

std::optional<std::string> ServeError(const std::vector<std::string>& args,
                                      const ConnectionRequest* request) {
    if (auto why = NoArguments(args)) return why;
    if (!request || request->devicePath.empty() || request->viaWindow)
        return "serves a device given with --port";
    return std::nullopt;
}

class CmdServe : public CliCommand {
  public:
    const char* Name() const override { return "serve"; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "hold the --port camera and serve it to camctl and scripts";
    }

    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions& options) const override {
        return ServeError(args, &options.request);
    }

    // One program holds one camera.
    bool RunsOnSeveral() const override { return false; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (auto why = ServeError(args, ctx.request)) return UsageError(*this, *why);
        std::string error;
        const std::string folder = ShareFolder(error);
        const std::string path =
            folder.empty() ? std::string() : ShareSocketPath(folder, ctx.request->devicePath);
        ShareServer server(ctx.session.command(), ctx.host.host());
        if (path.empty() || !server.Listen(path, error)) {
            ctx.host.PrintLine("cannot serve " + ctx.request->devicePath + ": " + error);
            return kExitPort;
        }
        std::printf("serving %s on %s\n", ctx.request->devicePath.c_str(), path.c_str());
        std::fflush(stdout);
        ServeUntilSignal(server);
        return kExitOk;
    }

  private:
    // The signals stay blocked outside the wait, so one that comes between the check and the
    // wait still ends it.
    static void ServeUntilSignal(ShareServer& server) {
        sigset_t stop, previous;
        sigemptyset(&stop);
        sigaddset(&stop, SIGINT);
        sigaddset(&stop, SIGTERM);
        sigprocmask(SIG_BLOCK, &stop, &previous);
        while (CliHost::CaughtSignal() == 0) {
            pollfd p{server.descriptor(), POLLIN, 0};
            if (ppoll(&p, 1, nullptr, &previous) > 0) server.Serve();
        }
        sigprocmask(SIG_SETMASK, &previous, nullptr);
    }
};

CliRegistration<CmdServe> serveRegistration;

}  // namespace
}  // namespace cam::cli
