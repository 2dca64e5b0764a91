#pragma once
// The main dialog: the tab pages with their controls, menu 600, the status strip, the hidden
// factory-mode sequence, the close confirmation and the camera reset. Its connection opens the
// channel, identifies the camera and reads it; the dialog fills the pages from what it read.
//
// Thread: GUI thread only. Every camera exchange runs synchronously on it.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/CameraConnection.h"
#include "app/CameraDisplay.h"
#include "app/ControlDispatcher.h"
#include "app/ControlRegistry.h"
#include "app/ModelConfiguration.h"
#include "app/PageValues.h"
#include "app/WindowActions.h"
#include "app/WindowTitle.h"
#include "dialogs/FlashAreaDialog.h"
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

struct ToolServices {
    CameraSession& session;
    ToolSettings& settings;
    FactoryMode& factory;
    const Host& host;
    // The progress window; its owner becomes the main dialog. May be null.
    ProgressDialog* progress = nullptr;
    // Asks for a flash area to store in or load from; kAreaCancelled when cancelled. Empty: the
    // flash area dialog, run modally.
    std::function<int(QWidget* parent, FlashAreaDialog::Mode mode)> chooseFlashArea;
    // Gives up on the operation that runs when the operator closes the tool during it. May be
    // empty.
    std::function<void()> abandonRun;
};

// The main window. Its camera's connection (open, identify, read, reconnect) is a
// CameraConnection; the dialog shows what that finds.
class MainDialog : public QDialog,
                   public OnlineStatusListener,
                   public IWindowActions,
                   private ConnectionView {
  public:
    static constexpr int kDialogId = 105;
    static constexpr int kTabId = ctrl::MainTabs;
    static constexpr int kStripId = ctrl::MainStrip;

    explicit MainDialog(const ToolServices& services, QWidget* parent = nullptr);
    ~MainDialog() override;

    CameraConnection& connection() { return *connection_; }
    // Runs `handler` for menu command `commandId` (or for the control button of the same ID:
    // the terminal and the LUT editors). A command without a handler says that it is not
    // available in this version.
    void SetCommandHandler(int commandId, std::function<void()> handler);
    void ToggleFactoryMode();
    // Another program wrote the register at `address` through this window's line: the controls
    // it touches are read again, with the follow-up reads of a change on the page, as soon as
    // no exchange or box holds the window.
    void WrittenElsewhere(uint32_t address);

    void CameraReset() override;
    void ShowTerminal() override;
    void ShowLutEditors() override;
    void SetStripOnline(bool online) override;
    // Runs at the end of every later mode refresh (after factory mode was switched), for the
    // windows beside this dialog that depend on the mode.
    void SetModeRefreshed(std::function<void()> hook) { modeRefreshed_ = std::move(hook); }
    // Names `port` in the title, with the camera's serial number from each identification on;
    // "" keeps the plain title.
    void SetTitlePort(const std::string& port);

    ControlRegistry& controls() { return controls_; }
    PageValues& values() { return values_; }
    CameraDisplay& display() { return display_; }
    ControlDispatcher& dispatcher() { return dispatcher_; }
    ModelConfiguration& modelConfiguration() { return model_; }
    QTabWidget* tabs() const { return tabs_; }
    StatusStrip* strip() const { return strip_; }
    QAction* MenuAction(int commandId) const;
    QMenu* FactoryPopup() const { return factoryPopup_; }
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
    void LoadOrStoreSettings(FlashAreaDialog::Mode mode);
    int ChooseFlashArea(FlashAreaDialog::Mode mode);
    // Runs the handler of `commandId`, or tells the operator that there is none (`missing`).
    void RunCommand(int commandId, const char* missing);
    void ReadWrittenElsewhere();
    void ShowSerialInTitle(const std::string& serial);

    // ConnectionView
    bool WindowIdle() const override;
    bool FactoryModeOn() const override { return factoryModeOn(); }
    void ReadStarting() override;
    void CameraIdentified() override;
    void ReadEnded(bool identified) override;
    void ConnectEnded() override;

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
    std::map<int, std::function<void()>> handlers_;
    std::unique_ptr<CameraConnection> connection_;
    std::function<void()> modeRefreshed_;
    std::vector<uint32_t> writtenElsewhere_;
    QTimer rereadTimer_;
    bool closeWithoutConfirm_ = false;  // after a camera reset the tool ends without asking
    WindowTitle title_;
};

}  // namespace cam
