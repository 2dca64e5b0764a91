// camctl identify: model name, family and version number of the camera.

#include <cstdio>

#include "cli/CliCommand.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

class CmdIdentify : public CliCommand {
  public:
    const char* Name() const override { return "identify"; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override { return "print model, family and version number"; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (!args.empty()) return UsageError(*this, "takes no arguments");
        if (!ctx.session.Identify()) return CameraFailure(ctx);
        const CameraModel& m = ctx.session.model();
        std::printf("model: %s\nfamily: %s\nversion: %d\n", m.modelName.c_str(),
                    FamilyName(m.family), m.versionNumber);
        return kExitOk;
    }
};

CliRegistration<CmdIdentify> registration;

}  // namespace
}  // namespace cam::cli
