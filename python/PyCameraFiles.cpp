// camtool.Camera: reading the camera in full, setting files and comparisons.

#include "files/AtomicFileWriter.h"
#include "files/SettingFile.h"
#include "protocol/CameraSession.h"
#include "protocol/ParameterReader.h"
#include "python/PyCamera.h"
#include "python/PyCameraRun.h"
#include "python/PyErrors.h"

namespace cam::py {

namespace {

std::vector<Mismatch> ToMismatches(const std::vector<SettingMismatch>& found) {
    std::vector<Mismatch> mismatches;
    for (const SettingMismatch& m : found)
        mismatches.push_back({m.addressText, m.fileValue, m.cameraValue});
    return mismatches;
}

}  // namespace

SettingFile Camera::MakeSettingFile() {
    CameraSession& s = Session();
    SettingFile file(s.command(), s.bindings(), s.model(), s.host());
    file.SetFactoryModeSource([this] { return factoryMode_; });
    return file;
}

void Camera::ReadEverySetting() {
    EnsureSupported();
    CameraSession& s = *session_;
    const ReadResult read = ReadAllParameters(s.command(), s.bindings(), s.model(), factoryMode_,
                                              s.host(), ReadFailurePolicy::StopAtFirst);
    if (read.cancelled && read.failedRows.empty()) throw CameraFailure("cancelled");
    if (read.failedRows.empty()) return;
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
        if (!CheckWritable(path, &reason))
            throw FileFailure(path + ": Couldn't open this file: " + reason, path);
        ReadEverySetting();
        SettingFile file = MakeSettingFile();
        const auto variant =
            shipping ? SettingFileVariant::ShippingData : SettingFileVariant::AllData;
        if (!file.WriteSettingFile(path, variant))
            throw FileFailure(WithMessages("cannot write " + path), path);
        return true;
    });
}

// Turns a failed load, verify or read of `path` into its exception; checks that some of a read
// file's lines apply to this camera.
void Camera::CheckFile(SettingFile& file, const std::string& path, int result) {
    if (result) {
        if (file.AppliedLines() > 0) return;
        throw FileFailure("none of the " + std::to_string(file.SettingLines()) +
                              " setting lines in " + path + " applies to a " +
                              FamilyName(session_->model().family) + " camera" +
                              (factoryMode_ ? "" : " outside factory mode"),
                          path);
    }
    switch (file.LastFault()) {
        case SettingFileFault::Cancelled:
            throw CameraFailure("cancelled");
        case SettingFileFault::NoAnswer:
        case SettingFileFault::ReadFailed:
            ExchangeFailed("applying " + path + " at " + file.FailedFeature());
        default:
            throw FileFailure(WithMessages("cannot use " + path), path, file.FaultLine());
    }
}

LoadReport Camera::Load(const std::string& path, bool verify, std::vector<Mismatch>* mismatches,
                        pybind11::object progress) {
    return Run(std::move(progress), [&] {
        EnsureSupported();
        SettingFile file = MakeSettingFile();
        CheckFile(file, path, file.ReadSettingFile(path));
        if (file.FailedWrites() > 0)
            throw CameraFailure(WithMessages(
                std::to_string(file.FailedWrites()) + " of " + std::to_string(file.AppliedLines()) +
                " settings from " + path + " were not confirmed by the camera on " + port_ +
                ", the first on line " + std::to_string(file.FirstFailedLine())));
        LoadReport report{file.AppliedLines(), file.OutOfRangeLines(), file.OtherFamilyLines()};
        if (!verify) return report;
        std::vector<SettingMismatch> found;
        CheckFile(file, path, file.VerifySettingFile(path, found));
        *mismatches = ToMismatches(found);
        return report;
    });
}

std::vector<Mismatch> Camera::Verify(const std::string& path, pybind11::object progress) {
    return Run(std::move(progress), [&] {
        EnsureSupported();
        SettingFile file = MakeSettingFile();
        std::vector<SettingMismatch> found;
        CheckFile(file, path, file.VerifySettingFile(path, found));
        return ToMismatches(found);
    });
}

SettingValues Camera::SavedValues(pybind11::object progress) {
    return Run(std::move(progress), [&] {
        ReadEverySetting();
        return SavedSettingValues(MakeSettingFile(), session_->bindings());
    });
}

std::vector<FeatureDifference> Camera::Diff(const SettingValues& other, pybind11::object progress) {
    return Run(std::move(progress), [&] {
        ReadEverySetting();
        const SettingValues mine = SavedSettingValues(MakeSettingFile(), session_->bindings());
        std::vector<FeatureDifference> differences;
        for (const SettingDifference& d : CompareSettingValues(mine, other)) {
            std::string caption;
            Describe(d.cmdId, &caption);
            differences.push_back(
                {caption, session_->commands().GetCmdAddressText(d.cmdId), d.a, d.b});
        }
        return differences;
    });
}

SettingValues Camera::FileValues(const std::string& path) {
    return Run([&] {
        EnsureSupported();
        SettingValues values;
        SettingFile file = MakeSettingFile();
        if (!file.ReadSettingValues(path, values))
            throw FileFailure(WithMessages("cannot use " + path), path);
        return values;
    });
}

}  // namespace cam::py
