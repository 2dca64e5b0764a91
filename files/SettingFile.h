#pragma once
// Camera setting files (*.cam): one "ADDRESS=VALUE" line per bound register that belongs in
// setting files, in binding-table order. Saving writes the binding table's current values;
// loading writes each accepted line to the camera and into the table.
//
// Thread: the host's main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/SettingText.h"
#include "protocol/CommandIds.h"

namespace cam {

class CameraModel;
class Command;
class SilenceWatch;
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

// One register whose camera value differs from the file's, each value as the feature takes it
// (unsigned where it takes no negative value).
struct SettingMismatch {
    std::string addressText;
    int64_t fileValue = 0;
    int64_t cameraValue = 0;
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
    BadValue,        // a setting line holds no register value or no "="; nothing was written
    NotRead,         // a value to save was never read from the camera; nothing was written
    NoAnswer,        // the camera stopped answering during a load; the rest was not written
    ReadFailed,      // a register could not be read back during a verify
};

// Why a setting line was passed over while the rest of the file was applied.
enum class SkipReason {
    OutOfRange,  // the value lies outside the feature's range on this camera's family
    NoRegister,  // the address, as written, names no register of any camera family
};

struct SkippedLine {
    int line;
    SkipReason reason;
    // "line 7: Width 20000 is outside 32..8192", "line 7: no register 0x0BADF00D"
    std::string note;
};

// What the last load, verify or read of a setting file came to. The front ends build what they
// tell the operator from it.
struct SettingFileReport {
    std::string file;  // the path or name read
    SettingFileFault fault = SettingFileFault::None;
    // The fault as the window tells it, lines separated by "\n"; "" without a fault.
    std::string faultText;
    // The line to blame: the first line without a value, or where the camera stopped answering.
    int faultLine = 0;
    // "Width (0x01303040)": the register where a load or verify stopped (NoAnswer, ReadFailed).
    std::string failedFeature;
    long long settingLines = 0;
    // Setting lines that apply to this camera (its family, factory mode and ranges); a load
    // writes each of them until it stops.
    int applicable = 0;
    int applied = 0;       // writes the camera confirmed
    int failedWrites = 0;  // writes the camera did not confirm
    int firstFailedLine = 0;
    int compared = 0;                   // registers a verify read back
    std::vector<SkippedLine> skipped;   // in the order of the file
    std::vector<int> otherFamilyLines;  // lines for registers this family does not have

    // Nothing in the file is for this camera, and no line was passed over for a reason of its
    // own: the file belongs to another family (or to factory mode).
    bool NoneApplies() const { return applicable == 0 && skipped.empty(); }
    // The file was refused as a whole (it cannot be read, holds no setting line, too many, or
    // one without a value), before any line was judged or written.
    bool Refused() const {
        return fault == SettingFileFault::Open || fault == SettingFileFault::NoSettingLines ||
               fault == SettingFileFault::TooManyLines || fault == SettingFileFault::BadValue;
    }
};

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
    // to save was never read from the camera, which one; Report().fault says which.
    int WriteSettingFile(const std::string& path, SettingFileVariant variant);
    // Applies the file to the camera. 1 when every line was handled; 0 when the file cannot be
    // opened, holds no setting line, too many, or one without a register value (nothing is
    // written then), when the camera stopped answering (two writes in a row without an answer)
    // or the operator cancelled (the lines before stay applied). Lines outside their feature's
    // range and lines that name no register are passed over and listed in Report().skipped. A
    // write that fails leaves its row unknown. Nothing is shown: Report() holds the outcome.
    int ReadSettingFile(const std::string& path);
    // ReadSettingFile of `text` as the contents of a file named `name`.
    int ReadSettingText(const std::string& name, std::string_view text);
    // Reads back every register the file would apply and collects those that differ. 1 when
    // the file was read and every register compared; 0 with ReadFailed at the first register
    // that cannot be read, and with the failures of ReadSettingFile before its first write.
    // Lines a load would pass over are listed in Report().skipped. Nothing is written.
    int VerifySettingFile(const std::string& path, std::vector<SettingMismatch>& mismatches);
    // The value each register named in `path` holds after a load, by command ID in the order
    // the registers first appear: the last line naming a register counts. The whole file is
    // checked as a load checks it (0 returned on a fault); no line is judged against the camera
    // and nothing is sent. A line whose address names no register on any camera is listed in
    // Report().skipped.
    int ReadSettingValues(const std::string& path, std::vector<std::pair<CmdId, int>>& values);
    // The outcome of the last read, verify or write.
    const SettingFileReport& Report() const { return report_; }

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
    enum class LineFate { Apply, Skip, OtherFamily, OutOfRange, NoRegister };
    // Judges one setting line; with Apply `out` is filled. `ccmIndex` is the colour matrix
    // selector the line is judged with.
    LineFate JudgeLine(const SettingLine& line, int ccmIndex, FileLine& out) const;
    bool OutsideRange(const SettingLine& line, const BindingRow& row) const;
    // Lists a line that is not applied in the report.
    void NoteSkipped(LineFate fate, const SettingLine& line);
    std::string OutOfRangeNote(const SettingLine& line) const;
    std::string BadLinesMessage(const std::string& name, const SettingText& text) const;
    std::string DescribeBadLine(const BadSettingLine& bad) const;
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
    // Opens and scans the file; false, with the fault in the report, when it cannot be used.
    bool Scan(const std::string& path, TextPieceReader& reader, SettingText& text);
    bool CheckScanned(const std::string& name, const SettingText& text);
    int Apply(const SettingText& text);
    // Writes the line to the camera and the table; false once the camera has stopped answering.
    bool ApplyLine(const FileLine& line, SilenceWatch& silence);
    // Takes the values a verify compares from `text`, by command ID in first-appearance order.
    std::vector<std::pair<CmdId, int>> ValuesToVerify(const SettingText& text);
    bool Refuse(SettingFileFault fault, const std::string& text);
    int Fail(SettingFileFault fault, const std::string& message);

    Command& command_;
    ControlBindingTable& bindings_;
    const CameraModel& model_;
    const Host& host_;
    std::function<bool()> factoryMode_;
    SettingFileHooks hooks_;
    SettingFileReport report_;
};

}  // namespace cam
