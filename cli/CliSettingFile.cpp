/*
 * Runs the setting-file work that commands share and turns its outcome into printed lines and an
 * exit code. The session, the host and factory mode come from one context; problems are printed
 * through the host, while a comparison goes to ctx.out. A verify looks for a fault first, then
 * whether any setting line applies, and only then lists passed-over lines and differences, so an
 * incomplete run is not shown as a comparison.
 */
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
    // The lambda reads ctx.factoryMode each time it is called and holds ctx by reference, so the
    // context has to outlive the returned file.
    file.SetFactoryModeSource([&ctx] { return ctx.factoryMode; });
    return file;
}

// Expects a report with a fault: SettingFileFault::None would fall to the default branch and
// return kExitFile.
int FileFailure(CliContext& ctx, const SettingFileReport& report) {
    switch (report.fault) {
        case SettingFileFault::Cancelled:
            ctx.host.PrintLine("cancelled");
            return kExitCamera;
        case SettingFileFault::NoAnswer:
            return CameraFailure(ctx, "stopped at " + report.failedFeature + ", line " +
                                          std::to_string(report.faultLine) + " of " + report.file +
                                          "; " + std::to_string(report.applied) +
                                          " applied, the rest of the file was not written");
        case SettingFileFault::ReadFailed:
            return CameraFailure(ctx, "reading " + report.failedFeature);
        default:
            ctx.host.PrintLine(OneLine(report.faultText));
            return kExitFile;
    }
}

namespace {

void ReportOtherFamily(CliContext& ctx, const SettingFileReport& report) {
    const std::vector<int>& lines = report.otherFamilyLines;
    if (lines.empty()) return;
    constexpr size_t kNamed = 5;
    std::string named;
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i)
        named += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > kNamed) named += ", ...";
    ctx.host.PrintLine(std::to_string(lines.size()) + " line" + (lines.size() > 1 ? "s" : "") +
                       " of " + report.file + (lines.size() > 1 ? " name" : " names") +
                       " registers a " + FamilyName(ctx.session.model().family) +
                       " camera does not have (line" + (lines.size() > 1 ? "s " : " ") + named +
                       "); the file is for another camera");
}

}  // namespace

void ReportPassedOver(CliContext& ctx, const SettingFileReport& report, const std::string& prefix) {
    ReportOtherFamily(ctx, report);
    for (const SkippedLine& skipped : report.skipped) ctx.host.PrintLine(prefix + skipped.note);
}

int CheckApplied(CliContext& ctx, const SettingFileReport& report) {
    if (!report.NoneApplies()) return kExitOk;
    ctx.host.PrintLine("none of the " + std::to_string(report.settingLines) + " setting lines in " +
                       report.file + " applies to a " + FamilyName(ctx.session.model().family) +
                       " camera" + (ctx.factoryMode ? "" : " outside factory mode"));
    return kExitFile;
}

int ReadEverySetting(CliContext& ctx, const std::string& consequence) {
    CameraSession& s = ctx.session;
    const ReadResult read = ReadAllParameters(s.command(), s.bindings(), s.model(), ctx.factoryMode,
                                              s.host(), ReadFailurePolicy::StopAtFirst);
    // A cancel alone leaves failedRows empty, so without this check the next one would return
    // kExitOk for a table read only in part. A cancel that comes with a failed row is reported as
    // that failure.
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

void PrintMismatchesJson(const std::vector<SettingMismatch>& mismatches,
                         const SettingFileReport& report, const std::string& path, FILE* out) {
    // The key "file" has two meanings: the path at the top level, and the file's value inside a
    // difference. Both arrays are written even when empty.
    JsonWriter json;
    json.BeginObject().Member("file", path).Member("compared", report.compared);
    json.Key("differences").BeginArray();
    for (const auto& m : mismatches) {
        json.BeginObject()
            .Member("register", m.addressText)
            .Member("file", m.fileValue)
            .Member("camera", m.cameraValue)
            .EndObject();
    }
    json.EndArray().Key("skipped").BeginArray();
    for (const SkippedLine& skipped : report.skipped)
        json.BeginObject().Member("line", skipped.line).Member("note", skipped.note).EndObject();
    PrintJson(json.EndArray().EndObject(), out);
}

void PrintMismatches(const std::vector<SettingMismatch>& mismatches,
                     const SettingFileReport& report, const std::string& path, FILE* out) {
    for (const auto& m : mismatches) std::fprintf(out, "%s\n", DescribeMismatch(m).c_str());
    // Gives, for instance, "12 settings of a.cam compared, 2 differ, 1 skipped"; the last part is
    // left out when nothing was skipped.
    std::fprintf(out, "%d settings of %s compared, %zu differ", report.compared, path.c_str(),
                 mismatches.size());
    if (!report.skipped.empty()) std::fprintf(out, ", %zu skipped", report.skipped.size());
    std::fprintf(out, "\n");
}

}  // namespace

int ReportMismatches(CliContext& ctx, SettingFile& file, const std::string& path) {
    std::vector<SettingMismatch> mismatches;
    file.VerifySettingFile(path, mismatches);
    const SettingFileReport& report = file.Report();
    if (report.fault != SettingFileFault::None) return FileFailure(ctx, report);
    if (int rc = CheckApplied(ctx, report); rc != kExitOk) return rc;
    // These notes go to the host's error stream and not to ctx.out, which keeps the JSON document
    // whole.
    ReportPassedOver(ctx, report);
    if (ctx.json)
        PrintMismatchesJson(mismatches, report, path, ctx.out);
    else
        PrintMismatches(mismatches, report, path, ctx.out);
    // A skipped line weighs as much as a difference: ten compared, none different and one skipped
    // gives kExitCamera.
    return mismatches.empty() && report.skipped.empty() ? kExitOk : kExitCamera;
}

}  // namespace cam::cli
