// camctl report FILE: the support archive (tar.gz): versions, the doctor's findings, the ports,
// the camera's identity and settings when one answers, the end of the trace and the settings file
// without its secrets.

#include "cli/CliDoctor.h"
#include "cli/CliHost.h"
#include "config/ToolSettings.h"
#include "connect/Connection.h"
#include "diag/PortsText.h"
#include "diag/SupportReport.h"
#include "files/AtomicFileWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"

namespace cam::cli {
namespace {

class CmdReport : public CliCommand {
  public:
    const char* Name() const override { return "report"; }
    // One archive of one line: a command for one camera at a time.
    bool RunsOnSeveral() const override { return false; }
    const char* Usage() const override { return "FILE"; }
    const char* Summary() const override {
        return "write a support archive (tar.gz) to send when something fails";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        if (args.empty()) return "no file given";
        if (args.size() > 1) return TooMany(args, 1, "file");
        return std::nullopt;
    }
    bool NeedsConnection(const std::vector<std::string>&) const override { return false; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        std::string error;
        if (!CheckWritable(args[0], &error)) {
            ctx.host.PrintLine(args[0] + ": Couldn't open this file: " + error);
            return kExitFile;
        }
        diag::ReportSources sources;
        sources.tool = std::string("camctl ") + kToolVersion;
        sources.qtVersion = QtRuntimeVersion();
        const DoctorRun run = RunDoctor(ctx, "");
        sources.doctor = diag::DoctorText(run.checks);
        sources.ports = diag::PortsText(ctx.host.host(), true);
        ReadCamera(ctx, run, sources);
        sources.traceFile = ctx.traceFile;
        sources.settingsFile = ToolSettingsFilePath();
        if (diag::WriteSupportReport(args[0], sources, diag::SystemView::ThisMachine(), error))
            return kExitOk;
        ctx.host.PrintLine(args[0] + ": Couldn't write this file: " + error);
        return kExitFile;
    }

  private:
    // The camera's identity and settings, through the line the doctor found a camera on.
    static void ReadCamera(CliContext& ctx, const DoctorRun& run, diag::ReportSources& sources) {
        if (!run.cameraAnswered) {
            sources.camera = diag::CameraReport{};
            sources.camera->note = "The doctor's camera check failed (see doctor.txt).";
            return;
        }
        ConnectionRequest request = *ctx.request;
        if (!run.answeredPort.empty()) {
            request.devicePath = run.answeredPort;
            request.mode = Transport::ComPort;
        }
        Connection connection;
        std::string why;
        if (!connection.Open(request, ctx.session, why)) {
            sources.noCameraReason = "the port did not open again after the doctor's checks";
            return;
        }
        sources.camera = diag::ReadCameraReport(ctx.session, ctx.factoryMode);
    }
};

CliRegistration<CmdReport> reportRegistration;

}  // namespace
}  // namespace cam::cli
