#include "cli/CliSettingFile.h"

#include <cstdio>
#include <vector>

#include "cli/CliHost.h"
#include "cli/JsonWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/ParameterReader.h"

namespace cam::cli {

SettingFile SessionSettingFile(CliContext& ctx) {
    CameraSession& s = ctx.session;
    SettingFile file(s.command(), s.bindings(), s.model(), s.host());
    file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
    return file;
}

int FileFailure(CliContext& ctx, const SettingFile& file) {
    switch (file.LastFault()) {
        case SettingFileFault::Cancelled:
            ctx.host.PrintLine("cancelled");
            return kExitCamera;
        case SettingFileFault::NoAnswer:
            return CameraFailure(ctx);  // with the message held for the last exchange
        case SettingFileFault::ReadFailed:
            return CameraFailure(ctx, "reading " + file.FailedFeature());
        default:
            return kExitFile;
    }
}

void ReportOtherFamily(CliContext& ctx, const SettingFile& file, const std::string& path) {
    const std::vector<int>& lines = file.OtherFamilyLines();
    if (lines.empty()) return;
    constexpr size_t kNamed = 5;
    std::string named;
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i)
        named += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > kNamed) named += ", ...";
    ctx.host.PrintLine(std::to_string(lines.size()) + " line" + (lines.size() > 1 ? "s" : "") +
                       " of " + path + (lines.size() > 1 ? " name" : " names") + " registers a " +
                       FamilyName(ctx.session.model().family) + " camera does not have (line" +
                       (lines.size() > 1 ? "s " : " ") + named +
                       "); the file is for another camera");
}

int CheckApplied(CliContext& ctx, const SettingFile& file, const std::string& path) {
    if (file.AppliedLines() > 0) return kExitOk;
    ctx.host.PrintLine("none of the " + std::to_string(file.SettingLines()) + " setting lines in " +
                       path + " applies to a " + FamilyName(ctx.session.model().family) +
                       " camera" + (ctx.factoryMode ? "" : " outside factory mode"));
    return kExitFile;
}

int ReadEverySetting(CliContext& ctx, const std::string& consequence) {
    CameraSession& s = ctx.session;
    const ReadResult read = ReadAllParameters(s.command(), s.bindings(), s.model(), ctx.factoryMode,
                                              s.host(), ReadFailurePolicy::StopAtFirst);
    if (read.cancelled && read.failedRows.empty()) {
        ctx.host.PrintLine("cancelled, " + consequence);
        return kExitCamera;
    }
    if (read.failedRows.empty()) return kExitOk;
    const BindingRow& row = s.bindings().row(read.failedRows.back());
    return CameraFailure(ctx,
                         "reading " + FeatureAndRegister(s.commands(), row) + ", " + consequence);
}

namespace {

void PrintMismatchesJson(const std::vector<SettingMismatch>& mismatches, int compared,
                         const std::string& path, FILE* out) {
    JsonWriter json;
    json.BeginObject().Member("file", path).Member("compared", compared);
    json.Key("differences").BeginArray();
    for (const auto& m : mismatches) {
        json.BeginObject()
            .Member("register", m.addressText)
            .Member("file", m.fileValue)
            .Member("camera", m.cameraValue)
            .EndObject();
    }
    PrintJson(json.EndArray().EndObject(), out);
}

}  // namespace

int ReportMismatches(CliContext& ctx, SettingFile& file, const std::string& path) {
    std::vector<SettingMismatch> mismatches;
    if (!file.VerifySettingFile(path, mismatches)) return FileFailure(ctx, file);
    if (int rc = CheckApplied(ctx, file, path); rc != kExitOk) return rc;
    ReportOtherFamily(ctx, file, path);
    if (ctx.json) {
        PrintMismatchesJson(mismatches, file.Compared(), path, ctx.out);
    } else {
        for (const auto& m : mismatches) std::fprintf(ctx.out, "%s\n", DescribeMismatch(m).c_str());
        std::fprintf(ctx.out, "%d settings of %s compared, %zu differ\n", file.Compared(),
                     path.c_str(), mismatches.size());
    }
    return mismatches.empty() ? kExitOk : kExitCamera;
}

}  // namespace cam::cli
