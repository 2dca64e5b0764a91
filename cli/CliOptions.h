#pragma once
// The command line of camctl: the command, its arguments, its own flags, and the options of the
// run: the connection (Connection.h), what the run prints, and the ones that print something
// about camctl itself and end. Options may come before or after the command, as GNU tools take
// them; a command's own flag after it is the command's; "--" ends the options.

#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "connect/Connection.h"

namespace cam::cli {

enum class CliAction {
    RunCommand,
    Help,
    Version,
    ListFeatures,  // hidden: one feature caption per line, for shell completion
};

struct CliOptions {
    // The last connection chosen, with --baud and --pace: the one camera of an ordinary run.
    ConnectionRequest request;
    // Every camera chosen, in the order given (each --port, --com, --simulate, --clNNNN adds
    // one), with the run's --baud and --pace. Two or more make a run on several cameras.
    std::vector<ConnectionRequest> cameras;
    CliAction action = CliAction::RunCommand;
    bool verbose = false;
    bool factoryMode = false;
    bool json = false;
    bool viaWindow = false;  // --via-window, for every camera of the run
    std::string traceFile;   // --trace, else CAMCTL_TRACE; "" for no trace
    CliCommand* command = nullptr;
    std::vector<std::string> arguments;  // the command's arguments, in order, options taken out
    GivenFlags commandFlags;             // the command's own flags that were given
};

// Parses the command line. -1 when the run goes on; otherwise the exit code, after a usage error
// has been printed.
int ParseCliOptions(int argc, char** argv, CliOptions& options);

// Prints one usage error line on stderr; returns kExitUsage.
int CliUsage(const std::string& why);

void PrintHelp();
// "camctl 0.10".
void PrintVersion();

}  // namespace cam::cli
