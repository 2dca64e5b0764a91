#pragma once
// The main dialog: the tab pages with their controls, menu 600, the status strip, the hidden
// factory-mode sequence, the close confirmation and the camera reset. It opens the channel,
// identifies the camera and fills the pages from it.
//
// Thread: GUI thread only. Every camera exchange runs synchronously on it.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/CameraDisplay.h"
#include "app/ControlDispatcher.h"
#include "app/ControlRegistry.h"
#include "app/ModelConfiguration.h"
#include "app/PageValues.h"
#include "app/WindowActions.h"
#include "protocol/ControlIds.h"
#include "protocol/OnlineStatusRegistry.h"

class QAction;
class QMenu;
class QMenuBar;
class QTabWidget;

namespace cam {

class CameraSession;
class CommChannel;
class ProgressDialog;
class ToolSettings;
class FeaturePage;
class FactoryMode;
class KeyFilter;
class StatusStrip;
struct Host;

// Flash area answer of a chooser when the operator cancelled.
inline constexpr int kAreaCancelled = -2;

// What a reconnect does when the line did not open.
enum class AfterFailedOpen {
    Report,          // "Failed to initialize!" (start-up, a device that came back)
    Stop,            // nothing more: the transport has said why (another port)
    IdentifyAnyway,  // the line may still reach the camera (a refused rate leaves it open)
};

struct ToolServices {
    CameraSession& session;
    ToolSettings& settings;
    FactoryMode& factory;
    const Host& host;
    // The progress window; its owner becomes the main dialog. May be null.
    ProgressDialog* progress = nullptr;
    // Asks for a flash area (mode 0 store, 1 load); kAreaCancelled when cancelled. Empty: the
    // flash area dialog, run modally.
    std::function<int(QWidget* parent, int mode)> chooseFlashArea;
    // Runs a menu command whose window is not part of this dialog (files, LUT, device and
    // communication dialogs); returns false when it has none.
    std::function<bool(int commandId)> companionCommand;
    // Gives up on the operation that runs when the operator closes the tool during it. May be
    // empty.
    std::function<void()> abandonRun;
};

class MainDialog : public QDialog, public OnlineStatusListener, public IWindowActions {
  public:
    static constexpr int kDialogId = 105;
    static constexpr int kTabId = ctrl::MainTabs;
    static constexpr int kStripId = ctrl::MainStrip;
    // How often the window looks for a lost device coming back.
    static constexpr int kLineWatchMs = 250;
    // How often a camera that stopped answering is asked whether it is back, and how long each
    // question waits: short, since the window holds its input while it waits.
    static constexpr int kCameraProbeMs = 2000;
    static constexpr uint32_t kCameraProbeTimeoutMs = 300;

    explicit MainDialog(const ToolServices& services, QWidget* parent = nullptr);
    ~MainDialog() override;

    // Opens the channel with the stored settings, identifies the camera and reads it in full;
    // "Failed to initialize!" when the channel cannot be opened.
    void ConnectCamera();
    // The one way the window takes up a line opened anew: `reopen` opens the channel; once the
    // camera answers the identification, its flash area and every setting are read. Start-up, a
    // device that came back and the communication window's port and line-speed lists all come
    // here. True when the camera answered.
    bool ReconnectCamera(const std::function<bool(CommChannel&)>& reopen,
                         AfterFailedOpen afterFailedOpen);
    // Reads the camera in full. False when the operator cancelled or the camera stopped
    // answering on the way (then one notice says where, and the window reads the camera again
    // by itself once it answers).
    // Whether a reload asks the camera for its current flash area before the settings.
    enum class AreaRead { Skip, First };
    bool ReloadCameraSettings(AreaRead area = AreaRead::Skip);
    // After a run that the camera stopped answering: the window asks it now and then (and
    // listens for anything it sends) and reads it in full once it answers again.
    void AwaitCameraAnswer();
    bool awaitingCamera() const { return awaitingCamera_; }
    void OnMenuCommand(int commandId);
    void ToggleFactoryMode();

    void CameraReset() override;
    void ShowTerminal() override;
    void ShowLutEditors() override;
    void SetStripOnline(bool online) override;
    // The handler of the menu commands this dialog does not run itself; it may need the dialog,
    // so it can be set after construction.
    void SetCompanionCommand(std::function<bool(int)> command) {
        services_.companionCommand = std::move(command);
    }
    // Runs at the end of every later mode refresh (after factory mode was switched), for the
    // windows beside this dialog that depend on the mode.
    void SetModeRefreshed(std::function<void()> hook) { modeRefreshed_ = std::move(hook); }

    ControlRegistry& controls() { return controls_; }
    PageValues& values() { return values_; }
    CameraDisplay& display() { return display_; }
    ControlDispatcher& dispatcher() { return dispatcher_; }
    ModelConfiguration& modelConfiguration() { return model_; }
    QTabWidget* tabs() const { return tabs_; }
    StatusStrip* strip() const { return strip_; }
    QAction* MenuAction(int commandId) const;
    QMenu* FactoryPopup() const { return factoryPopup_; }
    int currentArea() const { return currentArea_; }
    bool factoryModeOn() const;

  protected:
    void accept() override {}  // Enter on the dialog itself does nothing
    void reject() override;    // the close flow: close box, "E&xit", Esc reaching the dialog

  private:
    void BuildLayout();
    void BuildMenu(QMenuBar& bar);
    void SetSpinRangesFromTable();
    void ModeRefresh();
    void LayoutTabs();
    void ReadCurrentArea();
    void LoadOrStoreSettings(int mode);
    int ChooseFlashArea(int mode);
    void RunCompanion(int commandId, const char* missing);
    void WatchLine();
    void ProbeCamera();
    // One notice that the camera stopped answering at `where`, then AwaitCameraAnswer; false.
    bool CameraStopped(const std::string& where);
    void CameraAnswersAgain();
    void OnReceiverTick();
    bool MayStartExchange() const;

    ToolServices services_;
    ControlRegistry controls_;
    PageValues values_;
    CameraDisplay display_;
    ModelConfiguration model_;
    ControlDispatcher dispatcher_;
    std::unique_ptr<KeyFilter> keys_;
    QTabWidget* tabs_ = nullptr;
    StatusStrip* strip_ = nullptr;
    QMenu* factoryPopup_ = nullptr;
    std::vector<FeaturePage*> pages_;
    std::vector<QWidget*> scrollers_;  // the frame of each page on its tab, in the same order
    std::vector<std::pair<int, QAction*>> actions_;
    QTimer receiver_;
    QTimer lineWatch_;
    QTimer cameraProbe_;
    bool awaitingCamera_ = false;  // the camera stopped answering during a run
    std::function<void()> modeRefreshed_;
    int currentArea_ = 0;
    int closeWithoutConfirm_ = 0;
};

// "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool  Ver 0.10"
QString MainWindowTitle();

}  // namespace cam
