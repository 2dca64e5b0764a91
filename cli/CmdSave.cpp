// camctl save: reads the camera as the full refresh does and writes a setting file.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliSettingFile.h"

namespace cam::cli {
namespace {

class CmdSave : public CameraFileCommand {
  public:
    const char* Name() const override { return "save"; }
    const char* Usage() const override { return "FILE [--shipping]"; }
    const char* Summary() const override {
        return "read every setting and write them to a setting file (*.cam)";
    }

    const char* Flag() const override { return "--shipping"; }
    bool WritesFile() const override { return true; }

    int RunOnFile(CliContext& ctx, const std::string& path, bool shipping) override {
        const SettingFileVariant variant =
            shipping ? SettingFileVariant::ShippingData : SettingFileVariant::AllData;
        if (int rc = ReadEverySetting(ctx, "nothing saved"); rc != kExitOk) return rc;
        SettingFile file = SessionSettingFile(ctx);
        return file.WriteSettingFile(path, variant) ? kExitOk : kExitFile;  // the reason is shown
    }
};

CliRegistration<CmdSave> saveRegistration;

}  // namespace
}  // namespace cam::cli
