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
#include "protocol/ParameterReader.h"
#include "protocol/SilenceWatch.h"
#include "protocol/ValueText.h"

namespace cam {

namespace {

constexpr uint32_t kWriteTimeoutMs = 5000;
// Bad values named in a refusal; the count covers the rest.
constexpr size_t kBadValuesKept = 8;
// A selector index that reads every colour matrix register: whether a family has a register
// at all does not depend on the selector.
constexpr int kAnyCcmIndex = 1;

// Whether ParseLine could find a separator ("=" or "?") in `piece`.
bool HasSeparator(const std::string& piece) {
    return std::memchr(piece.data(), '=', piece.size()) ||
           std::memchr(piece.data(), '?', piece.size());
}

}  // namespace

std::string DescribeMismatch(const SettingMismatch& m) {
    return m.addressText + ": file " + std::to_string(m.fileValue) + ", camera " +
           std::to_string(m.cameraValue);
}

SettingFile::SettingFile(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                         const Host& host)
    : command_(command), bindings_(bindings), model_(model), host_(host) {}

bool SettingFile::IsModelCommand(CmdId cmdId, int ccmIndex) const {
    return IsModelParam(cmdId, model_.family, ccmIndex);
}

bool SettingFile::PassesSaveFilter(const BindingRow& row, SettingFileVariant variant) const {
    if (!row.inSettingFiles) return false;
    if (!IsModelCommand(row.cmdId, *bindings_.GetDataValue(ctrl::CcmSelector))) return false;
    if (!row.factory) return true;
    return variant == SettingFileVariant::AllData && FactoryMode();
}

std::string SettingFile::Contents(SettingFileVariant variant) const {
    std::string text;
    for (int i = 0; i < bindings_.size(); ++i) {
        const BindingRow& row = bindings_.row(i);
        if (!PassesSaveFilter(row, variant)) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%s%s%d\r\n",
                      command_.table().GetCmdAddressText(row.cmdId).c_str(), "=",
                      bindings_.state(i).value);
        text += line;
    }
    return text;
}

std::optional<int> SettingFile::FirstUnknownRow(SettingFileVariant variant) const {
    for (int i = 0; i < bindings_.size(); ++i)
        if (PassesSaveFilter(bindings_.row(i), variant) && !bindings_.IsKnownAt(i)) return i;
    return std::nullopt;
}

const BindingRow& SettingFile::RowOf(CmdId cmdId) const {
    return bindings_.row(*bindings_.FindByCmdId(cmdId));
}

int SettingFile::WriteSettingFile(const std::string& path, SettingFileVariant variant) {
    fault_ = SettingFileFault::None;
    if (const std::optional<int> row = FirstUnknownRow(variant))
        return Fail(SettingFileFault::NotRead,
                    path + "\nNothing was saved: " +
                        FeatureAndRegister(command_.table(), bindings_.row(*row)) +
                        " was not read from the camera.\nRead the camera again, then save.");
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
        if (parsed.separator == "=" && !ParseValueText(parsed.valueText)) {
            if (text.badCount++ < static_cast<long long>(kBadValuesKept))
                text.badValues.push_back({reader.LineNumber(), *parsed.cmd, parsed.valueText});
            continue;
        }
        if (text.lines.size() < keepAtMost)
            text.lines.push_back(
                {text.pieces, reader.LineNumber(), *parsed.cmd,
                 parsed.separator == "=" ? *ParseValueText(parsed.valueText) : parsed.intValue});
    }
    return text;
}

SettingFile::LineFate SettingFile::JudgeLine(const SettingLine& line, int ccmIndex,
                                             FileLine& out) const {
    // A command without a row is reported, naming the line, and the line skipped.
    const std::optional<int> ctrlId =
        bindings_.ToCtrlId(line.cmdId, "line " + std::to_string(line.line) + " of " + source_);
    if (!ctrlId) return LineFate::Skip;
    const BindingRow& row = RowOf(line.cmdId);
    if (row.factory && !FactoryMode()) return LineFate::Skip;
    if (!row.inSettingFiles) return LineFate::Skip;
    if (!IsModelCommand(line.cmdId, ccmIndex)) {
        const bool familyHasIt = IsModelCommand(line.cmdId, kAnyCcmIndex);
        const bool known = model_.family != CameraFamily::Unidentified;
        return known && !familyHasIt ? LineFate::OtherFamily : LineFate::Skip;
    }
    if (const auto range = FamilyRange(row, model_.family))
        if (line.value < range->minValue || line.value > range->maxValue)
            return LineFate::OutOfRange;
    out = {line.cmdId, *ctrlId, line.value, line.line};
    return LineFate::Apply;
}

void SettingFile::NoteSkipped(LineFate fate, const SettingLine& line) {
    if (fate == LineFate::OtherFamily) otherFamily_.push_back(line.line);
    if (fate == LineFate::OutOfRange) outOfRange_.push_back(OutOfRangeNote(line));
}

// "line 7: Width 20000 is outside 32..8192"
std::string SettingFile::OutOfRangeNote(const SettingLine& line) const {
    const BindingRow& row = RowOf(line.cmdId);
    const ValueRange range = *FamilyRange(row, model_.family);
    return "line " + std::to_string(line.line) + ": " + row.caption + " " +
           std::to_string(line.value) + " is outside " + std::to_string(range.minValue) + ".." +
           std::to_string(range.maxValue);
}

// The caption of the command's feature, or its register when no feature binds it.
std::string SettingFile::DescribeCommand(CmdId cmdId) const {
    const std::optional<int> row = bindings_.FindByCmdId(cmdId);
    return row ? bindings_.row(*row).caption : command_.table().GetCmdAddressText(cmdId);
}

// "f.cam line 3: abc is not a value for Width", and how many more lines are bad.
std::string SettingFile::BadValueMessage(const std::string& name, const SettingText& text) const {
    const BadSettingValue& first = text.badValues.front();
    std::string message = name + " line " + std::to_string(first.line) + ": " + first.text +
                          " is not a value for " + DescribeCommand(first.cmdId);
    if (text.badCount > 1)
        message += "\n" + std::to_string(text.badCount - 1) + " more line" +
                   (text.badCount > 2 ? "s hold" : " holds") + " no value, the next is line " +
                   std::to_string(text.badValues[1].line) + "; nothing was written";
    else
        message += "\nNothing was written";
    return message;
}

void SettingFile::ResetReport(const std::string& source) {
    source_ = source;
    fault_ = SettingFileFault::None;
    faultLine_ = 0;
    settingLines_ = 0;
    appliedLines_ = 0;
    compared_ = 0;
    outOfRange_.clear();
    otherFamily_.clear();
    failedFeature_.clear();
}

bool SettingFile::Scan(const std::string& path, TextPieceReader& reader, SettingText& text) {
    ResetReport(path);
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
    if (text.badCount > 0) {
        faultLine_ = text.badValues.front().line;
        Fail(SettingFileFault::BadValue, BadValueMessage(name, text));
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
    ResetReport(name);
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
    SilenceWatch silence(command_);
    bool cancelled = false;
    int stoppedAt = 0;  // the line where the camera stopped answering
    size_t next = 0;
    for (int n = 0; n < text.pieces && stoppedAt == 0; ++n) {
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
        const SettingLine& setting = text.lines[next++];
        FileLine line;
        const LineFate fate = JudgeLine(setting, *bindings_.GetDataValue(ctrl::CcmSelector), line);
        if (fate != LineFate::Apply) {
            NoteSkipped(fate, setting);
            continue;
        }
        ++appliedLines_;
        const bool written = command_.WriteCmd(line.cmdId, line.value, kWriteTimeoutMs, true);
        if (!written && failedWrites_++ == 0) firstFailedLine_ = line.line;
        bindings_.SetDataValue(line.ctrlId, line.value);
        // A write the camera did not confirm leaves its value unknown, not the file's.
        if (!written) bindings_.MarkUnknown(line.ctrlId);
        if (silence.Silent(written)) {
            stoppedAt = line.line;
            failedFeature_ = FeatureAndRegister(command_.table(), RowOf(line.cmdId));
        }
    }
    if (hooks_.showAllValues) hooks_.showAllValues();
    bindings_.CommitDataValues();
    if (host_.progress) host_.progress->CloseProgress();
    if (hooks_.afterLoad) hooks_.afterLoad();
    if (stoppedAt > 0) {
        // A notice, not a box to answer: the window reads the camera again once it answers.
        fault_ = SettingFileFault::NoAnswer;
        host_.Notice(StoppedAnsweringAt(failedFeature_) + "\nThe lines before line " +
                     std::to_string(stoppedAt) + " were written; the rest of the file was not.");
        return 0;
    }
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
    std::map<CmdId, int> lastValue;
    std::vector<CmdId> order;
    int ccmIndex = *bindings_.GetDataValue(ctrl::CcmSelector);
    for (const SettingLine& setting : text.lines) {
        FileLine line;
        const LineFate fate = JudgeLine(setting, ccmIndex, line);
        if (fate == LineFate::OtherFamily) otherFamily_.push_back(setting.line);
        if (fate != LineFate::Apply) continue;
        ++appliedLines_;
        if (line.cmdId == cmd::CcmSelector) ccmIndex = line.value;
        if (lastValue.emplace(line.cmdId, line.value).second) {
            order.push_back(line.cmdId);
        } else {
            lastValue[line.cmdId] = line.value;
        }
    }
    for (CmdId cmdId : order) {
        if (Cancelled()) {
            fault_ = SettingFileFault::Cancelled;
            return 0;
        }
        int32_t cameraValue = 0;
        if (!command_.ReadCmd(cmdId, cameraValue, kWriteTimeoutMs, true)) {
            // A register that cannot be read is not known to match; the verify fails there.
            failedFeature_ = FeatureAndRegister(command_.table(), RowOf(cmdId));
            fault_ = SettingFileFault::ReadFailed;
            return 0;
        }
        ++compared_;
        if (cameraValue == lastValue[cmdId]) continue;
        mismatches.push_back(
            {command_.table().GetCmdAddressText(cmdId), lastValue[cmdId], cameraValue});
    }
    return 1;
}

int SettingFile::ReadSettingValues(const std::string& path,
                                   std::vector<std::pair<CmdId, int>>& values) {
    values.clear();
    TextPieceReader reader(kMaxPiece);
    SettingText text;
    if (!Scan(path, reader, text)) return 0;
    std::map<CmdId, size_t> slot;
    for (const SettingLine& line : text.lines) {
        const auto [at, added] = slot.emplace(line.cmdId, values.size());
        if (added)
            values.emplace_back(line.cmdId, line.value);
        else
            values[at->second].second = line.value;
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
