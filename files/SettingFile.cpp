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
// A selector index that reads every colour matrix register: whether a family has a register
// at all does not depend on the selector.
constexpr int kAnyCcmIndex = 1;

// "line 7: no register 0x0100101c (addresses are written in upper case: 0x0100101C)": the hint
// when the address, written as the register table writes addresses, names a register.
std::string NoRegisterNote(const SettingLine& line, const CommandTable& table,
                           CameraFamily family) {
    std::string note = "line " + std::to_string(line.line) + ": no register " + line.address;
    const std::optional<std::string> canonical = CanonicalAddressText(line.address);
    if (!canonical || *canonical == line.address) return note;
    if (!table.FindCmdByAddressText(*canonical, family) && !FindCmdOfAnyFamily(*canonical))
        return note;
    const bool caseOnly =
        line.address.size() == canonical->size() && line.address.starts_with("0x");
    return note +
           (caseOnly ? " (addresses are written in upper case: " : " (addresses are written as ") +
           *canonical + ")";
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
    ResetReport(path);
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

SettingFile::LineFate SettingFile::JudgeLine(const SettingLine& line, int ccmIndex,
                                             FileLine& out) const {
    if (!line.cmdId) {
        const bool known = model_.family != CameraFamily::Unidentified;
        if (!FindCmdOfAnyFamily(line.address)) return LineFate::NoRegister;
        return known ? LineFate::OtherFamily : LineFate::Skip;
    }
    const CmdId cmdId = *line.cmdId;
    // A command without a row is reported, naming the line, and the line skipped.
    const std::optional<int> ctrlId =
        bindings_.ToCtrlId(cmdId, "line " + std::to_string(line.line) + " of " + report_.file);
    if (!ctrlId) return LineFate::Skip;
    const BindingRow& row = RowOf(cmdId);
    if (row.factory && !FactoryMode()) return LineFate::Skip;
    if (!row.inSettingFiles) return LineFate::Skip;
    if (!IsModelCommand(cmdId, ccmIndex)) {
        const bool familyHasIt = IsModelCommand(cmdId, kAnyCcmIndex);
        const bool known = model_.family != CameraFamily::Unidentified;
        return known && !familyHasIt ? LineFate::OtherFamily : LineFate::Skip;
    }
    if (OutsideRange(line, row)) return LineFate::OutOfRange;
    out = {cmdId, *ctrlId, line.value, line.line};
    return LineFate::Apply;
}

// The file's 32 bits are the number the feature takes: 3000000000 for a feature without
// negative values is 3000000000, not the negative number of the same bits.
bool SettingFile::OutsideRange(const SettingLine& line, const BindingRow& row) const {
    const std::optional<ValueRange> range = FamilyRange(row, model_.family);
    if (!range) return false;
    const int64_t number = RegisterNumber(line.value, IsUnsignedFeature(row));
    return number < range->minValue || number > range->maxValue;
}

void SettingFile::NoteSkipped(LineFate fate, const SettingLine& line) {
    if (fate == LineFate::OtherFamily) report_.otherFamilyLines.push_back(line.line);
    if (fate == LineFate::OutOfRange)
        report_.skipped.push_back({line.line, SkipReason::OutOfRange, OutOfRangeNote(line)});
    if (fate == LineFate::NoRegister)
        report_.skipped.push_back({line.line, SkipReason::NoRegister,
                                   NoRegisterNote(line, command_.table(), model_.family)});
}

// "line 7: Width 20000 is outside 32..8192", with the value as the file wrote it.
std::string SettingFile::OutOfRangeNote(const SettingLine& line) const {
    const BindingRow& row = RowOf(*line.cmdId);
    const ValueRange range = *FamilyRange(row, model_.family);
    return "line " + std::to_string(line.line) + ": " + row.caption + " " + line.valueText +
           " is outside " + std::to_string(range.minValue) + ".." + std::to_string(range.maxValue);
}

// The caption of the command's feature, or its register when no feature binds it.
std::string SettingFile::DescribeCommand(CmdId cmdId) const {
    const std::optional<int> row = bindings_.FindByCmdId(cmdId);
    return row ? bindings_.row(*row).caption : command_.table().GetCmdAddressText(cmdId);
}

// "abc is not a value for Width", "\"0x01001010 5000\" has no \"=\" ..."
std::string SettingFile::DescribeBadLine(const BadSettingLine& bad) const {
    if (!bad.hasEquals) return bad.text + " has no \"=\" (a setting line is 0xADDRESS=VALUE)";
    return bad.text + " is not a value for " +
           (bad.cmdId ? DescribeCommand(*bad.cmdId) : bad.address);
}

// "f.cam line 3: abc is not a value for Width", and how many more lines are bad.
std::string SettingFile::BadLinesMessage(const std::string& name, const SettingText& text) const {
    const BadSettingLine& first = text.badLines.front();
    std::string message =
        name + " line " + std::to_string(first.line) + ": " + DescribeBadLine(first);
    if (text.badCount > 1)
        message += "\n" + std::to_string(text.badCount - 1) + " more line" +
                   (text.badCount > 2 ? "s hold" : " holds") + " no value, the next is line " +
                   std::to_string(text.badLines[1].line) + "; nothing was written";
    else
        message += "\nNothing was written";
    return message;
}

void SettingFile::ResetReport(const std::string& source) {
    report_ = SettingFileReport{};
    report_.file = source;
}

bool SettingFile::Scan(const std::string& path, TextPieceReader& reader, SettingText& text) {
    ResetReport(path);
    if (!reader.Open(path))
        return Refuse(SettingFileFault::Open,
                      path + "\nCouldn't open this file\n" + std::strerror(reader.error()));
    text = ScanSettingText(reader, command_.table(), model_.family, kMaxSettingLines);
    return CheckScanned(path, text);
}

// A file without a single setting line (binary, another encoding, only comments), with a line
// that holds no value, or with more lines than a setting file can hold is refused before
// anything is sent.
bool SettingFile::CheckScanned(const std::string& name, const SettingText& text) {
    report_.settingLines = text.count;
    if (text.count == 0)
        return Refuse(SettingFileFault::NoSettingLines, "no setting lines in " + name);
    if (text.badCount > 0) {
        report_.faultLine = text.badLines.front().line;
        return Refuse(SettingFileFault::BadValue, BadLinesMessage(name, text));
    }
    if (text.count > kMaxSettingLines)
        return Refuse(SettingFileFault::TooManyLines,
                      "too many setting lines in " + name + " (" + std::to_string(text.count) +
                          "; at most " + std::to_string(kMaxSettingLines) + ")");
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
    const SettingText text =
        ScanSettingText(reader, command_.table(), model_.family, kMaxSettingLines);
    if (!CheckScanned(name, text)) return 0;
    return Apply(text);
}

// Applies the setting lines piece by piece, with the progress counting every piece.
int SettingFile::Apply(const SettingText& text) {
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
        } else if (!ApplyLine(line, silence)) {
            stoppedAt = line.line;
        }
    }
    if (hooks_.showAllValues) hooks_.showAllValues();
    bindings_.CommitDataValues();
    if (host_.progress) host_.progress->CloseProgress();
    if (hooks_.afterLoad) hooks_.afterLoad();
    if (stoppedAt > 0) {
        report_.faultLine = stoppedAt;
        Refuse(SettingFileFault::NoAnswer,
               StoppedAnsweringAt(report_.failedFeature) + "\nThe lines before line " +
                   std::to_string(stoppedAt) + " were written; the rest of the file was not.");
        return 0;
    }
    if (cancelled) report_.fault = SettingFileFault::Cancelled;
    return cancelled ? 0 : 1;
}

bool SettingFile::ApplyLine(const FileLine& line, SilenceWatch& silence) {
    ++report_.applicable;
    const bool written = command_.WriteCmd(line.cmdId, line.value, kWriteTimeoutMs, true);
    if (written) {
        ++report_.applied;
    } else if (report_.failedWrites++ == 0) {
        report_.firstFailedLine = line.line;
    }
    bindings_.SetDataValue(line.ctrlId, line.value);
    // A write the camera did not confirm leaves its value unknown, not the file's.
    if (!written) bindings_.MarkUnknown(line.ctrlId);
    if (!silence.Silent(written)) return true;
    report_.failedFeature = FeatureAndRegister(command_.table(), RowOf(line.cmdId));
    return false;
}

// The value each register ends with after a load: the last line naming it counts. The colour
// matrix selector follows the file as it does while loading.
std::vector<std::pair<CmdId, int>> SettingFile::ValuesToVerify(const SettingText& text) {
    std::vector<std::pair<CmdId, int>> values;
    std::map<CmdId, size_t> slot;
    int ccmIndex = *bindings_.GetDataValue(ctrl::CcmSelector);
    for (const SettingLine& setting : text.lines) {
        FileLine line;
        const LineFate fate = JudgeLine(setting, ccmIndex, line);
        if (fate != LineFate::Apply) {
            NoteSkipped(fate, setting);
            continue;
        }
        ++report_.applicable;
        if (line.cmdId == cmd::CcmSelector) ccmIndex = line.value;
        const auto [at, added] = slot.emplace(line.cmdId, values.size());
        if (added)
            values.emplace_back(line.cmdId, line.value);
        else
            values[at->second].second = line.value;
    }
    return values;
}

int SettingFile::VerifySettingFile(const std::string& path,
                                   std::vector<SettingMismatch>& mismatches) {
    mismatches.clear();
    TextPieceReader reader(kMaxPiece);
    SettingText text;
    if (!Scan(path, reader, text)) return 0;
    for (const auto& [cmdId, fileValue] : ValuesToVerify(text)) {
        if (Cancelled()) {
            report_.fault = SettingFileFault::Cancelled;
            return 0;
        }
        int32_t cameraValue = 0;
        if (!command_.ReadCmd(cmdId, cameraValue, kWriteTimeoutMs, true)) {
            // A register that cannot be read is not known to match; the verify fails there.
            report_.failedFeature = FeatureAndRegister(command_.table(), RowOf(cmdId));
            report_.fault = SettingFileFault::ReadFailed;
            return 0;
        }
        ++report_.compared;
        if (cameraValue == fileValue) continue;
        mismatches.push_back({command_.table().GetCmdAddressText(cmdId),
                              FeatureNumber(cmdId, fileValue), FeatureNumber(cmdId, cameraValue)});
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
        // A line of another family's file names its register by that family's address.
        const std::optional<CmdId> cmdId =
            line.cmdId ? line.cmdId : FindCmdOfAnyFamily(line.address);
        if (!cmdId) {
            NoteSkipped(LineFate::NoRegister, line);
            continue;
        }
        const auto [at, added] = slot.emplace(*cmdId, values.size());
        if (added)
            values.emplace_back(*cmdId, line.value);
        else
            values[at->second].second = line.value;
    }
    return 1;
}

bool SettingFile::Cancelled() const {
    return host_.progress && host_.progress->CancelRequested();
}

bool SettingFile::Refuse(SettingFileFault fault, const std::string& text) {
    report_.fault = fault;
    report_.faultText = text;
    return false;
}

int SettingFile::Fail(SettingFileFault fault, const std::string& message) {
    report_.fault = fault;
    report_.faultText = message;
    const bool openOrWrite = fault == SettingFileFault::Open || fault == SettingFileFault::Write;
    host_.Message(message, MessageIcon::Exclamation, openOrWrite ? "File Open Error" : "");
    return 0;
}

}  // namespace cam
