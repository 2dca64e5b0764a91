// camctl load: applies a setting file to the camera; --verify compares the camera with it after.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "files/SettingFile.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

class CmdLoad : public CliCommand {
  public:
    const char* Name() const override { return "load"; }
    const char* Usage() const override { return "FILE [--verify]"; }
    const char* Summary() const override {
        return "apply a setting file to the camera (--verify: then compare)";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        bool verify = false;
        std::string path;
        if (int rc = ParseFileArguments(*this, args, "--verify", &verify, path); rc != kExitOk)
            return rc;
        if (!IdentifySupported(ctx, Name())) return kExitCamera;
        CameraSession& s = ctx.session;

        SettingFile file(s.command(), s.bindings(), s.model(), s.host());
        file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
        ctx.host.CatchInterrupt();
        if (!file.ReadSettingFile(path)) {
            if (ctx.host.CancelRequested()) std::fprintf(stderr, "camctl load: cancelled\n");
            return kExitCamera;
        }
        if (file.FailedWrites() > 0) {
            std::fprintf(stderr, "camctl load: %d register writes were not confirmed\n",
                         file.FailedWrites());
            return kExitCamera;
        }
        if (!verify) return kExitOk;
        std::vector<SettingMismatch> mismatches;
        if (!file.VerifySettingFile(path, mismatches)) return kExitCamera;
        for (const auto& m : mismatches) std::printf("%s\n", DescribeMismatch(m).c_str());
        return mismatches.empty() ? kExitOk : kExitCamera;
    }
};

CliRegistration<CmdLoad> registration;

}  // namespace
}  // namespace cam::cli
