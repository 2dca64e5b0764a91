#pragma once
// Camera setting files (*.cam): one "ADDRESS=VALUE" line per bound register that belongs in
// setting files, in binding-table order. Saving writes the binding table's current values;
// loading writes each accepted line to the camera and into the table.
//
// Thread: the host's main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/CommandIds.h"

namespace cam {

class CameraModel;
class Command;
class ControlBindingTable;
class TextPieceReader;
struct BindingRow;
struct Host;

enum class SettingFileVariant { AllData, ShippingData };

// What the window does after a load; every member is optional.
struct SettingFileHooks {
    // Shows every bound value on the pages (before the table is committed).
    std::function<void()> showAllValues;
    // After the progress window closed: model configuration, dependent controls, and the line
    // rate and exposure displays.
    std::function<void()> afterLoad;
};

// One register whose camera value differs from the file's.
struct SettingMismatch {
    std::string addressText;
    int fileValue = 0;
    int cameraValue = 0;
};

// "0xADDR: file V, camera W".
std::string DescribeMismatch(const SettingMismatch& mismatch);

// Why the last read, verify or write of a setting file failed.
enum class SettingFileFault {
    None,
    Open,            // the file cannot be opened or read (too large included)
    Write,           // the file cannot be written
    NoSettingLines,  // nothing in it names a register
    TooManyLines,    // more setting lines than a setting file holds
    Cancelled,       // the operator stopped the load or the verify
    BadValue,        // a setting line holds no register value; nothing was written
    NotRead,         // a value to save was never read from the camera; nothing was written
    NoAnswer,        // the camera stopped answering during a load; the rest was not written
    ReadFailed,      // a register could not be read back during a verify
};

// A line of a setting file that names a register ("ADDRESS=VALUE" as ParseLine takes it).
struct SettingLine {
    int piece;  // index of the piece it came in
    int line;   // its line in the file, from 1
    CmdId cmdId;
    int value;
};

// A setting line whose value is no register value, as written in the file.
struct BadSettingValue {
    int line;
    CmdId cmdId;
    std::string text;
};

// The setting lines among the pieces of a file, at most `keepAtMost` of them kept in `lines`;
// `count` counts them all.
struct SettingText {
    int pieces = 0;
    long long count = 0;
    std::vector<SettingLine> lines;
    // The first bad values (the first few are enough to name), and how many there are.
    std::vector<BadSettingValue> badValues;
    long long badCount = 0;
};
SettingText ScanSettingText(TextPieceReader& reader, const Command& command, size_t keepAtMost);

class SettingFile {
  public:
    static constexpr size_t kMaxPiece = 255;
    // A camera holds about a hundred settings; a file with far more lines than that is no
    // setting file, and applying it would keep the line busy for hours.
    static constexpr long long kMaxSettingLines = 10000;

    SettingFile(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                const Host& host);

    // Factory mode is asked each time a file is read or written; off when not set.
    void SetFactoryModeSource(std::function<bool()> isOn) { factoryMode_ = std::move(isOn); }
    SettingFileHooks& hooks() { return hooks_; }

    // 1 when the file was written. On failure the previous file is untouched and the operator
    // sees the path with "\nCouldn't open this file" and the system's reason, or, when a value
    // to save was never read from the camera, which one.
    int WriteSettingFile(const std::string& path, SettingFileVariant variant);
    // 1 when every line of the file was handled; 0 when it cannot be opened, holds no setting
    // line, too many or one whose value is no register value (each shown, nothing changed),
    // when the camera stopped answering (two writes in a row without an answer; shown, the
    // lines before stay applied) or the operator cancelled (the lines before the cancel stay
    // applied). Lines outside their feature's range are skipped and listed in
    // OutOfRangeLines(). A write that fails leaves its row unknown.
    int ReadSettingFile(const std::string& path);
    // ReadSettingFile of `text` as the contents of a file named `name`.
    int ReadSettingText(const std::string& name, std::string_view text);
    // Register writes of the last ReadSettingFile that the camera did not confirm, and the line
    // of the first of them (0 when none).
    int FailedWrites() const { return failedWrites_; }
    int FirstFailedLine() const { return firstFailedLine_; }
    // Setting lines of the last file read or verified, and how many of them applied to this
    // camera (passed the family, factory and setting-file filters).
    long long SettingLines() const { return settingLines_; }
    int AppliedLines() const { return appliedLines_; }
    // Reads back every register the file would apply and collects those that differ. 1 when
    // the file was read and every register compared; 0 with ReadFailed at the first register
    // that cannot be read (nothing shown), and with the failures of ReadSettingFile before its
    // first write. Nothing is written.
    int VerifySettingFile(const std::string& path, std::vector<SettingMismatch>& mismatches);
    // The value each register named in `path` holds after a load, by command ID in the order
    // the registers first appear: the last line naming a register counts. The whole file is
    // checked as a load checks it (failures shown, 0 returned); no line is judged against the
    // camera and nothing is sent.
    int ReadSettingValues(const std::string& path, std::vector<std::pair<CmdId, int>>& values);
    // Registers the last VerifySettingFile compared.
    int Compared() const { return compared_; }
    // Lines of the last load skipped because their value lies outside the feature's range on
    // this camera, each as "line N: FEATURE VALUE is outside MIN..MAX".
    const std::vector<std::string>& OutOfRangeLines() const { return outOfRange_; }
    // Lines of the last load or verify that name a register this camera's family does not
    // have (a file for another family), by line number.
    const std::vector<int>& OtherFamilyLines() const { return otherFamily_; }
    // "Width (0x01303038)": the register where the last load or verify stopped, with
    // NoAnswer or ReadFailed.
    const std::string& FailedFeature() const { return failedFeature_; }
    SettingFileFault LastFault() const { return fault_; }
    // The line of the file to blame for the last fault (from 1): the first line whose value is
    // no register value; 0 when no single line is to blame.
    int FaultLine() const { return faultLine_; }

    // The file's contents as WriteSettingFile writes them.
    std::string Contents(SettingFileVariant variant) const;
    bool PassesSaveFilter(const BindingRow& row, SettingFileVariant variant) const;

  private:
    struct FileLine {
        CmdId cmdId;
        int ctrlId;
        int value;
        int line;
    };
    enum class LineFate { Apply, Skip, OtherFamily, OutOfRange };
    // Judges one setting line; with Apply `out` is filled. `ccmIndex` is the colour matrix
    // selector the line is judged with.
    LineFate JudgeLine(const SettingLine& line, int ccmIndex, FileLine& out) const;
    // Counts a line that is not applied in the lists above.
    void NoteSkipped(LineFate fate, const SettingLine& line);
    std::string OutOfRangeNote(const SettingLine& line) const;
    std::string BadValueMessage(const std::string& name, const SettingText& text) const;
    std::string DescribeCommand(CmdId cmdId) const;
    // The first row that would be saved but holds no value read from the camera.
    std::optional<int> FirstUnknownRow(SettingFileVariant variant) const;
    // The binding row of a command that passed JudgeLine.
    const BindingRow& RowOf(CmdId cmdId) const;
    // Clears what the last file left; `source` names the file now read.
    void ResetReport(const std::string& source);
    bool FactoryMode() const { return factoryMode_ && factoryMode_(); }
    bool IsModelCommand(CmdId cmdId, int ccmIndex) const;
    bool Cancelled() const;
    // Opens and scans the file; false, after showing why, when it cannot be used.
    bool Scan(const std::string& path, TextPieceReader& reader, SettingText& text);
    bool CheckScanned(const std::string& name, const SettingText& text);
    int Apply(const SettingText& text);
    int Fail(SettingFileFault fault, const std::string& message);

    Command& command_;
    ControlBindingTable& bindings_;
    const CameraModel& model_;
    const Host& host_;
    std::function<bool()> factoryMode_;
    SettingFileHooks hooks_;
    int failedWrites_ = 0;
    int firstFailedLine_ = 0;
    long long settingLines_ = 0;
    int appliedLines_ = 0;
    int compared_ = 0;
    std::vector<std::string> outOfRange_;
    std::vector<int> otherFamily_;
    std::string failedFeature_;
    SettingFileFault fault_ = SettingFileFault::None;
    int faultLine_ = 0;
    std::string source_;  // the path or name of the file last read or verified
};

}  // namespace cam
