// camtool.Camera: reading the camera in full, setting files and comparisons.

#include "files/AtomicFileWriter.h"
#include "files/SettingFile.h"
#include "protocol/CameraSession.h"
#include "protocol/ModelConfig.h"
#include "protocol/ParameterReader.h"
#include "python/PyCamera.h"
#include "python/PyCameraRun.h"
#include "python/PyErrors.h"

namespace cam::py {

namespace {

// The lines of a message-box text as one line, as a Python message takes them.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

std::vector<std::string> Notes(const SettingFileReport& report) {
    std::vector<std::string> notes;
    for (const SkippedLine& skipped : report.skipped) notes.push_back(skipped.note);
    return notes;
}

// Absent stays absent, so a feature that one side lacks is told apart from one whose value is 0.
std::optional<int64_t> Number(CmdId cmdId, const std::optional<int>& bits) {
    return bits ? std::optional<int64_t>(FeatureNumber(cmdId, *bits)) : std::nullopt;
}

std::vector<Mismatch> ToMismatches(const std::vector<SettingMismatch>& found) {
    std::vector<Mismatch> mismatches;
    for (const SettingMismatch& m : found)
        mismatches.push_back({m.addressText, m.fileValue, m.cameraValue});
    return mismatches;
}

}  // namespace

// The callback captures this and reads factoryMode_ at the moment it is asked, so a SettingFile
// must not outlive its Camera. The methods here keep it a local inside Run.
SettingFile Camera::MakeSettingFile() {
    CameraSession& s = Session();
    SettingFile file(s.command(), s.bindings(), s.model(), s.host());
    file.SetFactoryModeSource([this] { return factoryMode_; });
    return file;
}

// Brings the session's bindings up to date from the camera; callers then take the values from
// there with SavedSettingValues, so this has to come first. Call it inside Run, which holds the
// camera's lock.
void Camera::ReadEverySetting() {
    EnsureSupported();
    CameraSession& s = *session_;
    const ReadResult read = ReadAllParameters(s.command(), s.bindings(), s.model(), factoryMode_,
                                              s.host(), ReadFailurePolicy::StopAtFirst);
    // A stop is reported as cancelled only if no row failed; otherwise the failed row is named
    // below.
    if (read.cancelled && read.failedRows.empty()) throw CameraFailure("cancelled");
    if (read.failedRows.empty()) return;
    // Reading stops at the first failure, so the last row in the list is the one that ended it.
    const BindingRow& row = s.bindings().row(read.failedRows.back());
    ExchangeFailed("reading " + FeatureAndRegister(s.commands(), row),
                   s.commands().GetCmdAddress(row.cmdId), row.caption);
}

std::vector<std::pair<std::string, int>> Camera::Dump(pybind11::object progress) {
    return Run(std::move(progress), [&] {
        ReadEverySetting();
        std::vector<std::pair<std::string, int>> values;
        for (const auto& [cmdId, value] :
             SavedSettingValues(MakeSettingFile(), session_->bindings())) {
            std::string caption;
            Describe(cmdId, &caption);
            values.emplace_back(caption, value);
        }
        return values;
    });
}

void Camera::Save(const std::string& path, bool shipping, pybind11::object progress) {
    Run(std::move(progress), [&] {
        std::string reason;
        // Tested before the reading, so a path that cannot be written fails at once and not after
        // the whole camera was read.
        if (!CheckWritable(path, &reason))
            throw FileFailure(path + ": Couldn't open this file: " + reason, path);
        ReadEverySetting();
        SettingFile file = MakeSettingFile();
        const auto variant =
            shipping ? SettingFileVariant::ShippingData : SettingFileVariant::AllData;
        if (!file.WriteSettingFile(path, variant))
            throw FileFailure(WithMessages("cannot write " + path), path);
        // Run keeps the result in a std::optional, which cannot hold void, so work without a
        // result returns true.
        return true;
    });
}

// A file can be free of faults and still have no effect: if none of its 12 setting lines applies,
// a load would change nothing yet seem to succeed, so that raises too. FileValues calls CheckFault
// alone, so a diff accepts such a file.
void Camera::CheckFile(const SettingFileReport& report) {
    CheckFault(report);
    if (!report.NoneApplies()) return;
    throw FileFailure("none of the " + std::to_string(report.settingLines) + " setting lines in " +
                          report.file + " applies to a " + FamilyName(session_->model().family) +
                          " camera" + (factoryMode_ ? "" : " outside factory mode"),
                      report.file);
}

// Returns normally only when there is no fault. A stop and the failed exchanges are reported as
// such; the remaining faults become a FileFailure with the line, where a faultLine of 0 reaches
// Python as None.
void Camera::CheckFault(const SettingFileReport& report) {
    const std::string& path = report.file;
    switch (report.fault) {
        case SettingFileFault::None:
            return;
        case SettingFileFault::Cancelled:
            throw CameraFailure("cancelled");
        // Lines before the fault have already changed the camera, so the message tells how many
        // were applied.
        case SettingFileFault::NoAnswer:
            ExchangeFailed("applying " + path + " stopped at " + report.failedFeature + ", line " +
                           std::to_string(report.faultLine) + "; " +
                           std::to_string(report.applied) +
                           " applied, the rest of the file was not written");
        case SettingFileFault::ReadFailed:
            ExchangeFailed("applying " + path + " at " + report.failedFeature);
        default:
            throw FileFailure(WithMessages("cannot use " + path + ": " + OneLine(report.faultText)),
                              path, report.faultLine);
    }
}

LoadReport Camera::Load(const std::string& path, bool verify, std::vector<Mismatch>* mismatches,
                        pybind11::object progress) {
    return Run(std::move(progress), [&] {
        EnsureSupported();
        SettingFile file = MakeSettingFile();
        // This is the step that writes the settings to the camera; FileValues uses
        // ReadSettingValues to get the values alone.
        file.ReadSettingFile(path);
        const SettingFileReport& loaded = file.Report();
        CheckFile(loaded);
        // One unconfirmed write fails the whole load, though the confirmed ones were already made:
        // 2 of 40 gives an error and no report.
        if (loaded.failedWrites > 0)
            throw CameraFailure(WithMessages(
                std::to_string(loaded.failedWrites) + " of " + std::to_string(loaded.applicable) +
                " settings from " + path + " were not confirmed by the camera on " + port_ +
                ", the first on line " + std::to_string(loaded.firstFailedLine)));
        // Taken before the read-back, whose own outcome is then fetched through the same
        // file.Report().
        LoadReport report{loaded.applied, Notes(loaded), loaded.otherFamilyLines};
        // mismatches is written only past this point, so it may be null when verify is false.
        if (!verify) return report;
        std::vector<SettingMismatch> found;
        file.VerifySettingFile(path, found);
        CheckFile(file.Report());
        *mismatches = ToMismatches(found);
        return report;
    });
}

std::vector<Mismatch> Camera::Verify(const std::string& path, pybind11::object progress,
                                     std::vector<std::string>& skipped) {
    return Run(std::move(progress), [&] {
        EnsureSupported();
        SettingFile file = MakeSettingFile();
        std::vector<SettingMismatch> found;
        file.VerifySettingFile(path, found);
        CheckFile(file.Report());
        skipped = Notes(file.Report());
        return ToMismatches(found);
    });
}

// Returns the values themselves, which stay usable after the lock is released, so the Diff of
// another camera can take them as its b side.
SettingValues Camera::SavedValues(pybind11::object progress) {
    return Run(std::move(progress), [&] {
        ReadEverySetting();
        return SavedSettingValues(MakeSettingFile(), session_->bindings());
    });
}

std::vector<FeatureDifference> Camera::Diff(const SettingValues& other, pybind11::object progress) {
    return Run(std::move(progress), [&] {
        ReadEverySetting();
        // mine is passed first and so becomes a, other becomes b; a feature found on one side
        // alone has no number on the other.
        const SettingValues mine = SavedSettingValues(MakeSettingFile(), session_->bindings());
        std::vector<FeatureDifference> differences;
        for (const SettingDifference& d : CompareSettingValues(mine, other)) {
            std::string caption;
            Describe(d.cmdId, &caption);
            differences.push_back({caption, session_->commands().GetCmdAddressText(d.cmdId),
                                   Number(d.cmdId, d.a), Number(d.cmdId, d.b)});
        }
        return differences;
    });
}

SettingValues Camera::FileValues(const std::string& path, std::vector<std::string>& skipped) {
    return Run([&] {
        EnsureSupported();
        SettingValues values;
        SettingFile file = MakeSettingFile();
        file.ReadSettingValues(path, values);
        CheckFault(file.Report());
        skipped = Notes(file.Report());
        return values;
    });
}

}  // namespace cam::py
