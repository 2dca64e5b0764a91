#pragma once
// Camera setting files (*.cam): one "ADDRESS=VALUE" line per bound register that belongs in
// setting files, in binding-table order. Saving writes the binding table's current values;
// loading writes each accepted line to the camera and into the table.
//
// Thread: the host's main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cam {

class CameraModel;
class Command;
class ControlBindingTable;
class TextPieceReader;
struct ControlBinding;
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
    bool readFailed = false;
};

// "0xADDR: file V, camera W", or "camera (no answer)" when the read failed.
std::string DescribeMismatch(const SettingMismatch& mismatch);

// Why the last read, verify or write of a setting file failed.
enum class SettingFileFault {
    None,
    Open,            // the file cannot be opened or read (too large included)
    Write,           // the file cannot be written
    NoSettingLines,  // nothing in it names a register
    TooManyLines,    // more setting lines than a setting file holds
    Cancelled,       // the operator stopped the load or the verify
};

// A line of a setting file that names a register ("ADDRESS=VALUE" as ParseLine takes it).
struct SettingLine {
    int piece;  // index of the piece it came in
    int line;   // its line in the file, from 1
    int cmdId;
    int value;
};

// The setting lines among the pieces of a file, at most `keepAtMost` of them kept in `lines`;
// `count` counts them all.
struct SettingText {
    int pieces = 0;
    long long count = 0;
    std::vector<SettingLine> lines;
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
    // sees the path with "\nCouldn't open this file" and the system's reason.
    int WriteSettingFile(const std::string& path, SettingFileVariant variant);
    // 1 when every line of the file was handled; 0 when it cannot be opened, holds no setting
    // line or too many (each shown, nothing changed), or the operator cancelled (the lines
    // before the cancel stay applied).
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
    // Reads back every register the file would apply and collects those that differ (or cannot
    // be read). 1 when the file was read; nothing is written and nothing is shown but the
    // failures of ReadSettingFile before its first write.
    int VerifySettingFile(const std::string& path, std::vector<SettingMismatch>& mismatches);
    // Registers the last VerifySettingFile compared.
    int Compared() const { return compared_; }
    SettingFileFault LastFault() const { return fault_; }

    // The file's contents as WriteSettingFile writes them.
    std::string Contents(SettingFileVariant variant) const;
    bool PassesSaveFilter(const ControlBinding& row, SettingFileVariant variant) const;

  private:
    struct FileLine {
        int cmdId;
        int ctrlId;
        int value;
        int line;
    };
    // Parses one piece; true with `out` filled when the line is to be applied.
    // `ccmIndex` is the colour matrix selector the line is judged with.
    bool AcceptLine(const SettingLine& line, int ccmIndex, FileLine& out) const;
    bool FactoryMode() const { return factoryMode_ && factoryMode_(); }
    bool IsModelCommand(int cmdId, int ccmIndex) const;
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
    SettingFileFault fault_ = SettingFileFault::None;
};

}  // namespace cam
