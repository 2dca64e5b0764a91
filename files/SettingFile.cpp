#include "files/SettingFile.h"

#include <cstdio>
#include <map>

#include "comm/Host.h"
#include "files/AtomicFileWriter.h"
#include "files/TextPieceReader.h"
#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"
#include "protocol/ModelConfig.h"

namespace cam {

namespace {

constexpr int kCcmSelectorCmd = 94;
constexpr uint32_t kWriteTimeoutMs = 5000;

}  // namespace

std::string DescribeMismatch(const SettingMismatch& m) {
    std::string text = m.addressText + ": file " + std::to_string(m.fileValue) + ", camera ";
    return text + (m.readFailed ? "(no answer)" : std::to_string(m.cameraValue));
}

SettingFile::SettingFile(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                         const Host& host)
    : command_(command), bindings_(bindings), model_(model), host_(host) {}

bool SettingFile::IsModelCommand(int cmdId, int ccmIndex) const {
    return IsModelParam(cmdId, model_.family, ccmIndex);
}

bool SettingFile::PassesSaveFilter(const ControlBinding& row, SettingFileVariant variant) const {
    if (row.masterFile == 0) return false;
    if (!IsModelCommand(row.cmdId, bindings_.GetDataValue(ctrl::CcmSelector))) return false;
    if (!bindings_.IsFactoryParam(row.ctrlId)) return true;
    return variant == SettingFileVariant::AllData && FactoryMode();
}

std::string SettingFile::Contents(SettingFileVariant variant) const {
    std::string text;
    for (int i = 0; i < bindings_.size(); ++i) {
        const ControlBinding& row = bindings_.row(i);
        if (!PassesSaveFilter(row, variant)) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%s%s%d\r\n",
                      command_.table().GetCmdAddressText(row.cmdId).c_str(), "=", row.value);
        text += line;
    }
    return text;
}

int SettingFile::WriteSettingFile(const std::string& path, SettingFileVariant variant) {
    if (!WriteFileAtomically(path, Contents(variant))) {
        ReportOpenFailure(path);
        return 0;
    }
    return 1;
}

bool SettingFile::AcceptLine(const std::string& piece, int ccmIndex, FileLine& out) const {
    ParsedLine parsed;
    if (!command_.ParseLine(piece, parsed)) return false;
    const int ctrlId = bindings_.ToCtrlId(parsed.cmdIndex);  // reports a command without a row
    if (ctrlId < 0) return false;
    if (bindings_.IsFactoryParam(ctrlId) && !FactoryMode()) return false;
    if (bindings_.GetMasterFileCommand(ctrlId) == 0) return false;
    if (!IsModelCommand(parsed.cmdIndex, ccmIndex)) return false;
    out = {parsed.cmdIndex, ctrlId, parsed.intValue};
    return true;
}

int SettingFile::ReadSettingFile(const std::string& path) {
    TextPieceReader reader(kMaxPiece);
    if (!reader.Open(path)) {
        ReportOpenFailure(path);
        return 0;
    }
    failedWrites_ = 0;
    const long long count = reader.CountPieces();
    if (host_.progress) host_.progress->ShowProgress("Now, reading camera setting file.");
    bool cancelled = false;
    std::string piece;
    for (long long n = 0; reader.Next(piece); ++n) {
        if (Cancelled()) {
            cancelled = true;
            break;
        }
        if (host_.progress) host_.progress->SetProgressPos(static_cast<int>(100 * n / count));
        if (host_.events) host_.events->PumpEvents();
        // The selector is taken per line, so a file that selects a colour matrix user set
        // before its coefficients has them applied.
        FileLine line;
        if (!AcceptLine(piece, bindings_.GetDataValue(ctrl::CcmSelector), line)) continue;
        if (!command_.WriteCmd(line.cmdId, line.value, kWriteTimeoutMs, true)) ++failedWrites_;
        bindings_.SetDataValue(line.ctrlId, line.value);  // also when the write failed
    }
    if (hooks_.showAllValues) hooks_.showAllValues();
    bindings_.CommitDataValues();
    if (host_.progress) host_.progress->CloseProgress();
    if (hooks_.afterLoad) hooks_.afterLoad();
    return cancelled ? 0 : 1;
}

int SettingFile::VerifySettingFile(const std::string& path,
                                   std::vector<SettingMismatch>& mismatches) {
    TextPieceReader reader(kMaxPiece);
    if (!reader.Open(path)) {
        ReportOpenFailure(path);
        return 0;
    }
    // The value each register ends with after a load: the last line naming it counts. The
    // colour matrix selector follows the file as it does while loading.
    std::map<int, int> lastValue;
    std::vector<int> order;
    int ccmIndex = bindings_.GetDataValue(ctrl::CcmSelector);
    std::string piece;
    while (reader.Next(piece)) {
        FileLine line;
        if (!AcceptLine(piece, ccmIndex, line)) continue;
        if (line.cmdId == kCcmSelectorCmd) ccmIndex = line.value;
        if (lastValue.emplace(line.cmdId, line.value).second) {
            order.push_back(line.cmdId);
        } else {
            lastValue[line.cmdId] = line.value;
        }
    }
    mismatches.clear();
    for (int cmdId : order) {
        if (Cancelled()) return 0;
        int32_t cameraValue = 0;
        const bool read = command_.ReadCmd(cmdId, cameraValue, kWriteTimeoutMs, true);
        if (read && cameraValue == lastValue[cmdId]) continue;
        mismatches.push_back(
            {command_.table().GetCmdAddressText(cmdId), lastValue[cmdId], cameraValue, !read});
    }
    return 1;
}

bool SettingFile::Cancelled() const {
    return host_.progress && host_.progress->CancelRequested();
}

void SettingFile::ReportOpenFailure(const std::string& path) const {
    host_.Message(path + "\nCouldn't open this file", MessageIcon::Exclamation, "File Open Error");
}

}  // namespace cam
