// camctl: the headless front end of the camera core. Parses the options, opens the line, and
// runs one subcommand from the registry.

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/CliTrace.h"
#include "cli/SeveralCameras.h"
#include "comm/SerialPort.h"
#include "connect/Connection.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

// Every feature caption get and set take, once each, for shell completion.
int ListFeatures() {
    CliHost host;
    CameraSession session(host.host(), nullptr);
    const ControlBindingTable& bindings = session.bindings();
    std::set<std::string> seen;
    for (int i = 0; i < bindings.size(); ++i) {
        const std::string caption = bindings.row(i).caption;
        if (!caption.empty() && seen.insert(caption).second) std::printf("%s\n", caption.c_str());
    }
    return kExitOk;
}

int OpenTrace(const CliOptions& options, CliTrace& trace, CliHost& host) {
    if (options.traceFile.empty()) return kExitOk;
    std::string error;
    if (trace.Open(options.traceFile, error)) {
        host.SetTrace(&trace);
        return kExitOk;
    }
    host.PrintLine(options.traceFile + ": Couldn't open the trace file: " + error);
    return kExitFile;
}

// Opens the line the options name; kExitOk, or kExitPort after one line that says why (unless the
// transport has said it already).
int OpenLine(Connection& connection, const ConnectionRequest& request, CameraSession& session,
             CliHost& host) {
    const int messages = host.messageCount();
    std::string why;
    if (connection.Open(request, session, why)) return kExitOk;
    if (host.messageCount() == messages) host.PrintLine(why);
    return kExitPort;
}

// The usage error of arguments the command refuses without a camera, said once before any trace
// or line is opened; -1 when the run goes on. A run that compares several cameras takes the
// arguments ComparesCameras accepts instead of the command's own.
int CheckArguments(const CliOptions& options, const CliCommand& command,
                   const std::vector<std::string>& args, bool several) {
    if (several && command.ComparesCameras(args)) return -1;
    if (const auto why = command.ArgumentError(args, options)) return UsageError(command, *why);
    return -1;
}

int RunCommand(const CliOptions& options, CliCommand& command,
               const std::vector<std::string>& args) {
    CliHost host;
    host.SetCommandName(command.Name());
    host.SetVerbose(options.verbose);
    if (options.verbose) host.SetLogStream(stderr);
    CliTrace trace;
    if (int rc = OpenTrace(options, trace, host); rc != kExitOk) return rc;
    CameraSession session(host.host(), nullptr);
    host.Follow(&session.command());
    CliContext ctx{session,
                   host,
                   nullptr,
                   options.verbose,
                   options.factoryMode,
                   options.json,
                   &options.request,
                   options.traceFile};
    ctx.flags = options.commandFlags;
    Connection connection;
    const bool connected = command.NeedsConnection(args);
    if (connected) {
        int opened = OpenLine(connection, options.request, session, host);
        if (opened != kExitOk) return opened;
        host.SetPortName(PortDescription(options.request, session));
        const std::string& latency = session.serial().LatencyWarning();
        if (options.verbose && options.request.mode == Transport::ComPort && !latency.empty())
            std::fprintf(stderr, "%s\n", latency.c_str());
    }
    const int result = command.Run(ctx, args);
    // The device went away under the command: the channel has said which port; scripts see the
    // port's status, whatever the command made of its failed exchanges.
    if (connected && session.channel().LineLost()) return kExitPort;
    return result;
}

int Run(int argc, char** argv) {
    CliOptions options;
    if (int rc = ParseCliOptions(argc, argv, options); rc >= 0) return rc;
    switch (options.action) {
        case CliAction::Help:
            PrintHelp();
            return kExitOk;
        case CliAction::Version:
            PrintVersion();
            return kExitOk;
        case CliAction::ListFeatures:
            return ListFeatures();
        case CliAction::RunCommand:
            break;
    }
    CliCommand* command = options.command;
    const std::vector<std::string>& args = options.arguments;
    // A command that needs no line (ports, diff of two files) runs once, whatever the cameras.
    const bool several =
        options.cameras.size() > 1 && (command->NeedsConnection(args) || !command->RunsOnSeveral());
    if (int rc = CheckArguments(options, *command, args, several); rc >= 0) return rc;
    // From here a signal lets the command stop after its exchange in flight; the shell's
    // convention for a run a signal ended is 128 plus the signal's number.
    CliHost::CatchSignals();
    const int result =
        several ? RunOnEveryCamera(options, *command, args) : RunCommand(options, *command, args);
    if (const int signal = CliHost::CaughtSignal(); signal != 0) return 128 + signal;
    return result;
}

}  // namespace
}  // namespace cam::cli

int main(int argc, char** argv) {
    return cam::cli::Run(argc, argv);
}
