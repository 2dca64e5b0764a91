// camctl userset: loads or stores a flash area of the camera, as the Settings menu does: the area
// goes to cmd::FlashArea, then 1 to cmd::FlashLoad or cmd::FlashStore.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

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
        if (!command.WriteCmd(cmd::FlashArea, area) ||
            !command.WriteCmd(load ? cmd::FlashLoad : cmd::FlashStore, 1))
            return CameraFailure(
                ctx, std::string(load ? "loading" : "storing") + " area " + std::to_string(area));
        return kExitOk;
    }
};

CliRegistration<CmdUserset> registration;

}  // namespace
}  // namespace cam::cli
