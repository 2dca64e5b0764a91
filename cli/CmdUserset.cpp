// camctl userset: loads or stores a flash area of the camera, as the Settings menu does: the area
// goes to the flash area register (command 110), then 1 to "load" (111) or "store" (112).

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

constexpr int kFlashAreaCmd = 110;
constexpr int kFlashLoadCmd = 111;
constexpr int kFlashStoreCmd = 112;

class CmdUserset : public CliCommand {
  public:
    const char* Name() const override { return "userset"; }
    const char* Usage() const override { return "load|store N"; }
    const char* Summary() const override {
        return "load flash area N (0 Factory, 1..3 User) or store the settings into 1..3";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (args.size() != 2) return UsageError(*this, "needs load or store and an area");
        const bool load = args[0] == "load";
        if (!load && args[0] != "store") return UsageError(*this, "first say load or store");
        int32_t area = 0;
        if (!ParseValue(args[1], area) || area < 0 || area > 3) {
            return UsageError(*this, "the area is 0 (Factory), 1, 2 or 3");
        }
        if (!load && area == 0 && !ctx.factoryMode) {
            return UsageError(*this, "the Factory area cannot be stored into");
        }
        Command& command = ctx.session.command();
        if (!command.WriteCmd(kFlashAreaCmd, area) ||
            !command.WriteCmd(load ? kFlashLoadCmd : kFlashStoreCmd, 1))
            return CameraFailure(
                ctx, std::string(load ? "loading" : "storing") + " area " + std::to_string(area));
        return kExitOk;
    }
};

CliRegistration<CmdUserset> registration;

}  // namespace
}  // namespace cam::cli
