#pragma once
// The options of camctl that come before the command: the connection (Connection.h), what the
// run prints, and the ones that print something about camctl itself and end.

#include <string>
#include <vector>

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
    int commandIndex = 0;    // argv index of the command
};

// Parses the options before the command. -1 when the run goes on; otherwise the exit code, after
// a usage error has been printed.
int ParseCliOptions(int argc, char** argv, CliOptions& options);

// Prints one usage error line on stderr; returns kExitUsage.
int CliUsage(const std::string& why);

void PrintHelp();
// "camctl 0.10".
void PrintVersion();

}  // namespace cam::cli
