// camctl lut-write: reads a LUT file and writes its tables into the camera: Green on a
// monochrome camera, Red, Green and Blue on a colour camera.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "files/LutFile.h"
#include "lut/LutEditorSet.h"
#include "lut/LutTransfer.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

class CmdLutWrite : public CameraFileCommand {
  public:
    const char* Name() const override { return "lut-write"; }
    const char* Usage() const override { return "FILE [--clamp]"; }
    const char* Summary() const override {
        return "check a LUT file (*.csv), then write it into the camera (--clamp: >4095 as "
               "4095)";
    }

    const char* Flag() const override { return "--clamp"; }

    int RunOnFile(CliContext& ctx, const std::string& path, bool clamp) override {
        CameraSession& s = ctx.session;
        LutEditorSet editors;
        // The reason of a refused file is shown; nothing has gone to the camera.
        if (!ReadLutFile(path, s.model().family, editors, s.host(), clamp)) return kExitFile;

        LutTransfer transfer(s.command(), s.model(), s.host());
        LutChannel channels[kLutChannels];
        const int count = LutChannelsOf(s.model().family, channels);
        for (int k = 0; k < count; ++k) {
            if (!transfer.WriteLutToCamera(editors.editor(channels[k]), channels[k])) {
                if (!ctx.host.CancelRequested())
                    return CameraFailure(ctx, {},
                                         transfer.Failure().value_or(s.command().LastError()));
                ctx.host.PrintLine("cancelled");
                return kExitCamera;
            }
        }
        return kExitOk;
    }
};

CliRegistration<CmdLutWrite> lutWriteRegistration;

}  // namespace
}  // namespace cam::cli
