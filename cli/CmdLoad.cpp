// camctl load: applies a setting file to the camera; --verify compares the camera with it after.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliSettingFile.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

class CmdLoad : public CameraFileCommand {
  public:
    const char* Name() const override { return "load"; }
    const char* Usage() const override { return "FILE [--verify]"; }
    const char* Summary() const override {
        return "apply a setting file to the camera (--verify: then compare)";
    }

    const char* Flag() const override { return "--verify"; }

    int RunOnFile(CliContext& ctx, const std::string& path, bool verify) override {
        SettingFile file = SessionSettingFile(ctx);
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
        return ReportMismatches(file, path);
    }
};

CliRegistration<CmdLoad> registration;

}  // namespace
}  // namespace cam::cli
