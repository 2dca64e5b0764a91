// camctl save: reads the camera as the full refresh does and writes a setting file.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "files/SettingFile.h"
#include "protocol/CameraSession.h"
#include "protocol/ParameterReader.h"

namespace cam::cli {
namespace {

class CmdSave : public CliCommand {
  public:
    const char* Name() const override { return "save"; }
    const char* Usage() const override { return "FILE [--shipping]"; }
    const char* Summary() const override {
        return "read every setting and write them to a setting file (*.cam)";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        bool shipping = false;
        std::string path;
        if (int rc = ParseFileArguments(*this, args, "--shipping", &shipping, path); rc != kExitOk)
            return rc;
        const SettingFileVariant variant =
            shipping ? SettingFileVariant::ShippingData : SettingFileVariant::AllData;
        if (!IdentifySupported(ctx, Name())) return kExitCamera;
        CameraSession& s = ctx.session;
        ReadAllParameters(s.command(), s.bindings(), s.model(), ctx.factoryMode, s.host());
        if (!s.status().IsOnline()) {
            std::fprintf(stderr, "camctl save: the camera stopped answering; nothing saved\n");
            return kExitCamera;
        }
        SettingFile file(s.command(), s.bindings(), s.model(), s.host());
        file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
        return file.WriteSettingFile(path, variant) ? kExitOk : kExitCamera;
    }
};

CliRegistration<CmdSave> registration;

}  // namespace
}  // namespace cam::cli
