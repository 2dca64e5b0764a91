// camctl: the headless front end of the camera core. Parses the connection options, opens the
// line, and runs one subcommand from the registry.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/Connection.h"
#include "comm/SerialPort.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

// One option per line: the option with its argument, then its help, whose further lines line up
// under the first (the layout man page generators read as an option list).
void PrintOption(const std::string& option, const char* help) {
    constexpr int kColumn = 36;
    std::printf("  %-*s ", kColumn, option.c_str());
    for (const char* c = help; *c; ++c) {
        std::putchar(*c);
        if (*c == '\n') std::printf("  %-*s ", kColumn, "");
    }
    std::putchar('\n');
}

void PrintHelp() {
    std::printf(
        "camctl - set up a line-scan camera over its serial channel\n\n"
        "Usage: camctl [OPTIONS] COMMAND [ARGS]\n\n"
        "Connection options (default: --com 1 at 9600):\n");
    for (const auto& o : ConnectionOptions())
        PrintOption(std::string(o.flag) + " " + o.argument, o.help);
    PrintOption("--verbose", "print the Tx/Rx log on stderr");
    PrintOption("--factory",
                "factory mode: factory parameters, the Factory area, the serial number");
    PrintOption("--help", "this text");
    std::printf("\nCommands:\n");
    for (const auto& c : CliRegistry::Instance().commands()) {
        std::string synopsis = std::string(c->Name()) + " " + c->Usage();
        std::printf("  %-28s %s\n", synopsis.c_str(), c->Summary());
    }
    std::printf(
        "\nExamples:\n"
        "  $ camctl --simulate color8k identify\n"
        "  $ camctl --port /dev/ttyUSB0 --baud 115200 get \"Exposure Time\"\n"
        "  $ camctl --com 1 set \"Exposure Time\" 5000\n"
        "  $ camctl --port /dev/ttyUSB0 read 0x01001010\n"
        "  $ camctl --port /dev/ttyUSB0 write 0x01001010 5000\n"
        "  $ camctl --simulate mono16k@2.0.0 dump > camera.cam\n"
        "  $ echo 'rd 0x00000044' | camctl --simulate mono8k terminal\n"
        "  $ camctl --simulate color8k save settings.cam\n"
        "  $ camctl --port /dev/ttyUSB0 load --verify settings.cam\n"
        "  $ camctl --port /dev/ttyUSB0 lut-read tables.csv\n"
        "  $ camctl --port /dev/ttyUSB0 userset store 1\n"
        "  $ camctl --simulate color8k info  # title, version, camera identity\n"
        "  $ camctl --port /dev/ttyUSB0 user-id \"Line 3 left\"\n"
        "  $ camctl --factory --port /dev/ttyUSB0 serial AB12345678\n"
        "  $ camctl ports                     # every port of every mode\n"
        "  $ CLSERIALPATH=/opt/grabber/lib camctl --cl2001 0 identify\n\n"
        "Exit status: 0 success, 1 the camera did not answer or refused, 2 usage error,\n"
        "3 the port cannot be opened or its device went away during the command,\n"
        "4 a file cannot be read, written or used.\n"
        "Every failure is one line on stderr that says what failed and where.\n");
}

const ConnectionOption* FindOption(const char* flag) {
    for (const auto& o : ConnectionOptions())
        if (std::strcmp(o.flag, flag) == 0) return &o;
    return nullptr;
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "camctl: %s (try 'camctl --help')\n", why.c_str());
    return kExitUsage;
}

int Run(int argc, char** argv) {
    ConnectionRequest request;
    bool verbose = false;
    bool factoryMode = false;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return kExitOk;
        }
        if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
            continue;
        }
        if (std::strcmp(argv[i], "--factory") == 0) {
            factoryMode = true;
            continue;
        }
        const ConnectionOption* option = FindOption(argv[i]);
        if (!option) return Usage(std::string("unknown option ") + argv[i]);
        if (i + 1 >= argc) return Usage(std::string(argv[i]) + " needs " + option->argument);
        std::string error = option->apply(request, argv[++i]);
        if (!error.empty()) return Usage(std::string(option->flag) + " " + error);
    }
    if (request.choices > 1) return Usage("choose one of --port, --com, --simulate and the like");
    if (request.pace > 0 && request.simulate.empty())
        return Usage("--pace paces the simulated camera only (--simulate)");
    if (i >= argc) return Usage("no command given");
    CliCommand* command = CliRegistry::Instance().Find(argv[i]);
    if (!command) return Usage(std::string("unknown command ") + argv[i]);
    std::vector<std::string> args(argv + i + 1, argv + argc);

    CliHost host;
    host.SetCommandName(command->Name());
    if (verbose) host.SetLogStream(stderr);
    CameraSession session(host.host(), nullptr);
    CliContext ctx{session, host, nullptr, verbose, factoryMode};
    Connection connection;
    if (command->NeedsConnection()) {
        int opened = connection.Open(request, session, host);
        if (opened != kExitOk) return opened;
        host.SetPortName(PortDescription(request, session));
        const std::string& latency = session.serial().LatencyWarning();
        if (verbose && request.mode == ComPort && !latency.empty())
            std::fprintf(stderr, "%s\n", latency.c_str());
    }
    const int result = command->Run(ctx, args);
    // The device went away under the command: the channel has said which port; scripts see the
    // port's status, whatever the command made of its failed exchanges.
    if (command->NeedsConnection() && session.channel().LineLost()) return kExitPort;
    return result;
}

}  // namespace
}  // namespace cam::cli

int main(int argc, char** argv) {
    return cam::cli::Run(argc, argv);
}
