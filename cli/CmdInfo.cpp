// camctl info: every field of the "About This Control" window: the tool's title and version, then
// the camera's identity data, each with its label, read in the window's order.

#include <cstdio>
#include <map>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"

namespace cam::cli {
namespace {

class CmdInfo : public CliCommand {
  public:
    const char* Name() const override { return "info"; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "print the tool's version and the camera's identity (vendor, model, serial, ...)";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (!args.empty()) return UsageError(*this, "takes no arguments");
        std::map<DeviceField, std::string> values;
        for (const DeviceFieldInfo& info : DeviceFields()) values[info.field] = info.placeholder;
        CameraSession& s = ctx.session;
        const DeviceInfoRead read =
            ReadDeviceInfo(s.command(), s.model(), s.host(), [&values](DeviceField f, auto& text) {
                values[f] = text;
                return true;
            });
        std::printf("%s\nVersion: %s\n", kToolTitle, kToolVersion);
        for (const DeviceFieldInfo& info : DeviceFields()) {
            const std::string& value = values[info.field];
            std::printf("%s:%s%s\n", info.label, value.empty() ? "" : " ", value.c_str());
        }
        return Outcome(ctx, read);
    }

  private:
    static int Outcome(CliContext& ctx, const DeviceInfoRead& read) {
        if (!read.firstRead) return CameraFailure(ctx, "reading the firmware version");
        if (read.failedReads > 0) {
            ctx.host.PrintLine(std::to_string(read.failedReads) +
                               " field(s) could not be read from the camera on " +
                               ctx.host.portName() + "; they show \"?\"");
            return kExitCamera;
        }
        return kExitOk;
    }
};

CliRegistration<CmdInfo> registration;

}  // namespace
}  // namespace cam::cli
