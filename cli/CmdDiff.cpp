// camctl diff A [B]: compares two sides, each a setting file (*.cam) or the word "camera" (the
// camera the connection options name); with one argument the camera is compared with the file.
// The camera side holds what `save` would write, a file side the value each register ends with
// after a `load` of it. One line per feature that differs or that only one side has. With several
// cameras: no argument compares them with each other, a FILE them with it, in one table.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliSettingFile.h"
#include "cli/DiffTable.h"
#include "cli/FilePattern.h"
#include "cli/JsonWriter.h"
#include "files/SettingValues.h"
#include "protocol/CameraSession.h"
#include "protocol/ModelConfig.h"
#include "protocol/ParameterReader.h"

namespace cam::cli {
namespace {

constexpr const char* kCamera = "camera";

using Difference = SettingDifference;

// The two sides of a comparison; one argument compares the camera with it.
struct Sides {
    std::string a, b;
};

std::optional<std::string> ParseSides(const std::vector<std::string>& args, Sides& sides) {
    if (args.empty()) return "no side given";
    if (args.size() > 2) return TooMany(args, 2, "side");
    sides.a = args.size() == 1 ? kCamera : args[0];
    sides.b = args.back();
    if (sides.a == kCamera && sides.b == kCamera) return "compares the camera once";
    return std::nullopt;
}

class CmdDiff : public CliCommand {
  public:
    const char* Name() const override { return "diff"; }
    const char* Usage() const override { return "A [B]"; }
    const char* Summary() const override {
        return "compare setting files or the camera (\"camera\"); one argument: the camera "
               "with a file; several cameras: a table of what differs among them (and FILE); "
               "exit 1 on any difference";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        Sides sides;
        return ParseSides(args, sides);
    }
    bool NeedsConnection(const std::vector<std::string>& args) const override {
        return args.size() < 2 || args[0] == kCamera || args[1] == kCamera;
    }

    // Several cameras: no argument compares them with each other, FILE them with the file.
    bool ComparesCameras(const std::vector<std::string>& args) const override {
        return args.empty() || (args.size() == 1 && args[0] != kCamera);
    }
    int Collect(CliContext& ctx, const std::vector<std::string>&) override {
        if (!IdentifySupported(ctx)) return kExitCamera;
        return ReadEverySetting(ctx, "nothing compared");
    }
    int Compare(const std::vector<CliContext*>& cameras, const std::vector<std::string>& args,
                FILE* out) override {
        std::vector<DiffSide> sides;
        size_t passedOver = 0;
        CliContext& first = *cameras.front();
        if (!args.empty()) {
            sides.push_back({args[0], {}});
            if (int rc = ReadSide(first, args[0], sides.back().values, passedOver); rc != kExitOk)
                return rc;
        }
        for (CliContext* camera : cameras) {
            sides.push_back({camera->camera->Prefix(), {}});
            ReadSide(*camera, kCamera, sides.back().values, passedOver, false);
        }
        const int rc = PrintDiffTable(first, sides, first.json, out);
        return passedOver > 0 ? kExitCamera : rc;
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        Sides sides;
        if (auto why = ParseSides(args, sides)) return UsageError(*this, *why);
        if (NeedsConnection(args) && !IdentifySupported(ctx)) return kExitCamera;
        SettingValues valuesA, valuesB;
        size_t passedOver = 0;
        if (int rc = ReadSide(ctx, sides.a, valuesA, passedOver); rc != kExitOk) return rc;
        if (int rc = ReadSide(ctx, sides.b, valuesB, passedOver); rc != kExitOk) return rc;
        const std::vector<Difference> differences = CompareSettingValues(valuesA, valuesB);
        Print(ctx, differences);
        return differences.empty() && passedOver == 0 ? kExitOk : kExitCamera;
    }

  private:
    // The values of `side`; the camera's are read from it unless `read` is false (they were).
    // A file's lines that name no register are named and counted in `passedOver`: they make
    // the sides differ.
    static int ReadSide(CliContext& ctx, const std::string& side, SettingValues& values,
                        size_t& passedOver, bool read = true) {
        SettingFile file = SessionSettingFile(ctx);
        if (side != kCamera) {
            if (!file.ReadSettingValues(side, values)) return FileFailure(ctx, file.Report());
            ReportPassedOver(ctx, file.Report(), side + " ");
            passedOver += file.Report().skipped.size();
            return kExitOk;
        }
        if (read) {
            if (int rc = ReadEverySetting(ctx, "nothing compared"); rc != kExitOk) return rc;
        }
        values = SavedSettingValues(file, ctx.session.bindings());
        return kExitOk;
    }

    // "Width (0x01303040)"
    static std::string Describe(CliContext& ctx, CmdId cmdId) {
        const std::optional<int> row = ctx.session.bindings().FindByCmdId(cmdId);
        const CommandTable& table = ctx.session.commands();
        if (row) return FeatureAndRegister(table, ctx.session.bindings().row(*row));
        return FeatureAndRegister(table, cmdId, "command " + std::to_string(CmdNumber(cmdId)));
    }

    static void Print(CliContext& ctx, const std::vector<Difference>& differences) {
        if (!ctx.json) {
            for (const Difference& d : differences) {
                const std::string values =
                    !d.b   ? "only in A"
                    : !d.a ? "only in B"
                           : std::to_string(FeatureNumber(d.cmdId, *d.a)) + ", " +
                                 std::to_string(FeatureNumber(d.cmdId, *d.b));
                std::fprintf(ctx.out, "%s: %s\n", Describe(ctx, d.cmdId).c_str(), values.c_str());
            }
            return;
        }
        JsonWriter json;
        json.BeginArray();
        for (const Difference& d : differences) {
            const std::optional<int> row = ctx.session.bindings().FindByCmdId(d.cmdId);
            json.BeginObject()
                .Member("feature", row ? ctx.session.bindings().row(*row).caption : "")
                .Member("register", ctx.session.commands().GetCmdAddressText(d.cmdId));
            if (d.a) json.Member("a", FeatureNumber(d.cmdId, *d.a));
            if (d.b) json.Member("b", FeatureNumber(d.cmdId, *d.b));
            json.EndObject();
        }
        PrintJson(json.EndArray(), ctx.out);
    }
};

CliRegistration<CmdDiff> diffRegistration;

}  // namespace
}  // namespace cam::cli
