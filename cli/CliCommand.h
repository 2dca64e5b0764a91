#pragma once
// One small class per camctl subcommand, kept in a registry. A subcommand registers itself with a
// static CliRegistration in its own file.

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Command.h"

namespace cam {
class CameraSession;
class ToolSettings;
struct ConnectionRequest;
}  // namespace cam

namespace cam::cli {

class CliHost;
struct CameraLabel;
struct CliOptions;

// A flag of one command ("--verify", "--port P"), which it takes after its name.
struct CommandFlag {
    const char* name;
    const char* value = nullptr;  // the name of its value ("P"); null for a flag without one
};

// The command's own flags that were given, by name, each with its value ("" for none).
using GivenFlags = std::map<std::string, std::string>;

// Exit codes of camctl. A run that SIGINT or SIGTERM stopped exits with 128 plus the signal's
// number (130, 143), as a shell reports a program the signal ended.
enum ExitCode : int { kExitOk = 0, kExitCamera = 1, kExitUsage = 2, kExitPort = 3, kExitFile = 4 };

struct CliContext {
    CameraSession& session;
    CliHost& host;
    ToolSettings* settings;
    bool verbose = false;
    bool factoryMode = false;
    // --json: the report goes to stdout as one JSON document, printed only on success.
    bool json = false;
    // The connection options as given, for commands that open the line themselves (doctor,
    // report); null where none were parsed.
    const ConnectionRequest* request = nullptr;
    // --trace or CAMCTL_TRACE; "" for none.
    std::string traceFile;
    // Where the report goes: stdout, or the camera's own buffer in a run on several cameras.
    FILE* out = stdout;
    // The camera among several, whose identity fills a file-name pattern; null in an ordinary
    // run, where a file name is taken as it stands.
    const CameraLabel* camera = nullptr;
    // The camera was identified before the command (a run on several): the session's tables
    // are the family's already, so identification is not asked for again.
    bool identified = false;
    // The command's own flags that were given.
    GivenFlags flags = {};
};

class CliCommand {
  public:
    virtual ~CliCommand() = default;
    virtual const char* Name() const = 0;
    // Arguments after the name, e.g. "ADDRESS VALUE".
    virtual const char* Usage() const = 0;
    virtual const char* Summary() const = 0;
    // The flags of this command; camctl takes them out of its arguments (CliOptions::
    // commandFlags, CliContext::flags), so a flag is never taken for an argument or a file.
    virtual std::vector<CommandFlag> Flags() const { return {}; }
    // Why `args` (the arguments, the command's flags taken out; those are in
    // options.commandFlags) are not arguments of Run, as far as that shows without a camera (their
    // count, a number, a flag, a feature no camera has, an option the command needs); nullopt when
    // they are. camctl asks before it opens any trace or line, so Run only gets arguments this
    // accepted; the checks that need the identified camera stay in Run. A run that compares
    // several cameras (ComparesCameras) is not asked.
    virtual std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                                     const CliOptions& options) const = 0;
    // Whether the command, given `args`, needs an open line (false for commands that only list
    // things or compare files).
    virtual bool NeedsConnection(const std::vector<std::string>& /*args*/) const { return true; }
    // Whether the command can run on several cameras at once (not one that reads stdin or
    // writes one file of its own).
    virtual bool RunsOnSeveral() const { return true; }
    // The file-name pattern among `args` the command writes to; none for a command that writes
    // no file. With several cameras it must give every camera a name of its own.
    virtual std::optional<std::string> OutputPattern(
        const std::vector<std::string>& /*args*/) const {
        return std::nullopt;
    }
    virtual int Run(CliContext& ctx, const std::vector<std::string>& args) = 0;

    // A command that compares the cameras of a run on several with each other (diff) instead
    // of running on each: Collect reads what is compared, on each camera's thread; Compare then
    // prints one report of every camera that collected, and returns the run's status.
    virtual bool ComparesCameras(const std::vector<std::string>& /*args*/) const { return false; }
    virtual int Collect(CliContext& ctx, const std::vector<std::string>& args) {
        return Run(ctx, args);
    }
    virtual int Compare(const std::vector<CliContext*>& /*cameras*/,
                        const std::vector<std::string>& /*args*/, FILE* /*out*/) {
        return kExitOk;
    }
};

class CliRegistry {
  public:
    static CliRegistry& Instance();
    void Add(std::unique_ptr<CliCommand> command);
    CliCommand* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<CliCommand>>& commands() const { return commands_; }

  private:
    std::vector<std::unique_ptr<CliCommand>> commands_;
};

template <typename T>
struct CliRegistration {
    CliRegistration() { CliRegistry::Instance().Add(std::make_unique<T>()); }
};

// "one argument too many: now" when `args` holds any: the check of a command that takes none.
std::optional<std::string> NoArguments(const std::vector<std::string>& args);
// "one value too many: extra", "2 values too many: a b": the arguments from `first` on, which the
// command does not take; `noun` names what they would be ("value", "file", "argument"). One with
// a blank in it is quoted, so that the words of one argument are told from two.
std::string TooMany(const std::vector<std::string>& args, size_t first,
                    const std::string& noun = "argument");

// Prints a usage error for `command` on stderr, after "camctl NAME: " (or without it on the
// stream SetUsageStream gave this thread) and returns kExitUsage.
int UsageError(const CliCommand& command, const std::string& why);
// Where UsageError prints on the calling thread: a camera's failure lines in a run on several,
// which are printed with the command and the camera before each; null for stderr.
void SetUsageStream(FILE* stream);

// Prints what went wrong with the last exchange and where, after `what` when given, as the
// command's one line on stderr; returns kExitCamera.
int CameraFailure(CliContext& ctx, const std::string& what = {});
// The same for `error`, an exchange that failed before others that did not (a LUT transfer puts
// its registers back after the failure).
int CameraFailure(CliContext& ctx, const std::string& what, const ExchangeError& error);

// Identifies the camera so the family's addresses and filters are in force. False, after one
// line on stderr, when no supported camera answered.
bool IdentifySupported(CliContext& ctx);

// A subcommand that works on one file with a supported camera: it takes "FILE" and at most one
// optional flag, identifies the camera, then runs RunOnFile.
class CameraFileCommand : public CliCommand {
  public:
    std::vector<CommandFlag> Flags() const override;
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions& options) const final;
    int Run(CliContext& ctx, const std::vector<std::string>& args) final;
    std::optional<std::string> OutputPattern(const std::vector<std::string>& args) const override;

  protected:
    // The optional flag after FILE, e.g. "--verify"; null for none.
    virtual const char* Flag() const { return nullptr; }
    // Whether the command writes FILE; it is then checked before the camera is asked anything.
    virtual bool WritesFile() const { return false; }
    virtual int RunOnFile(CliContext& ctx, const std::string& path, bool flagSet) = 0;

  private:
    struct FileArguments {
        std::string path;
        bool flagSet = false;
    };
    // FILE, the one argument, and whether the flag is among `flags`; the reason when FILE is
    // missing or there are more arguments.
    std::optional<std::string> ParseFileArguments(const std::vector<std::string>& args,
                                                  const GivenFlags& flags,
                                                  FileArguments& parsed) const;
};

// Parses a register address: 0x-hex or decimal, 32 bits. False on anything else.
bool ParseAddress(const std::string& text, uint32_t& address);
// Parses a 32-bit value: signed or unsigned decimal, or 0x-hex. False on anything else.
bool ParseValue(const std::string& text, int32_t& value);

}  // namespace cam::cli
