#pragma once
// The tool's persistent settings: ten named values in a per-user settings file (INI format,
// organisation "QOR", application "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool"), plus the
// optional "COMn Device" values that pin a COM port to a device path. Every failure falls back to
// a default; nothing is shown to the operator.
//
// Creation reads "Previous Application Shutdown Status" and writes 0; MarkCleanShutdown writes 1
// and is the last thing a normal exit does.
//
// Several windows, one per camera, may share the file. A window given a window section keeps
// what is its own under that section of the file: the shutdown status, the channel's mode, rate
// and port indices, the factory-mode switch and the texts written with Scope::Window (its window
// places). The folders, the COM port pins and the other texts belong to the user and stay
// shared. Without a section everything is where a single window has always kept it.
//
// Thread: the host's main thread only.

#include <cstdint>
#include <memory>
#include <string>

class QSettings;

namespace cam {

enum SettingId : int {
    ShutdownStatus = 0,
    CommunicationMode = 1,
    Baudrate = 2,
    ComPortNo = 3,
    Cl2000PortIndex = 4,
    Cl2001PortIndex = 5,
    ClVer11PortIndex = 6,
    ControlMode = 7,
    CameraFilePath = 8,
    CommandLogFilePath = 9,
};

// Text value that holds the maker's web address shown in "About This Control".
inline constexpr const char* kMakerWebAddressName = "Maker Web Address";
inline constexpr const char* kDefaultMakerWebAddress = "https://www.example.com/";

// The name of the per-window text that holds the port a window was started on.
inline constexpr const char* kWindowPortName = "Port Device";

class ToolSettings {
  public:
    // Where a text value lives when the store has a window section.
    enum class Scope { Shared, Window };

    // Uses the per-user settings file of the tool.
    ToolSettings();
    // Uses the given INI file (tests point this at a temporary folder).
    explicit ToolSettings(const std::string& iniPath);
    // Uses the given INI file, or the per-user one when `iniPath` is empty, and keeps this
    // window's own values under `windowSection` ("" for none).
    ToolSettings(const std::string& iniPath, const std::string& windowSection);
    ~ToolSettings();

    ToolSettings(const ToolSettings&) = delete;
    ToolSettings& operator=(const ToolSettings&) = delete;

    static const char* ValueName(int id);  // nullptr outside 0..9

    bool ReadDword(int id, uint32_t& out, uint32_t defaultValue);
    bool WriteDword(int id, uint32_t value);
    // Accepts a stored string only if it names an existing file or folder; otherwise `out` is
    // the current working directory and the result is false.
    bool ReadPath(int id, std::string& out);
    bool WriteString(int id, const std::string& value);
    // A text value outside the ten: `defaultValue` when it is missing or unreadable.
    std::string ReadText(const char* name, const std::string& defaultValue,
                         Scope scope = Scope::Shared);
    bool WriteText(const char* name, const std::string& value, Scope scope = Scope::Shared);

    bool PreviousShutdownWasClean() const { return previousShutdownStatus_ == 1; }
    // Writes 1 to the shutdown status: the run ended normally.
    void MarkCleanShutdown();

    // "COMn Device" (n = 1..16): the device path pinned to COMn, "" when not pinned.
    std::string ComDevice(int comNumber);
    bool SetComDevice(int comNumber, const std::string& devicePath);

    const std::string& FileName() const { return fileName_; }
    const std::string& WindowSection() const { return windowSection_; }

    // Whether value `id` belongs to the window rather than the user.
    static bool IsWindowValue(int id);

  private:
    void Init();

    std::unique_ptr<QSettings> settings_;
    std::string fileName_;
    std::string windowSection_;
    uint32_t previousShutdownStatus_ = 0;
};

// "COMn Device" of the per-user settings file, read without opening the store (so the
// shutdown status is left alone); "" when not pinned. For tools that run beside the window.
std::string PinnedComDevice(int comNumber);

// Path of the per-user settings file, found without opening the store (the shutdown status is
// left alone); the file may not exist.
std::string ToolSettingsFilePath();

// The version of the Qt libraries the tool runs on ("6.4.2").
std::string QtRuntimeVersion();

// The folder of a chosen path: everything before its last '/'; "" when there is none.
std::string FolderOfPath(const std::string& path);

}  // namespace cam
