/*
 * Carries out the commands for camera setting files, LUT files and tables, and the support report.
 * The constructor binds command IDs to methods and gives settingFile_ and lutTransfer_ hooks
 * through which they reach the window, the cursor and the busy windows. A command stops when the
 * chooser returns an empty path, and the saving ones ask through MayWrite before they replace a
 * file. Transfer outcomes come back as a report, an out-of-range entry or the cancel flag in
 * host_, and are turned into messages once the transfer has returned.
 */
#include "app/FileCommands.h"

#include <QApplication>
#include <QCursor>
#include <filesystem>
#include <system_error>

#include "app/FileChooser.h"
#include "app/MainDialog.h"
#include "app/MenuTable.h"
#include "comm/Host.h"
#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "diag/CameraChecks.h"
#include "diag/PortsText.h"
#include "diag/SerialChecks.h"
#include "diag/SupportReport.h"
#include "dialogs/BusyWindowList.h"
#include "files/LutFile.h"
#include "lut/LutEditorSet.h"
#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"

namespace cam {

namespace {

constexpr const char* kSettingFileFilter = "Camera setting data (*.cam)";
constexpr const char* kLutOpenFilter = "Camera gamma data (*.csv)";
constexpr const char* kLutSaveFilter = "Camera gamm data (*.csv)";

// Qt keeps override cursors on a stack, so each call with true needs one with false. A nested
// pair, such as one from the transfer hook inside LoadAllLutTables, leaves the outer wait cursor
// in place.
void SetWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

// The error_code overload keeps a deleted or unreadable working directory from throwing; the
// result is then empty.
std::string CurrentDirectory() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string() : cwd.string();
}

}  // namespace

// Members are initialised in declaration order, and settingFile_ and lutTransfer_ are built from
// session_ and host_, so those two must be declared first.
FileCommands::FileCommands(MainDialog& window, const ToolServices& services, IFileChooser& chooser,
                           LutEditorSet& luts)
    : window_(window),
      session_(services.session),
      settings_(services.settings),
      host_(services.host),
      factory_(services.factory),
      chooser_(chooser),
      luts_(luts),
      settingFile_(session_.command(), session_.bindings(), session_.model(), host_),
      lutTransfer_(session_.command(), session_.model(), host_),
      commands_(
          window,
          {{kCmdOpenSettingFile, [this] { OpenSettingFile(); }},
           {kCmdSaveAllData, [this] { SaveSettingFile(SettingFileVariant::AllData); }},
           {kCmdSaveShippingData, [this] { SaveSettingFile(SettingFileVariant::ShippingData); }},
           {kCmdOpenLutFile, [this] { OpenLutFile(); }},
           {kCmdSaveLutFile, [this] { SaveLutFile(); }},
           {kCmdLoadAllLut, [this] { LoadAllLutTables(); }},
           {kCmdSaveSupportReport, [this] { SaveSupportReport(); }}}) {
    FactoryMode& factory = services.factory;
    // A callback instead of a value, so a factory mode toggled after construction is seen. It
    // refers to the services' object, which must outlive settingFile_.
    settingFile_.SetFactoryModeSource([&factory] { return factory.IsOn(); });
    SetUpSettingFileHooks();
    SetUpTransferHooks();
}

void FileCommands::SetUpSettingFileHooks() {
    settingFile_.hooks().showAllValues = [this] { window_.values().ShowAllValues(); };
    settingFile_.hooks().afterLoad = [this] { AfterSettingFileLoad(); };
}

// These hooks keep widget work on this side: the transfer asks for the cursor, for window enabling
// and for the wait after the camera stops answering, without knowing the dialog.
void FileCommands::SetUpTransferHooks() {
    LutTransferHooks& hooks = lutTransfer_.hooks();
    hooks.waitCursor = SetWaitCursor;
    hooks.disableBusyWindows = [] { BusyWindows().DisableAll(); };
    hooks.enableBusyWindows = [] { BusyWindows().EnableAll(); };
    hooks.enableMainWindow = [this](bool enabled) { window_.setEnabled(enabled); };
    hooks.cameraStopped = [this] { window_.connection().AwaitAnswer(); };
}

// --- Camera setting files ------------------------------------------------------------------

FileDialogRequest FileCommands::SettingFileRequest(const char* title) const {
    std::string folder;
    settings_.ReadPath(CameraFilePath, folder);  // the current directory when none is stored
    return {title, folder, kSettingFileFilter, "cam"};
}

// Stores the folder alone, in the entry that SettingFileRequest reads for the next dialog.
void FileCommands::RememberSettingFolder(const std::string& path) {
    settings_.WriteString(CameraFilePath, FolderOfPath(path));
}

void FileCommands::OpenSettingFile() {
    const std::string path = chooser_.ChooseOpenFile(&window_, SettingFileRequest("Open"));
    if (path.empty()) return;
    settingFile_.ReadSettingFile(path);
    const SettingFileReport& report = settingFile_.Report();
    ShowLoadFault(report);
    ReportSkippedLines(report);
    // The wait begins after the notice and any skipped lines have been shown. Fault and skipped
    // lines are independent: a load that broke off can still report lines skipped before it.
    if (report.fault == SettingFileFault::NoAnswer) window_.connection().AwaitAnswer();
    if (Cancelled())
        host_.Message(path +
                          "\nLoading this file was cancelled; the lines before the cancel were "
                          "written to the camera.",
                      MessageIcon::Information);
    RememberSettingFolder(path);  // also when the file could not be read
}

// Only an open failure gets its own title; faults without a case here share the plain exclamation
// box.
void FileCommands::ShowLoadFault(const SettingFileReport& report) {
    switch (report.fault) {
        case SettingFileFault::None:
        case SettingFileFault::Cancelled:  // told below, once the progress window is gone
            return;
        case SettingFileFault::NoAnswer:
            // A notice, not a box to answer: the window reads the camera again once it answers.
            host_.Notice(report.faultText);
            return;
        case SettingFileFault::Open:
            host_.Message(report.faultText, MessageIcon::Exclamation, "File Open Error");
            return;
        default:
            host_.Message(report.faultText, MessageIcon::Exclamation);
    }
}

void FileCommands::SaveSettingFile(SettingFileVariant variant) {
    const std::string path = chooser_.ChooseSaveFile(&window_, SettingFileRequest("Save As"));
    // Declining the replacement returns before the folder is stored, so the next dialog starts
    // where this one did. SaveLutFile differs: it keeps the new folder before it asks.
    if (path.empty() || !MayWrite(path)) return;
    settingFile_.WriteSettingFile(path, variant);
    RememberSettingFolder(path);  // also when the write failed
}

// Lines whose value lies outside the feature's range on this camera, or whose address names no
// register, were not written.
void FileCommands::ReportSkippedLines(const SettingFileReport& report) {
    if (report.skipped.empty()) return;
    // With 40 lines applied and two skipped, the box shows the file, the two notes, and last "40
    // applied, 2 skipped".
    std::string text = report.file;
    for (const SkippedLine& skipped : report.skipped) text += "\n" + skipped.note;
    text += "\n" + std::to_string(report.applied) + " applied, " +
            std::to_string(report.skipped.size()) + " skipped";
    host_.Message(text, MessageIcon::Exclamation);
}

// The pages show the file's values; nothing is read back from the camera.
void FileCommands::AfterSettingFileLoad() {
    // Runs as the afterLoad hook, so settingFile_ decides when. The model's configuration is
    // applied before the dependent controls and the two computed displays are refreshed, and
    // unknown values are hidden last.
    window_.modelConfiguration().ApplyModelConfiguration();
    window_.modelConfiguration().UpdateDependentControls();
    window_.display().UpdateLineRateDisplay();
    window_.display().UpdateExposureDisplay();
    window_.values().HideUnknownValues();
}

bool FileCommands::MayWrite(const std::string& path) const {
    std::error_code error;
    // A failed check also returns false here, so the save goes ahead and any failure is left to
    // the write itself.
    if (!std::filesystem::exists(path, error)) return true;
    const std::string question = path + "\nThis file already exists." + "\nReplace existing file?";
    // Only an explicit Yes allows the write; any other result counts as a refusal.
    return host_.Message(question, MessageIcon::Question, {}, true) == MessageResult::Yes;
}

// --- LUT files and tables ------------------------------------------------------------------

FileDialogRequest FileCommands::LutFileRequest(const char* title, const char* filter) const {
    // The LUT folder lives only in this object: until a LUT file has been chosen the dialog starts
    // in the working directory, and the choice isn't put in the settings.
    return {title, lutFolder_.empty() ? CurrentDirectory() : lutFolder_, filter, "csv"};
}

void FileCommands::OpenLutFile() {
    const std::string path =
        chooser_.ChooseOpenFile(&window_, LutFileRequest("Open", kLutOpenFilter));
    if (path.empty()) return;
    lutFolder_ = FolderOfPath(path);
    // Nothing goes to the camera.
    if (ReadLutFile(path, session_.model().family, luts_, host_) && lutTablesLoaded_)
        lutTablesLoaded_();
}

void FileCommands::SaveLutFile() {
    // Answering No saves the tables as luts_ holds them now. Answering Yes replaces them from the
    // camera first, and a result of 0 ends the command before a file name is asked for.
    if (AskReadAllLuts() && !ReadAllLutTables()) return;
    const std::string path =
        chooser_.ChooseSaveFile(&window_, LutFileRequest("Save As", kLutSaveFilter));
    if (path.empty()) return;
    lutFolder_ = FolderOfPath(path);
    if (MayWrite(path)) WriteLutFile(path, session_.model().family, luts_, host_);
}

void FileCommands::LoadAllLutTables() {
    if (!AskReadAllLuts()) return;
    SetWaitCursor(true);
    const int read = ReadAllLutTables();
    // Restored before the callback, so whatever it does runs under the normal cursor.
    SetWaitCursor(false);
    if (read && lutTablesLoaded_) lutTablesLoaded_();
}

bool FileCommands::AskReadAllLuts() const {
    return host_.Message("Read all lut data from the camera ?", MessageIcon::Question, "Confirm",
                         true) == MessageResult::Yes;
}

int FileCommands::ReadAllLutTables() {
    // The messages below don't change the result: after a cancel or an out-of-range entry the
    // caller still gets the transfer's own number, and both callers treat 0 as nothing to use.
    const int complete = lutTransfer_.ReadAllLutTables(luts_);
    if (const auto& bad = lutTransfer_.OutOfRange())
        host_.Message(OutOfRangeText(*bad, session_.model().family) +
                          ".\nThe tables hold the entries read before it; the camera's LUT "
                          "selector and index were set back.",
                      MessageIcon::Exclamation);
    if (Cancelled())
        host_.Message(
            "Reading the LUT tables was cancelled.\nThe tables hold the entries read until then; "
            "the camera's LUT selector and index were set back.",
            MessageIcon::Information);
    return complete;
}

bool FileCommands::Cancelled() const {
    // Without a progress object nothing can be cancelled, so the answer is false.
    return host_.progress && host_.progress->CancelRequested();
}

// --- Support report ------------------------------------------------------------------------

void FileCommands::SaveSupportReport() {
    // Starts in the working directory each time and remembers no folder.
    const std::string path = chooser_.ChooseSaveFile(
        &window_,
        {"Save Support Report", CurrentDirectory(), "Support report (*.tar.gz)", "tar.gz"});
    if (path.empty() || !MayWrite(path)) return;
    diag::ReportSources sources;
    sources.tool = std::string("camtool ") + kToolVersion;
    sources.qtVersion = QtRuntimeVersion();
    const diag::SystemView view = diag::SystemView::ThisMachine();
    std::vector<diag::DoctorCheck> checks;
    const std::string port = session_.serial().DevicePath();
    // The port checks need a serial device path, so with another transport, or with no path, the
    // list starts empty.
    if (session_.channel().GetMode() == Transport::ComPort && !port.empty())
        checks = diag::CheckPort(view, port);
    // Falls back to the channel's own port name when the serial port has no path, so the camera
    // check still has a name to show.
    const std::string name = port.empty() ? session_.channel().GetPortName(0) : port;
    if (session_.channel().IsOpen()) {
        checks.push_back(diag::CheckCamera(session_, name));
        sources.camera = diag::ReadCameraReport(session_, factory_.IsOn());
    } else {
        // A closed port doesn't stop the report; it is written with this reason in place of the
        // camera's data.
        sources.noCameraReason = "the window's port is not open";
    }
    // Made only now, so that the text holds the camera check along with the port checks.
    sources.doctor = diag::DoctorText(checks);
    sources.ports = diag::PortsText(Host{}, true);
    sources.settingsFile = settings_.FileName();
    std::string error;
    if (!diag::WriteSupportReport(path, sources, view, error))
        host_.Message(path + "\nCouldn't write this file\n" + error, MessageIcon::Exclamation,
                      "File Save Error");
}

}  // namespace cam
