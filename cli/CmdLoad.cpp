// camctl load: applies a setting file to the camera; --verify compares the camera with it after.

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
        if (!file.ReadSettingFile(path)) return FileFailure(ctx, file);
        if (int rc = CheckApplied(ctx, file, path); rc != kExitOk) return rc;
        ReportOtherFamily(ctx, file, path);
        const std::vector<std::string>& skipped = file.OutOfRangeLines();
        for (const std::string& note : skipped) ctx.host.PrintLine(note);
        if (!skipped.empty()) {
            ctx.host.PrintLine(std::to_string(file.AppliedLines()) + " applied, " +
                               std::to_string(skipped.size()) + " skipped");
            return kExitCamera;
        }
        if (file.FailedWrites() > 0) {
            ctx.host.PrintLine(std::to_string(file.FailedWrites()) + " of " +
                               std::to_string(file.AppliedLines()) + " settings from " + path +
                               " were not confirmed by the camera on " + ctx.host.portName() +
                               ", the first on line " + std::to_string(file.FirstFailedLine()));
            return kExitCamera;
        }
        if (!verify) return kExitOk;
        return ReportMismatches(ctx, file, path);
    }
};

CliRegistration<CmdLoad> loadRegistration;

}  // namespace
}  // namespace cam::cli
