#include "cli/CliOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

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
        {"--via-window", [](CliOptions& o) { o.viaWindow = true; }},
    };
    for (const auto& f : flags) {
        if (std::strcmp(arg, f.flag) != 0) continue;
        f.apply(options);
        return true;
    }
    return false;
}

// Where a request's line goes, to find a camera named twice.
std::string Destination(const ConnectionRequest& r) {
    if (!r.simulate.empty()) return {};  // every simulated camera is a camera of its own
    return r.devicePath.empty()
               ? std::to_string(TransportIndex(r.mode)) + ":" + std::to_string(r.portIndex)
               : r.devicePath;
}

int CheckCombination(CliOptions& options) {
    std::set<std::string> seen;
    for (ConnectionRequest& camera : options.cameras) {
        camera.baud = options.request.baud;
        camera.pace = options.request.pace;
        camera.viaWindow = options.viaWindow;
        if (camera.viaWindow && camera.devicePath.empty())
            return CliUsage("--via-window reaches a device given with --port");
        if (camera.pace > 0 && camera.simulate.empty())
            return CliUsage("--pace paces the simulated camera only (--simulate)");
        const std::string destination = Destination(camera);
        if (!destination.empty() && !seen.insert(destination).second)
            return CliUsage("the same camera is named twice");
    }
    if (options.request.pace > 0 && options.request.simulate.empty())
        return CliUsage("--pace paces the simulated camera only (--simulate)");
    options.request.viaWindow = options.viaWindow;
    if (options.viaWindow && options.request.devicePath.empty())
        return CliUsage("--via-window reaches a device given with --port");
    return -1;
}

// Applies one connection option. One that chooses a camera (--port, --com, ...) adds a camera
// to the list and makes it the request; --baud and --pace apply to every camera.
std::string ApplyConnection(const ConnectionOption& option, const char* argument,
                            CliOptions& options) {
    ConnectionRequest chosen;
    std::string error = option.apply(chosen, argument);
    if (!error.empty() || chosen.choices == 0) return option.apply(options.request, argument);
    chosen.baud = options.request.baud;
    chosen.pace = options.request.pace;
    options.cameras.push_back(chosen);
    chosen.choices = static_cast<int>(options.cameras.size());
    options.request = chosen;
    return {};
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
        std::string error = ApplyConnection(*option, argv[++i], options);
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
