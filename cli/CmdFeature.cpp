// camctl get / set: a feature by its caption ("Exposure Time") or by command ID.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/FeatureNames.h"
#include "cli/JsonWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/ModelConfig.h"

namespace cam::cli {
namespace {

// The command a feature argument names, and its binding row (-1 for an unbound command).
struct Feature {
    int cmdId = -1;
    int row = -1;
};

bool FindFeature(CameraSession& session, const std::string& text, Feature& out) {
    ControlBindingTable& bindings = session.bindings();
    out.row = bindings.FindByCaption(text);
    if (out.row >= 0) {
        out.cmdId = bindings.row(out.row).cmdId;
        return true;
    }
    int32_t id = -1;
    if (!ParseValue(text, id) || id < 0 || id >= CommandTable::kCount) return false;
    out.cmdId = id;
    out.row = bindings.FindByCmdId(id);
    return true;
}

// "no feature "Expo Time"; the closest captions are "Exposure Time", ..."
std::string UnknownFeature(CameraSession& session, const std::string& text) {
    const ControlBindingTable& b = session.bindings();
    std::vector<std::string> captions;
    for (int i = 0; i < b.size(); ++i) captions.push_back(b.row(i).caption);
    std::string why = "no feature \"" + text + "\" (give a caption or a command ID 0 to 123)";
    const std::vector<std::string> closest = ClosestNames(text, captions, 3);
    for (size_t i = 0; i < closest.size(); ++i)
        why += (i == 0 ? "; the closest captions are \"" : ", \"") + closest[i] + "\"";
    return why;
}

// What an exchange for the feature was about: its caption and register.
std::string Describe(CameraSession& session, const Feature& f, const std::string& name) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%08X", session.commands().GetCmdAddress(f.cmdId));
    return "\"" + name + "\" (" + address + ")";
}

// Identifies the camera so the family's addresses are in force, and checks that a bound feature
// applies to it. Returns an exit code, kExitOk to go on.
int Prepare(CliContext& ctx, const CliCommand& command, const Feature& f, const std::string& name) {
    if (!ctx.session.Identify()) return CameraFailure(ctx, "identifying the camera");
    const ControlBindingTable& b = ctx.session.bindings();
    CameraFamily family = ctx.session.model().family;
    if (f.row >= 0 && !IsModelParam(f.cmdId, family, b))
        return UsageError(command,
                          "\"" + name + "\" does not apply to a " + FamilyName(family) + " camera");
    return kExitOk;
}

class CmdGet : public CliCommand {
  public:
    const char* Name() const override { return "get"; }
    const char* Usage() const override { return "FEATURE"; }
    const char* Summary() const override {
        return "read a feature by caption (\"Exposure Time\") or command ID";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        Feature f;
        if (args.size() != 1) return UsageError(*this, "needs a feature caption or a command ID");
        if (!FindFeature(ctx.session, args[0], f))
            return UsageError(*this, UnknownFeature(ctx.session, args[0]));
        if (int rc = Prepare(ctx, *this, f, args[0]); rc != kExitOk) return rc;
        int32_t value = 0;
        if (!ctx.session.command().ReadCmd(f.cmdId, value))
            return CameraFailure(ctx, "reading " + Describe(ctx.session, f, args[0]));
        if (!ctx.json) {
            std::printf("%d\n", value);
            return kExitOk;
        }
        CameraSession& s = ctx.session;
        JsonWriter json;
        json.BeginObject()
            .Member("feature", f.row >= 0 ? s.bindings().row(f.row).caption : args[0].c_str())
            .Member("command", f.cmdId)
            .Member("register", s.commands().GetCmdAddressText(f.cmdId))
            .Member("value", value)
            .EndObject();
        PrintJson(json);
        return kExitOk;
    }
};

class CmdSet : public CliCommand {
  public:
    const char* Name() const override { return "set"; }
    const char* Usage() const override { return "FEATURE VALUE"; }
    const char* Summary() const override { return "write a feature by caption or command ID"; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        Feature f;
        int32_t value = 0;
        if (args.size() != 2)
            return UsageError(*this, "needs a feature caption or a command ID, and a value");
        if (!FindFeature(ctx.session, args[0], f))
            return UsageError(*this, UnknownFeature(ctx.session, args[0]));
        if (!ParseValue(args[1], value)) return UsageError(*this, "the value is not a number");
        if (int rc = Prepare(ctx, *this, f, args[0]); rc != kExitOk) return rc;
        if (f.row >= 0) {
            // The range is the camera family's: a 16k camera takes widths an 8k one refuses.
            const ControlBinding& row = ctx.session.bindings().row(f.row);
            const auto range = FamilyRange(row, ctx.session.model().family);
            if (range && (value < range->minValue || value > range->maxValue))
                return UsageError(*this, "\"" + std::string(row.caption) + "\" takes " +
                                             std::to_string(range->minValue) + " to " +
                                             std::to_string(range->maxValue) + " on a " +
                                             FamilyName(ctx.session.model().family) + " camera");
        }
        if (ctx.session.command().WriteCmd(f.cmdId, value)) return kExitOk;
        return CameraFailure(ctx, "writing " + Describe(ctx.session, f, args[0]));
    }
};

CliRegistration<CmdGet> getRegistration;
CliRegistration<CmdSet> setRegistration;

}  // namespace
}  // namespace cam::cli
