#pragma once
// The main window's file and LUT menu commands: open and save camera setting files (30008,
// 30011, 30012), open and save LUT files (30006, 30007) and read every LUT table from the camera
// (30009), and write the support report (30013). The file work itself is done by the GUI-free
// setting file, LUT file and LUT transfer code; this class adds the file dialogs, the questions and
// the window steps around them.
//
// Setting file dialogs start in the folder stored as "Camera File Path" and store the folder of
// the chosen file. LUT file dialogs start in the current directory, later in the folder of the
// last LUT file chosen during this run.
//
// Thread: GUI thread only; every camera exchange runs synchronously on it.

#include <functional>
#include <string>

#include "app/CommandHandlers.h"
#include "files/SettingFile.h"
#include "lut/LutTransfer.h"

class QWidget;

namespace cam {

class MainDialog;
class ToolSettings;
class CameraSession;
class FactoryMode;
class IFileChooser;
class LutEditorSet;
struct FileDialogRequest;
struct ToolServices;

class FileCommands {
  public:
    // `luts` are the three LUT tables the tool holds for the whole run; their editors' hooks
    // redraw the LUT editor windows once those exist.
    FileCommands(MainDialog& window, const ToolServices& services, IFileChooser& chooser,
                 LutEditorSet& luts);

    void OpenSettingFile();
    void SaveSettingFile(SettingFileVariant variant);
    void OpenLutFile();
    void SaveLutFile();
    void LoadAllLutTables();
    // The support archive camctl report writes, for the window's port and camera.
    void SaveSupportReport();

    // Called after a LUT file or "&Load all LUT table" filled the tables, to show them.
    void SetLutTablesLoaded(std::function<void()> loaded) { lutTablesLoaded_ = std::move(loaded); }

    SettingFile& settingFile() { return settingFile_; }
    LutTransfer& lutTransfer() { return lutTransfer_; }

  private:
    void SetUpSettingFileHooks();
    void SetUpTransferHooks();
    void AfterSettingFileLoad();
    // What kept the last file opened from being applied whole, as its report tells it.
    void ShowLoadFault(const SettingFileReport& report);
    void ReportSkippedLines(const SettingFileReport& report);
    FileDialogRequest SettingFileRequest(const char* title) const;
    FileDialogRequest LutFileRequest(const char* title, const char* filter) const;
    void RememberSettingFolder(const std::string& path);
    // Yes when no file is at `path` or the operator agreed to replace it.
    bool MayWrite(const std::string& path) const;
    bool AskReadAllLuts() const;
    int ReadAllLutTables();
    // True when the operator cancelled the last operation in the progress window.
    bool Cancelled() const;

    MainDialog& window_;
    CameraSession& session_;
    ToolSettings& settings_;
    const Host& host_;
    FactoryMode& factory_;
    IFileChooser& chooser_;
    LutEditorSet& luts_;
    SettingFile settingFile_;
    LutTransfer lutTransfer_;
    std::string lutFolder_;  // empty: the current directory
    std::function<void()> lutTablesLoaded_;
    CommandHandlers commands_;  // last: its handlers use the members above
};

}  // namespace cam
