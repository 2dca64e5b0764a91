/*
 * Holds the registry that subcommands add themselves to, and the helpers they share for refusing
 * arguments, reporting failures and parsing numbers. CameraFileCommand fixes the course of a
 * command on one file: parse, expand the name, test that it can be written, identify the camera,
 * then hand over to RunOnFile. Helpers that refuse arguments return the reason as text, and
 * UsageError turns that into a printed line and an exit code. The one piece of state besides the
 * registry is the usage stream, which is kept per thread.
 */
#include "cli/CliCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/FilePattern.h"
#include "files/AtomicFileWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/ShownText.h"

namespace cam::cli {

// Built on the first call, so a static CliRegistration in another file can add its command before
// this file's own statics are set up.
CliRegistry& CliRegistry::Instance() {
    static CliRegistry registry;
    return registry;
}

// Kept in name order: commands register from static objects of their own files, and the order
// those start in is the linker's, not one a reader of `--help` should depend on.
void CliRegistry::Add(std::unique_ptr<CliCommand> command) {
    // The names are compared as text, not as pointers. A second command of the same name goes
    // after the first, so Find keeps returning the one added first.
    const auto at = std::upper_bound(
        commands_.begin(), commands_.end(), command,
        [](const auto& a, const auto& b) { return std::string_view(a->Name()) < b->Name(); });
    commands_.insert(at, std::move(command));
}

CliCommand* CliRegistry::Find(const std::string& name) const {
    for (const auto& c : commands_)
        if (name == c->Name()) return c.get();
    return nullptr;
}

namespace {

// Each thread starts with null, which means stderr, so a thread that wants its usage errors
// elsewhere has to call SetUsageStream itself.
thread_local FILE* tUsageStream = nullptr;

}  // namespace

void SetUsageStream(FILE* stream) {
    tUsageStream = stream;
}

std::optional<std::string> NoArguments(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    return TooMany(args, 0);
}

std::string TooMany(const std::vector<std::string>& args, size_t first, const std::string& noun) {
    // Capping `first` at the size keeps the unsigned subtraction from wrapping. With arguments a,
    // b, c and `first` 1 the count is 2, giving "2 arguments too many: b c".
    const size_t count = args.size() - std::min(first, args.size());
    std::string text =
        (count == 1 ? "one " + noun : std::to_string(count) + " " + noun + "s") + " too many:";
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument is quoted too, as it would otherwise leave nothing to see in the line.
        const bool quoted = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
        text += " " + (quoted ? "\"" + arg + "\"" : arg);
    }
    return text;
}

int UsageError(const CliCommand& command, const std::string& why) {
    const std::string head = tUsageStream ? "" : "camctl " + std::string(command.Name()) + ": ";
    const std::string usage = *command.Usage() ? " " + std::string(command.Usage()) : "";
    std::fprintf(tUsageStream ? tUsageStream : stderr, "%s%s (usage: camctl [options] %s%s)\n",
                 head.c_str(), why.c_str(), command.Name(), usage.c_str());
    return kExitUsage;
}

int CameraFailure(CliContext& ctx, const std::string& what) {
    return CameraFailure(ctx, what, ctx.session.command().LastError());
}

int CameraFailure(CliContext& ctx, const std::string& what, const ExchangeError& error) {
    ctx.host.PrintFailure(what, error);
    return kExitCamera;
}

bool IdentifySupported(CliContext& ctx) {
    CameraSession& s = ctx.session;
    // Taken before Identify, so that a count still unchanged afterwards shows that nothing has
    // been printed yet and the general line is needed.
    const int messages = ctx.host.messageCount();
    if (!ctx.identified && !s.Identify()) {
        CameraFailure(ctx, "identifying the camera");
        return false;
    }
    if (s.model().family != CameraFamily::Unidentified) return true;
    // An unsupported model has been named on stderr already.
    if (ctx.host.messageCount() == messages) ctx.host.PrintLine("no supported camera answered");
    return false;
}

std::vector<CommandFlag> CameraFileCommand::Flags() const {
    if (!Flag()) return {};
    return {CommandFlag{Flag()}};
}

std::optional<std::string> CameraFileCommand::ParseFileArguments(
    const std::vector<std::string>& args, const GivenFlags& flags, FileArguments& parsed) const {
    if (args.empty()) return "no file given";
    if (args.size() > 1) return TooMany(args, 1, "file");
    parsed.path = args[0];
    // The null test has to come first: the lookup builds a std::string key from Flag(), which must
    // not be done from a null pointer.
    parsed.flagSet = Flag() && flags.contains(Flag());
    return std::nullopt;
}

std::optional<std::string> CameraFileCommand::ArgumentError(const std::vector<std::string>& args,
                                                            const CliOptions& options) const {
    FileArguments parsed;
    return ParseFileArguments(args, options.commandFlags, parsed);
}

int CameraFileCommand::Run(CliContext& ctx, const std::vector<std::string>& args) {
    FileArguments parsed;
    if (auto why = ParseFileArguments(args, ctx.flags, parsed)) return UsageError(*this, *why);
    const std::string path = ctx.camera ? ExpandPattern(parsed.path, *ctx.camera) : parsed.path;
    std::string reason;
    if (WritesFile() && !CheckWritable(path, &reason)) {
        ctx.host.PrintLine(OneLine(path + "\nCouldn't open this file\n" + reason));
        return kExitFile;
    }
    if (!IdentifySupported(ctx)) return kExitCamera;
    return RunOnFile(ctx, path, parsed.flagSet);
}

// Two kinds of "no name" are kept apart: nullopt for a command that writes no file, an empty
// string for one that does but whose arguments don't name exactly one.
std::optional<std::string> CameraFileCommand::OutputPattern(
    const std::vector<std::string>& args) const {
    if (!WritesFile()) return std::nullopt;
    // Arguments that do not fit name no file; ArgumentError refuses them.
    if (args.size() != 1) return std::string();
    return args[0];
}

namespace {

// strtoll reports overflow only through errno, which it never clears itself, hence the reset
// before the call. The test on `end` demands that the whole text was used, so "12x" fails.
bool ParseWhole(const std::string& text, int base, long long& out) {
    if (text.empty() || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, base);
    return errno == 0 && end && *end == 0;
}

// Looks past one sign for the prefix, so "-0x10" is base 16. Passing 10 otherwise, rather than 0,
// makes "010" ten and not octal eight.
int BaseOf(const std::string& text) {
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0 ? 16 : 10;
}

}  // namespace

bool ParseAddress(const std::string& text, uint32_t& address) {
    long long v = 0;
    // The minus is refused by its character because "-0" would pass the range check below.
    if (text.empty() || text[0] == '-' || !ParseWhole(text, BaseOf(text), v)) return false;
    if (v < 0 || v > UINT32_MAX) return false;
    address = static_cast<uint32_t>(v);
    return true;
}

bool ParseValue(const std::string& text, int32_t& value) {
    long long v = 0;
    if (text.empty() || !ParseWhole(text, BaseOf(text), v)) return false;
    // The range joins the signed and unsigned 32-bit ones, and the upper half folds onto the
    // negatives with the same bits: 0xFFFFFFFF is read as 4294967295 and stored as -1, just as
    // "-1" is. The 64-bit `v` lets 0x100000000 be refused here instead of being cut to 0.
    if (v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

}  // namespace cam::cli
