#pragma once
// Camera setting files (*.cam): one "ADDRESS=VALUE" line per bound register that belongs in
// setting files, in binding-table order. Saving writes the binding table's current values;
// loading writes each accepted line to the camera and into the table.
//
// Thread: the host's main thread only.

#include <functional>
#include <string>
#include <vector>

namespace cam {

class CameraModel;
class Command;
class ControlBindingTable;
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

class SettingFile {
  public:
    static constexpr size_t kMaxPiece = 255;

    SettingFile(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                const Host& host);

    // Factory mode is asked each time a file is read or written; off when not set.
    void SetFactoryModeSource(std::function<bool()> isOn) { factoryMode_ = std::move(isOn); }
    SettingFileHooks& hooks() { return hooks_; }

    // 1 when the file was written. On failure the previous file is untouched and the operator
    // sees the path with "\nCouldn't open this file".
    int WriteSettingFile(const std::string& path, SettingFileVariant variant);
    // 1 when every line of the file was handled; 0 when it cannot be opened or the operator
    // cancelled (the lines before the cancel stay applied).
    int ReadSettingFile(const std::string& path);
    // Register writes of the last ReadSettingFile that the camera did not confirm.
    int FailedWrites() const { return failedWrites_; }
    // Reads back every register the file would apply and collects those that differ (or cannot
    // be read). 1 when the file was read; nothing is written and nothing is shown but the
    // open failure.
    int VerifySettingFile(const std::string& path, std::vector<SettingMismatch>& mismatches);

    // The file's contents as WriteSettingFile writes them.
    std::string Contents(SettingFileVariant variant) const;
    bool PassesSaveFilter(const ControlBinding& row, SettingFileVariant variant) const;

  private:
    struct FileLine {
        int cmdId;
        int ctrlId;
        int value;
    };
    // Parses one piece; true with `out` filled when the line is to be applied.
    // `ccmIndex` is the colour matrix selector the line is judged with.
    bool AcceptLine(const std::string& piece, int ccmIndex, FileLine& out) const;
    bool FactoryMode() const { return factoryMode_ && factoryMode_(); }
    bool IsModelCommand(int cmdId, int ccmIndex) const;
    bool Cancelled() const;
    void ReportOpenFailure(const std::string& path) const;

    Command& command_;
    ControlBindingTable& bindings_;
    const CameraModel& model_;
    const Host& host_;
    std::function<bool()> factoryMode_;
    SettingFileHooks hooks_;
    int failedWrites_ = 0;
};

}  // namespace cam
