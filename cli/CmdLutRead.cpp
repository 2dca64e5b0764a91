// camctl lut-read: reads every LUT table of the camera's family and writes them as a LUT file.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "files/LutFile.h"
#include "lut/LutEditorSet.h"
#include "lut/LutTransfer.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

class CmdLutRead : public CameraFileCommand {
  public:
    const char* Name() const override { return "lut-read"; }
    const char* Usage() const override { return "FILE"; }
    const char* Summary() const override {
        return "read the camera's LUT tables into a LUT file (*.csv); Ctrl-C cancels";
    }

    int RunOnFile(CliContext& ctx, const std::string& path, bool /*flagSet*/) override {
        CameraSession& s = ctx.session;
        LutEditorSet editors;
        LutTransfer transfer(s.command(), s.model(), s.host());
        ctx.host.CatchInterrupt();
        if (!transfer.ReadAllLutTables(editors)) {
            std::fprintf(stderr, "camctl lut-read: %s; nothing written\n",
                         ctx.host.CancelRequested() ? "cancelled" : "the camera stopped answering");
            return kExitCamera;
        }
        return WriteLutFile(path, s.model().family, editors, s.host()) ? kExitOk : kExitCamera;
    }
};

CliRegistration<CmdLutRead> registration;

}  // namespace
}  // namespace cam::cli
