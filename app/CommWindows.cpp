/*
 * Creates the terminal and the communication window, ties their buttons to the file commands and
 * to the main dialog's connection, and passes log lines on to them. Port and line-speed choices
 * both go through Reconnect and differ in how the line is reopened and what follows a failed open.
 * Saving either log runs through SaveLog, which gets a callback that opens the file chooser over
 * the right window. The main dialog must outlive this object, whose destruction takes back the
 * handlers set on it.
 */
#include "app/CommWindows.h"

#include <QComboBox>
#include <QScreen>

#include "app/FileChooser.h"
#include "app/FileCommands.h"
#include "app/MainDialog.h"
#include "app/MenuTable.h"
#include "app/WheelGuard.h"
#include "config/FactoryMode.h"
#include "dialogs/CommunicationDialog.h"
#include "dialogs/LogListModel.h"
#include "dialogs/TerminalDialog.h"
#include "dialogs/WindowPlacement.h"
#include "files/LogFile.h"
#include "protocol/CameraSession.h"
#include "protocol/ChannelSettingsStore.h"
#include "protocol/ControlIds.h"

namespace cam {

// The two commands are registered before the windows exist. That works because the lambdas look up
// the members when a command runs, not when they are created.
CommWindows::CommWindows(MainDialog& window, const ToolServices& services, FileCommands& files,
                         IFileChooser& chooser)
    : window_(window),
      session_(services.session),
      settings_(services.settings),
      host_(services.host),
      files_(files),
      chooser_(chooser),
      commands_(window, {{kCmdCommunicationDialog, [this] { ShowCommunication(); }},
                         {ctrl::Terminal, [this] { ShowTerminal(); }}}) {
    ForceComPortAfterUncleanShutdown(session_.channel(), settings_);
    terminal_ = new TerminalDialog(&window_, session_, [this] { SaveTerminalLog(); });
    CreateCommunication(services);
    window_.SetModeRefreshed([this] { communication_->RefreshStoreButton(); });
}

// The mode handler uses communication_, so it is taken back before that window is deleted. If a
// dialog is already gone, its QPointer is null and the delete does nothing. The menu commands are
// withdrawn after this body, when commands_ is destroyed.
CommWindows::~CommWindows() {
    window_.SetModeRefreshed({});
    delete communication_;
    delete terminal_;
}

void CommWindows::CreateCommunication(const ToolServices& services) {
    FactoryMode& factory = services.factory;
    CommunicationActions actions;
    actions.writeSettingFile = [this] { files_.SaveSettingFile(SettingFileVariant::AllData); };
    actions.readSettingFile = [this] { files_.OpenSettingFile(); };
    actions.saveMessages = [this] { SaveMessages(); };
    actions.choosePort = [this](int port) {
        window_.connection().Reconnect(
            [port](CommChannel& channel) { return channel.ReopenWithPort(port); },
            AfterFailedOpen::Stop);
    };
    // Only the computer's side changes; the camera's own rate is a feature on the pages.
    actions.chooseBaudRate = [this](int rate) {
        window_.connection().Reconnect(
            [rate](CommChannel& channel) { return channel.ChangeBaudRate(rate); },
            AfterFailedOpen::IdentifyAnyway);
    };
    // Reload without an argument skips the flash area, so the area known so far is kept.
    actions.reloadCamera = [this] { window_.connection().Reload(); };
    // The capture refers to the FactoryMode object itself, not to `services`, so that object must
    // live as long as the dialog can call this.
    actions.factoryMode = [&factory] { return factory.Value(); };
    communication_ =
        new CommunicationDialog(&window_, session_, services.progress, std::move(actions));
    // This has to follow the dialog's construction, since findChildren sees only the combo boxes
    // that exist by then.
    for (QComboBox* combo : communication_->findChildren<QComboBox*>()) GuardWheel(combo);
}

// With no screen, or while the main dialog is hidden, there is nothing to place against, so the
// window is shown without a position of its own and the call counts as done.
bool CommWindows::ShowCommunicationBeside(const std::optional<QRect>& stored) {
    QScreen* screen = window_.screen();
    if (!screen || !window_.isVisible()) {
        communication_->show();
        return true;
    }
    const QRect outer = window_.frameGeometry();
    if (stored && !stored->intersects(outer)) {
        communication_->move(stored->topLeft());  // where the operator left it last time
        communication_->show();
        return true;
    }
    // The companion gets the same window frame as the main dialog.
    const QRect inner = window_.geometry();
    // Frame thickness on each side. With the outer left edge at 100 and the inner one at 108 the
    // left margin is 8; right edges at 908 and 900 give 8 as well, so a companion 400 wide is
    // placed as 416 wide.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // The size must be settled before it is read for the placement below.
    communication_->adjustSize();
    const SideBySide place =
        PlaceBeside(outer, communication_->size().grownBy(frame), screen->availableGeometry());
    if (!place.fits) return false;  // never over the main window; the Help menu opens it
    // move() sets the corner of the frame, which is why the placement is reckoned in frame
    // rectangles.
    if (place.main != outer.topLeft()) window_.move(place.main);
    communication_->move(place.companion);
    communication_->show();
    return true;
}

// showNormal also brings back a minimized window; raising and activating then put one that was
// already open in front.
void CommWindows::ShowCommunication() {
    communication_->showNormal();
    communication_->raise();
    communication_->activateWindow();
}

void CommWindows::ShowTerminal() {
    terminal_->showNormal();
    terminal_->raise();
    terminal_->activateWindow();
}

std::string CommWindows::ChooseLogFile(QWidget* parent, const std::string& folder,
                                       const LogFileFormat& format) {
    return chooser_.ChooseSaveFile(parent, {"Save As", folder, format.filter, format.extension});
}

// The done line is added after the file is written, so it appears in the list but not in that
// file. A cancelled or failed save adds none.
void CommWindows::SaveMessages() {
    const auto choose = [this](const std::string& folder, const LogFileFormat& format) {
        return ChooseLogFile(communication_, folder, format);
    };
    if (SaveLog(communication_->messages().lines(), kMessageListFile, settings_, host_, choose) ==
        LogSaveResult::Written)
        communication_->AddMessage(kMessageListFile.doneLine);
}

void CommWindows::SaveTerminalLog() {
    const auto choose = [this](const std::string& folder, const LogFileFormat& format) {
        return ChooseLogFile(terminal_, folder, format);
    };
    if (SaveLog(terminal_->log().lines(), kTerminalLogFile, settings_, host_, choose) ==
        LogSaveResult::Written)
        terminal_->AddLine(kTerminalLogFile.doneLine);
}

// Lines can arrive while the window does not exist, during construction or after its deletion;
// they are then dropped.
void CommWindows::AddTerminalLine(const std::string& prefixedLine) {
    if (terminal_) terminal_->AddLine(prefixedLine);
}

void CommWindows::AddMessage(const std::string& bareLine) {
    if (communication_) communication_->AddMessage(bareLine);
}

}  // namespace cam
