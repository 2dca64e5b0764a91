#include "cli/CliSettingFile.h"

#include <cstdio>
#include <vector>

#include "protocol/CameraSession.h"

namespace cam::cli {

SettingFile SessionSettingFile(CliContext& ctx) {
    CameraSession& s = ctx.session;
    SettingFile file(s.command(), s.bindings(), s.model(), s.host());
    file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
    return file;
}

int ReportMismatches(SettingFile& file, const std::string& path) {
    std::vector<SettingMismatch> mismatches;
    if (!file.VerifySettingFile(path, mismatches)) return kExitCamera;
    for (const auto& m : mismatches) std::printf("%s\n", DescribeMismatch(m).c_str());
    return mismatches.empty() ? kExitOk : kExitCamera;
}

}  // namespace cam::cli
