#include "cli/CliSettingFile.h"

#include <cstdio>
#include <vector>

#include "cli/CliHost.h"
#include "protocol/CameraSession.h"

namespace cam::cli {

SettingFile SessionSettingFile(CliContext& ctx) {
    CameraSession& s = ctx.session;
    SettingFile file(s.command(), s.bindings(), s.model(), s.host());
    file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
    return file;
}

int FileFailure(CliContext& ctx, const SettingFile& file) {
    if (file.LastFault() != SettingFileFault::Cancelled) return kExitFile;
    ctx.host.PrintLine("cancelled");
    return kExitCamera;
}

int CheckApplied(CliContext& ctx, const SettingFile& file, const std::string& path) {
    if (file.AppliedLines() > 0) return kExitOk;
    ctx.host.PrintLine("none of the " + std::to_string(file.SettingLines()) + " setting lines in " +
                       path + " applies to a " + FamilyName(ctx.session.model().family) +
                       " camera" + (ctx.factoryMode ? "" : " outside factory mode"));
    return kExitFile;
}

namespace {

// "\"Exposure Time\" (0x01001010)", or the address alone for a register no feature shows.
std::string DescribeRegister(CliContext& ctx, const std::string& addressText) {
    CameraSession& s = ctx.session;
    const int cmdId = s.commands().FindCmdByAddressText(addressText, s.model().family);
    const int row = cmdId < 0 ? -1 : s.bindings().FindByCmdId(cmdId);
    if (row < 0) return addressText;
    return "\"" + std::string(s.bindings().row(row).caption) + "\" (" + addressText + ")";
}

// A register the camera gave no value for is no difference: one line says which, and why when
// its read was the last exchange.
int UnansweredRead(CliContext& ctx, const SettingMismatch& m) {
    const std::string what = "reading " + DescribeRegister(ctx, m.addressText);
    const std::string request = "rd " + m.addressText;
    if (ctx.host.lastRequest() == request) return CameraFailure(ctx, what);
    const std::string& port = ctx.host.portName();
    ctx.host.PrintLine(what + ": no answer from the camera" + (port.empty() ? "" : " on " + port) +
                       " to \"" + request + "\"");
    return kExitCamera;
}

}  // namespace

int ReportMismatches(CliContext& ctx, SettingFile& file, const std::string& path) {
    std::vector<SettingMismatch> mismatches;
    if (!file.VerifySettingFile(path, mismatches)) return FileFailure(ctx, file);
    if (int rc = CheckApplied(ctx, file, path); rc != kExitOk) return rc;
    for (auto m = mismatches.rbegin(); m != mismatches.rend(); ++m)
        if (m->readFailed) return UnansweredRead(ctx, *m);
    for (const auto& m : mismatches) std::printf("%s\n", DescribeMismatch(m).c_str());
    std::printf("%d settings of %s compared, %zu differ\n", file.Compared(), path.c_str(),
                mismatches.size());
    return mismatches.empty() ? kExitOk : kExitCamera;
}

}  // namespace cam::cli
