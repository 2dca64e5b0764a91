#pragma once
// The options of camctl that come before the command: the connection (Connection.h), what the
// run prints, and the ones that print something about camctl itself and end.

#include <string>

#include "connect/Connection.h"

namespace cam::cli {

enum class CliAction {
    RunCommand,
    Help,
    Version,
    ListFeatures,  // hidden: one feature caption per line, for shell completion
};

struct CliOptions {
    ConnectionRequest request;
    CliAction action = CliAction::RunCommand;
    bool verbose = false;
    bool factoryMode = false;
    bool json = false;
    std::string traceFile;  // --trace, else CAMCTL_TRACE; "" for no trace
    int commandIndex = 0;   // argv index of the command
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
