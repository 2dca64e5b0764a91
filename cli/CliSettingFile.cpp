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

int ReportMismatches(CliContext& ctx, SettingFile& file, const std::string& path) {
    std::vector<SettingMismatch> mismatches;
    if (!file.VerifySettingFile(path, mismatches)) return FileFailure(ctx, file);
    if (int rc = CheckApplied(ctx, file, path); rc != kExitOk) return rc;
    for (const auto& m : mismatches) std::printf("%s\n", DescribeMismatch(m).c_str());
    std::printf("%d settings of %s compared, %zu differ\n", file.Compared(), path.c_str(),
                mismatches.size());
    return mismatches.empty() ? kExitOk : kExitCamera;
}

}  // namespace cam::cli
