#include "files/SettingFile.h"

#include <cstdio>
#include <cstring>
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

// Whether ParseLine could find a separator ("=" or "?") in `piece`.
bool HasSeparator(const std::string& piece) {
    return std::memchr(piece.data(), '=', piece.size()) ||
           std::memchr(piece.data(), '?', piece.size());
}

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
    fault_ = SettingFileFault::None;
    std::string reason;
    if (!WriteFileAtomically(path, Contents(variant), &reason))
        return Fail(SettingFileFault::Write, path + "\nCouldn't open this file\n" + reason);
    return 1;
}

SettingText ScanSettingText(TextPieceReader& reader, const Command& command, size_t keepAtMost) {
    SettingText text;
    std::string piece;
    ParsedLine parsed;
    reader.Rewind();
    for (; reader.Next(piece); ++text.pieces) {
        // Without "=" or "?" ParseLine finds nothing; most pieces of a file that is no setting
        // file end here.
        if (!HasSeparator(piece)) continue;
        if (!command.ParseLine(piece, parsed)) continue;
        ++text.count;
        if (text.lines.size() < keepAtMost)
            text.lines.push_back(
                {text.pieces, reader.LineNumber(), parsed.cmdIndex, parsed.intValue});
    }
    return text;
}

bool SettingFile::AcceptLine(const SettingLine& line, int ccmIndex, FileLine& out) const {
    const int ctrlId = bindings_.ToCtrlId(line.cmdId);  // reports a command without a row
    if (ctrlId < 0) return false;
    if (bindings_.IsFactoryParam(ctrlId) && !FactoryMode()) return false;
    if (bindings_.GetMasterFileCommand(ctrlId) == 0) return false;
    if (!IsModelCommand(line.cmdId, ccmIndex)) return false;
    out = {line.cmdId, ctrlId, line.value, line.line};
    return true;
}

bool SettingFile::Scan(const std::string& path, TextPieceReader& reader, SettingText& text) {
    fault_ = SettingFileFault::None;
    settingLines_ = 0;
    appliedLines_ = 0;
    compared_ = 0;
    if (!reader.Open(path)) {
        Fail(SettingFileFault::Open,
             path + "\nCouldn't open this file\n" + std::strerror(reader.error()));
        return false;
    }
    text = ScanSettingText(reader, command_, kMaxSettingLines);
    return CheckScanned(path, text);
}

// A file without a single setting line (binary, another encoding, only comments) or with more
// than a setting file can hold is refused before anything is sent.
bool SettingFile::CheckScanned(const std::string& name, const SettingText& text) {
    settingLines_ = text.count;
    appliedLines_ = 0;
    if (text.count == 0) {
        Fail(SettingFileFault::NoSettingLines, "no setting lines in " + name);
        return false;
    }
    if (text.count > kMaxSettingLines) {
        Fail(SettingFileFault::TooManyLines, "too many setting lines in " + name + " (" +
                                                 std::to_string(text.count) + "; at most " +
                                                 std::to_string(kMaxSettingLines) + ")");
        return false;
    }
    return true;
}

int SettingFile::ReadSettingFile(const std::string& path) {
    TextPieceReader reader(kMaxPiece);
    SettingText text;
    if (!Scan(path, reader, text)) return 0;
    return Apply(text);
}

int SettingFile::ReadSettingText(const std::string& name, std::string_view contents) {
    fault_ = SettingFileFault::None;
    TextPieceReader reader(kMaxPiece);
    reader.SetText(contents);
    const SettingText text = ScanSettingText(reader, command_, kMaxSettingLines);
    if (!CheckScanned(name, text)) return 0;
    return Apply(text);
}

// Applies the setting lines piece by piece, with the progress counting every piece.
int SettingFile::Apply(const SettingText& text) {
    failedWrites_ = 0;
    firstFailedLine_ = 0;
    if (host_.progress) host_.progress->ShowProgress("Now, reading camera setting file.");
    bool cancelled = false;
    size_t next = 0;
    for (int n = 0; n < text.pieces; ++n) {
        if (Cancelled()) {
            cancelled = true;
            break;
        }
        if (host_.progress)
            host_.progress->SetProgressPos(static_cast<int>(100LL * n / text.pieces));
        if (host_.events) host_.events->PumpEvents();
        if (next >= text.lines.size() || text.lines[next].piece != n) continue;
        // The selector is taken per line, so a file that selects a colour matrix user set
        // before its coefficients has them applied.
        FileLine line;
        if (!AcceptLine(text.lines[next++], bindings_.GetDataValue(ctrl::CcmSelector), line))
            continue;
        ++appliedLines_;
        if (!command_.WriteCmd(line.cmdId, line.value, kWriteTimeoutMs, true) &&
            failedWrites_++ == 0)
            firstFailedLine_ = line.line;
        bindings_.SetDataValue(line.ctrlId, line.value);  // also when the write failed
    }
    if (hooks_.showAllValues) hooks_.showAllValues();
    bindings_.CommitDataValues();
    if (host_.progress) host_.progress->CloseProgress();
    if (hooks_.afterLoad) hooks_.afterLoad();
    if (cancelled) fault_ = SettingFileFault::Cancelled;
    return cancelled ? 0 : 1;
}

int SettingFile::VerifySettingFile(const std::string& path,
                                   std::vector<SettingMismatch>& mismatches) {
    mismatches.clear();
    TextPieceReader reader(kMaxPiece);
    SettingText text;
    if (!Scan(path, reader, text)) return 0;
    // The value each register ends with after a load: the last line naming it counts. The
    // colour matrix selector follows the file as it does while loading.
    std::map<int, int> lastValue;
    std::vector<int> order;
    int ccmIndex = bindings_.GetDataValue(ctrl::CcmSelector);
    for (const SettingLine& setting : text.lines) {
        FileLine line;
        if (!AcceptLine(setting, ccmIndex, line)) continue;
        ++appliedLines_;
        if (line.cmdId == kCcmSelectorCmd) ccmIndex = line.value;
        if (lastValue.emplace(line.cmdId, line.value).second) {
            order.push_back(line.cmdId);
        } else {
            lastValue[line.cmdId] = line.value;
        }
    }
    for (int cmdId : order) {
        if (Cancelled()) {
            fault_ = SettingFileFault::Cancelled;
            return 0;
        }
        int32_t cameraValue = 0;
        const bool read = command_.ReadCmd(cmdId, cameraValue, kWriteTimeoutMs, true);
        ++compared_;
        if (read && cameraValue == lastValue[cmdId]) continue;
        mismatches.push_back(
            {command_.table().GetCmdAddressText(cmdId), lastValue[cmdId], cameraValue, !read});
    }
    return 1;
}

bool SettingFile::Cancelled() const {
    return host_.progress && host_.progress->CancelRequested();
}

int SettingFile::Fail(SettingFileFault fault, const std::string& message) {
    fault_ = fault;
    const bool openOrWrite = fault == SettingFileFault::Open || fault == SettingFileFault::Write;
    host_.Message(message, MessageIcon::Exclamation, openOrWrite ? "File Open Error" : "");
    return 0;
}

}  // namespace cam
