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
        file.ReadSettingFile(path);
        const SettingFileReport& report = file.Report();
        if (report.Refused()) return FileFailure(ctx, report);
        if (report.fault == SettingFileFault::None) {
            if (int rc = CheckApplied(ctx, report); rc != kExitOk) return rc;
        }
        // What was passed over before the camera stopped answering or the run was cancelled is
        // told as well.
        ReportPassedOver(ctx, report);
        if (report.fault != SettingFileFault::None) return FileFailure(ctx, report);
        const int rc = ReportApplied(ctx, report);
        if (rc != kExitOk || !verify) return rc;
        return ReportMismatches(ctx, file, path);
    }

  private:
    // "N applied, M skipped" when lines were passed over, and the writes the camera did not
    // confirm; kExitCamera when either happened.
    static int ReportApplied(CliContext& ctx, const SettingFileReport& report) {
        if (!report.skipped.empty())
            ctx.host.PrintLine(std::to_string(report.applied) + " applied, " +
                               std::to_string(report.skipped.size()) + " skipped");
        if (report.failedWrites > 0)
            ctx.host.PrintLine(std::to_string(report.failedWrites) + " of " +
                               std::to_string(report.applicable) + " settings from " + report.file +
                               " were not confirmed by the camera on " + ctx.host.portName() +
                               ", the first on line " + std::to_string(report.firstFailedLine));
        return report.skipped.empty() && report.failedWrites == 0 ? kExitOk : kExitCamera;
    }
};

CliRegistration<CmdLoad> loadRegistration;

}  // namespace
}  // namespace cam::cli
