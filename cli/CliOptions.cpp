#include "cli/CliOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

namespace {

// Whether `word` is taken as an option: "--" and "--NAME". A word with one dash ("-5") is an
// argument, so a negative value needs no "--" before it.
bool IsOption(const std::string& word) {
    return word.starts_with("--");
}

// The flag `word` names among the flags of `command`; null for none.
std::optional<CommandFlag> FindCommandFlag(const CliCommand& command, const std::string& word) {
    for (const CommandFlag& flag : command.Flags())
        if (word == flag.name) return flag;
    return std::nullopt;
}

// Takes the command's own flag at argv[i] (and its value); -1 when the run goes on.
int TakeCommandFlag(const CommandFlag& flag, int argc, char** argv, int& i, CliOptions& options) {
    const CliCommand& command = *options.command;
    if (options.commandFlags.contains(flag.name))
        return UsageError(command, std::string(flag.name) + " is given twice");
    std::string value;
    if (flag.value) {
        if (i + 1 >= argc)
            return UsageError(command, std::string(flag.name) + " needs " + flag.value);
        value = argv[++i];
    }
    options.commandFlags[flag.name] = value;
    return -1;
}

// Takes the option at argv[i] (and its argument): the command's own flag when the command has
// one of that name, else an option of the run. -1 when the run goes on.
int TakeOption(int argc, char** argv, int& i, CliOptions& options) {
    const std::string word = argv[i];
    if (options.command)
        if (const auto flag = FindCommandFlag(*options.command, word))
            return TakeCommandFlag(*flag, argc, argv, i, options);
    if (TakeFlag(word.c_str(), options)) return -1;
    if (word == "--trace") {
        if (i + 1 >= argc || argv[i + 1][0] == '\0') return CliUsage("--trace needs FILE");
        options.traceFile = argv[++i];
        return -1;
    }
    const ConnectionOption* option = FindConnectionOption(word);
    if (!option && options.command) return UsageError(*options.command, "unknown option " + word);
    if (!option) return CliUsage("unknown option " + word);
    if (i + 1 >= argc) return CliUsage(word + " needs " + option->argument);
    std::string error = ApplyConnection(*option, argv[++i], options);
    if (!error.empty()) return CliUsage(std::string(option->flag) + " " + error);
    return -1;
}

// Takes a word that is no option: the command, then its arguments. -1 when the run goes on.
int TakeWord(const std::string& word, CliOptions& options) {
    if (options.command) {
        options.arguments.push_back(word);
        return -1;
    }
    options.command = CliRegistry::Instance().Find(word);
    return options.command ? -1 : CliUsage("unknown command " + word);
}

}  // namespace

int ParseCliOptions(int argc, char** argv, CliOptions& options) {
    if (const char* trace = std::getenv("CAMCTL_TRACE")) options.traceFile = trace;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        int rc = -1;
        if (optionsEnded || !IsOption(word))
            rc = TakeWord(word, options);
        else if (word == "--")
            optionsEnded = true;
        else
            rc = TakeOption(argc, argv, i, options);
        if (rc >= 0) return rc;
        if (options.action != CliAction::RunCommand) return -1;
    }
    if (int rc = CheckCombination(options); rc >= 0) return rc;
    if (!options.command) return CliUsage("no command given");
    return -1;
}

void PrintVersion() {
    std::printf("camctl %s\n", kToolVersion);
}

}  // namespace cam::cli
