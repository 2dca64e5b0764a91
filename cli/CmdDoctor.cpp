// camctl doctor [--port P]: why a port cannot be used. One line per check, ok or problem with its
// fix; exit status 0 when a camera answered, 1 otherwise.

#include <cstdio>

#include "cli/CliDoctor.h"
#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/JsonWriter.h"

namespace cam::cli {
namespace {

constexpr const char* kPortFlag = "--port";

// The port after --port; "" without it (every port).
std::optional<std::string> ParsePort(const std::vector<std::string>& args, const GivenFlags& flags,
                                     std::string& port) {
    if (auto why = NoArguments(args)) return why;
    const auto given = flags.find(kPortFlag);
    if (given == flags.end()) return std::nullopt;
    if (given->second.empty()) return "--port needs P";
    port = given->second;
    return std::nullopt;
}

class CmdDoctor : public CliCommand {
  public:
    const char* Name() const override { return "doctor"; }
    const char* Usage() const override { return "[--port P]"; }
    const char* Summary() const override {
        return "check a port (or every one) and the camera, with fixes";
    }
    // Its own --port, after the command, names the one port to check without opening it as
    // the connection options would.
    std::vector<CommandFlag> Flags() const override { return {{kPortFlag, "P"}}; }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions& options) const override {
        std::string port;
        return ParsePort(args, options.commandFlags, port);
    }
    bool NeedsConnection(const std::vector<std::string>&) const override { return false; }
    // It opens and closes the line itself, in checks of one port after the other.
    bool RunsOnSeveral() const override { return false; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        std::string port;
        if (auto why = ParsePort(args, ctx.flags, port)) return UsageError(*this, *why);
        const DoctorRun run = RunDoctor(ctx, port);
        if (ctx.json)
            PrintJsonChecks(run, ctx.out);
        else
            std::fputs(diag::DoctorText(run.checks).c_str(), ctx.out);
        return run.cameraAnswered ? kExitOk : kExitCamera;
    }

  private:
    static void PrintJsonChecks(const DoctorRun& run, FILE* out) {
        JsonWriter json;
        json.BeginObject().Key("cameraAnswered").Bool(run.cameraAnswered);
        json.Key("checks").BeginArray();
        for (const diag::DoctorCheck& c : run.checks) {
            json.BeginObject().Member("port", c.port).Member("check", c.name);
            json.Key("ok").Bool(c.ok).Member("detail", c.detail).Member("fix", c.fix).EndObject();
        }
        PrintJson(json.EndArray().EndObject(), out);
    }
};

CliRegistration<CmdDoctor> doctorRegistration;

}  // namespace
}  // namespace cam::cli
