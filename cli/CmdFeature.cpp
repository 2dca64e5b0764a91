// camctl get / set: a feature by its caption ("Exposure Time") or by command ID.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/JsonWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/FeatureNames.h"
#include "protocol/ModelConfig.h"

namespace cam::cli {
namespace {

// What an exchange for the feature was about: its caption and register.
std::string Describe(CameraSession& session, const FeatureRef& f, const std::string& name) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%08X", session.commands().GetCmdAddress(f.cmdId));
    return "\"" + name + "\" (" + address + ")";
}

// The binding rows as every family has them: their captions are the same on every camera, so a
// name is checked before any camera has been identified.
const ControlBindingTable& EveryFamilyBindings() {
    static const ControlBindingTable bindings;
    return bindings;
}

// The feature `name` stands for; the reason, with the closest captions, when it is none.
std::optional<std::string> ParseFeature(const ControlBindingTable& bindings,
                                        const std::string& name, FeatureRef& f) {
    if (FindFeature(bindings, name, f)) return std::nullopt;
    return UnknownFeatureText(bindings, name);
}

// When the first `count` arguments are the words of one caption given without quotes: how to
// give it; "" otherwise.
std::string QuoteHint(const ControlBindingTable& bindings, const std::vector<std::string>& args,
                      size_t count) {
    std::string caption;
    for (size_t i = 0; i < count && i < args.size(); ++i) caption += (i ? " " : "") + args[i];
    FeatureRef f;
    if (count < 2 || !FindFeature(bindings, caption, f)) return "";
    return "; a caption with blanks goes in quotes: \"" + caption + "\"";
}

std::optional<std::string> ParseGet(const ControlBindingTable& bindings,
                                    const std::vector<std::string>& args, FeatureRef& f) {
    if (args.empty()) return "no feature given";
    if (args.size() > 1) return TooMany(args, 1) + QuoteHint(bindings, args, args.size());
    return ParseFeature(bindings, args[0], f);
}

std::optional<std::string> ParseSet(const ControlBindingTable& bindings,
                                    const std::vector<std::string>& args, FeatureRef& f,
                                    int32_t& value) {
    if (args.empty()) return "no feature given";
    if (args.size() == 1) return "no value given";
    if (args.size() > 2)
        return TooMany(args, 2, "value") + QuoteHint(bindings, args, args.size() - 1);
    if (auto why = ParseFeature(bindings, args[0], f)) return why;
    if (!ParseValue(args[1], value)) return "the value is not a number";
    return std::nullopt;
}

// Identifies the camera so the family's addresses are in force, and checks that a bound feature
// applies to it. Returns an exit code, kExitOk to go on.
int Prepare(CliContext& ctx, const CliCommand& command, const FeatureRef& f,
            const std::string& name) {
    if (!ctx.session.Identify()) return CameraFailure(ctx, "identifying the camera");
    const ControlBindingTable& b = ctx.session.bindings();
    CameraFamily family = ctx.session.model().family;
    if (f.row && !IsModelParam(f.cmdId, family, b))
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
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        FeatureRef f;
        return ParseGet(EveryFamilyBindings(), args, f);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        FeatureRef f;
        if (auto why = ParseGet(ctx.session.bindings(), args, f)) return UsageError(*this, *why);
        if (int rc = Prepare(ctx, *this, f, args[0]); rc != kExitOk) return rc;
        int32_t value = 0;
        if (!ctx.session.command().ReadCmd(f.cmdId, value))
            return CameraFailure(ctx, "reading " + Describe(ctx.session, f, args[0]));
        if (!ctx.json) {
            std::fprintf(ctx.out, "%d\n", value);
            return kExitOk;
        }
        CameraSession& s = ctx.session;
        JsonWriter json;
        json.BeginObject()
            .Member("feature", f.row ? s.bindings().row(*f.row).caption : args[0].c_str())
            .Member("command", CmdNumber(f.cmdId))
            .Member("register", s.commands().GetCmdAddressText(f.cmdId))
            .Member("value", value)
            .EndObject();
        PrintJson(json, ctx.out);
        return kExitOk;
    }
};

class CmdSet : public CliCommand {
  public:
    const char* Name() const override { return "set"; }
    const char* Usage() const override { return "FEATURE VALUE"; }
    const char* Summary() const override { return "write a feature by caption or command ID"; }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        FeatureRef f;
        int32_t value = 0;
        return ParseSet(EveryFamilyBindings(), args, f, value);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        FeatureRef f;
        int32_t value = 0;
        if (auto why = ParseSet(ctx.session.bindings(), args, f, value))
            return UsageError(*this, *why);
        if (int rc = Prepare(ctx, *this, f, args[0]); rc != kExitOk) return rc;
        if (f.row) {
            const std::string why = OutOfRangeText(ctx.session.bindings().row(*f.row),
                                                   ctx.session.model().family, value);
            if (!why.empty()) return UsageError(*this, why);
        }
        if (ctx.session.command().WriteCmd(f.cmdId, value)) return kExitOk;
        return CameraFailure(ctx, "writing " + Describe(ctx.session, f, args[0]));
    }
};

CliRegistration<CmdGet> getRegistration;
CliRegistration<CmdSet> setRegistration;

}  // namespace
}  // namespace cam::cli
