// camctl verify: reads back every register a setting file would set on this camera and prints
// each one that differs.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "files/SettingFile.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

class CmdVerify : public CliCommand {
  public:
    const char* Name() const override { return "verify"; }
    const char* Usage() const override { return "FILE"; }
    const char* Summary() const override {
        return "compare the camera with a setting file; exit 1 on any difference";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        std::string path;
        if (int rc = ParseFileArguments(*this, args, nullptr, nullptr, path); rc != kExitOk)
            return rc;
        if (!IdentifySupported(ctx, Name())) return kExitCamera;
        CameraSession& s = ctx.session;
        SettingFile file(s.command(), s.bindings(), s.model(), s.host());
        file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
        ctx.host.CatchInterrupt();
        std::vector<SettingMismatch> mismatches;
        if (!file.VerifySettingFile(path, mismatches)) return kExitCamera;
        for (const auto& m : mismatches) std::printf("%s\n", DescribeMismatch(m).c_str());
        return mismatches.empty() ? kExitOk : kExitCamera;
    }
};

CliRegistration<CmdVerify> registration;

}  // namespace
}  // namespace cam::cli
