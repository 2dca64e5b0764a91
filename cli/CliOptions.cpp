#include "cli/CliOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/CliCommand.h"
#include "protocol/DeviceInfo.h"

namespace cam::cli {

namespace {

// The options without an argument; false for any other text.
bool TakeFlag(const char* arg, CliOptions& options) {
    const struct {
        const char* flag;
        void (*apply)(CliOptions&);
    } flags[] = {
        {"--help", [](CliOptions& o) { o.action = CliAction::Help; }},
        {"--version", [](CliOptions& o) { o.action = CliAction::Version; }},
        {"--list-features", [](CliOptions& o) { o.action = CliAction::ListFeatures; }},
        {"--verbose", [](CliOptions& o) { o.verbose = true; }},
        {"--factory", [](CliOptions& o) { o.factoryMode = true; }},
        {"--json", [](CliOptions& o) { o.json = true; }},
        {"--via-window", [](CliOptions& o) { o.request.viaWindow = true; }},
    };
    for (const auto& f : flags) {
        if (std::strcmp(arg, f.flag) != 0) continue;
        f.apply(options);
        return true;
    }
    return false;
}

int CheckCombination(const CliOptions& options) {
    const ConnectionRequest& request = options.request;
    if (request.choices > 1)
        return CliUsage("choose one of --port, --com, --simulate and the like");
    if (request.viaWindow && request.devicePath.empty())
        return CliUsage("--via-window reaches a device given with --port");
    if (request.pace > 0 && request.simulate.empty())
        return CliUsage("--pace paces the simulated camera only (--simulate)");
    return -1;
}

}  // namespace

int CliUsage(const std::string& why) {
    std::fprintf(stderr, "camctl: %s (try 'camctl --help')\n", why.c_str());
    return kExitUsage;
}

int ParseCliOptions(int argc, char** argv, CliOptions& options) {
    if (const char* trace = std::getenv("CAMCTL_TRACE")) options.traceFile = trace;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        if (TakeFlag(argv[i], options)) {
            if (options.action != CliAction::RunCommand) return -1;
            continue;
        }
        if (std::strcmp(argv[i], "--trace") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return CliUsage("--trace needs FILE");
            options.traceFile = argv[++i];
            continue;
        }
        const ConnectionOption* option = FindConnectionOption(argv[i]);
        if (!option) return CliUsage(std::string("unknown option ") + argv[i]);
        if (i + 1 >= argc) return CliUsage(std::string(argv[i]) + " needs " + option->argument);
        std::string error = option->apply(options.request, argv[++i]);
        if (!error.empty()) return CliUsage(std::string(option->flag) + " " + error);
    }
    if (int rc = CheckCombination(options); rc >= 0) return rc;
    if (i >= argc) return CliUsage("no command given");
    options.commandIndex = i;
    return -1;
}

void PrintVersion() {
    std::printf("camctl %s\n", kToolVersion);
}

}  // namespace cam::cli
