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
        if (args.size() != 1 || args[0].starts_with("--")) {
            return UsageError(*this, "needs exactly one file");
        }
        CameraSession& s = ctx.session;
        if (!s.Identify() || s.model().family == CameraFamily::Unidentified) {
            std::fprintf(stderr, "camctl verify: no supported camera answered\n");
            return kExitCamera;
        }
        SettingFile file(s.command(), s.bindings(), s.model(), s.host());
        file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
        ctx.host.CatchInterrupt();
        std::vector<SettingMismatch> mismatches;
        if (!file.VerifySettingFile(args[0], mismatches)) return kExitCamera;
        for (const auto& m : mismatches) std::printf("%s\n", DescribeMismatch(m).c_str());
        return mismatches.empty() ? kExitOk : kExitCamera;
    }
};

CliRegistration<CmdVerify> registration;

}  // namespace
}  // namespace cam::cli
