// camctl lut-read: reads every LUT table of the camera's family and writes them as a LUT file.
// A table is written only as the camera gave it: an entry reported above 4095 fails the read.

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

    bool WritesFile() const override { return true; }

    int RunOnFile(CliContext& ctx, const std::string& path, bool /*flagSet*/) override {
        CameraSession& s = ctx.session;
        LutEditorSet editors;
        LutTransfer transfer(s.command(), s.model(), s.host());
        if (!transfer.ReadAllLutTables(editors)) {
            if (const auto& bad = transfer.OutOfRange()) {
                ctx.host.PrintLine(OutOfRangeText(*bad, s.model().family) + " on " +
                                   ctx.host.portName() + "; nothing written");
                return kExitCamera;
            }
            if (!ctx.host.CancelRequested())
                return CameraFailure(ctx, "nothing written",
                                     transfer.Failure().value_or(s.command().LastError()));
            ctx.host.PrintLine("cancelled; nothing written");
            return kExitCamera;
        }
        // The reason of a failed write is shown.
        return WriteLutFile(path, s.model().family, editors, s.host()) ? kExitOk : kExitFile;
    }
};

CliRegistration<CmdLutRead> lutReadRegistration;

}  // namespace
}  // namespace cam::cli
