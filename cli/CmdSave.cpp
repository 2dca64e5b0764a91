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
        SettingFileVariant variant = SettingFileVariant::AllData;
        std::string path;
        for (const auto& arg : args) {
            if (arg == "--shipping") {
                variant = SettingFileVariant::ShippingData;
            } else if (path.empty() && !arg.starts_with("--")) {
                path = arg;
            } else {
                return UsageError(*this, "unexpected argument " + arg);
            }
        }
        if (path.empty()) return UsageError(*this, "no file given");

        CameraSession& s = ctx.session;
        if (!s.Identify() || s.model().family == CameraFamily::Unidentified) {
            std::fprintf(stderr, "camctl save: no supported camera answered; nothing saved\n");
            return kExitCamera;
        }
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
