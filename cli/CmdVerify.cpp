// camctl verify: reads back every register a setting file would set on this camera and prints
// each one that differs, then how many it compared.

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliSettingFile.h"

namespace cam::cli {
namespace {

class CmdVerify : public CameraFileCommand {
  public:
    const char* Name() const override { return "verify"; }
    const char* Usage() const override { return "FILE"; }
    const char* Summary() const override {
        return "compare the camera with a setting file; exit 1 on any difference";
    }

    int RunOnFile(CliContext& ctx, const std::string& path, bool /*flagSet*/) override {
        SettingFile file = SessionSettingFile(ctx);
        return ReportMismatches(ctx, file, path);
    }
};

CliRegistration<CmdVerify> verifyRegistration;

}  // namespace
}  // namespace cam::cli
