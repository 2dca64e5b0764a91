// camctl userset: loads or stores a flash area of the camera, as the Settings menu does: the area
// goes to cmd::FlashArea, then 1 to cmd::FlashLoad or cmd::FlashStore.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

// A flash area and whether it is loaded or stored into.
struct UsersetArguments {
    // The defaults describe a store into area 0, so a UsersetArguments may be acted on only after
    // ParseUserset returned nullopt.
    bool load = false;
    int32_t area = 0;
};

std::optional<std::string> ParseUserset(const std::vector<std::string>& args, bool factoryMode,
                                        UsersetArguments& parsed) {
    if (args.empty()) return "no load or store given";
    // Set before the word is known to be valid; any word but "load" leaves it false, and the next
    // test turns away those that are not "store".
    parsed.load = args[0] == "load";
    if (!parsed.load && args[0] != "store")
        return "first say load or store, not \"" + args[0] + "\"";
    if (args.size() == 1) return "no area given";
    if (args.size() > 2) return TooMany(args, 2);
    if (!ParseValue(args[1], parsed.area) || parsed.area < 0 || parsed.area > 3)
        return "the area is 0 (Factory), 1, 2 or 3";
    // Factory mode lifts just this one rule: "load 0" passes in either mode, "store 0" only with
    // factoryMode, and "store 2" in both.
    if (!parsed.load && parsed.area == 0 && !factoryMode)
        return "the Factory area cannot be stored into";
    return std::nullopt;
}

class CmdUserset : public CliCommand {
  public:
    const char* Name() const override { return "userset"; }
    const char* Usage() const override { return "load|store N"; }
    const char* Summary() const override {
        return "load flash area N (0 Factory, 1..3 User) or store the settings into 1..3";
    }

    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions& options) const override {
        UsersetArguments parsed;
        return ParseUserset(args, options.factoryMode, parsed);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        UsersetArguments parsed;
        if (auto why = ParseUserset(args, ctx.factoryMode, parsed)) return UsageError(*this, *why);
        // Bound by position, so the names must keep the order of the struct's fields; swapping the
        // fields would still compile, as bool and int32_t convert into each other.
        const auto [load, area] = parsed;
        Command& command = ctx.session.command();
        // The area has to be selected before the trigger is written, and || stops at the first
        // failure, so no load or store starts on an area the camera did not take. "store 2" writes
        // 2 to FlashArea, then 1 to FlashStore.
        if (!command.WriteCmd(cmd::FlashArea, area) ||
            !command.WriteCmd(load ? cmd::FlashLoad : cmd::FlashStore, 1))
            return CameraFailure(
                ctx, std::string(load ? "loading" : "storing") + " area " + std::to_string(area));
        return kExitOk;
    }
};

CliRegistration<CmdUserset> usersetRegistration;

}  // namespace
}  // namespace cam::cli
