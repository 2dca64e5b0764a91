/*
 * Builds the main window from the page and menu tables and keeps its controls in step with the
 * camera. ReadStarting disables the tool's windows and ReadEnded brings the displays up to date
 * and enables them again, so the two must stay paired. Menu commands and the Show methods go
 * through one handler map keyed by command id, which can be filled after the menu is built.
 * Registers written outside the controls are queued, then read back together once a short timer
 * runs out and the connection allows an exchange.
 */
#include "app/MainDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

#include "app/AppIcon.h"
#include "app/FeaturePage.h"
#include "app/KeyFilter.h"
#include "app/MenuTable.h"
#include "app/PageBuilder.h"
#include "app/PageScrollArea.h"
#include "app/QtHost.h"
#include "app/UpDownControl.h"
#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/FlashAreaDialog.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/StatusStrip.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"
#include "protocol/DeviceInfo.h"
#include "protocol/FlashArea.h"

namespace cam {

// The helpers are handed references to one another, and C++ initialises members in the order the
// class declares them, whatever the order of this list. Keep the declarations in step with it when
// adding or moving a helper.
MainDialog::MainDialog(const ToolServices& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      values_(controls_, services.session.bindings(), services.session.command()),
      display_(values_, services.session.model()),
      model_(values_, display_, services.session),
      dispatcher_(values_, display_, model_, *this, services.host) {
    SetControlId(this, kDialogId);
    services_.session.bindings().CommitDataValues();
    // Must precede the steps below that need its results: SetStripOnline uses strip_, and the spin
    // ranges and the dispatcher look controls up in controls_, which is handed to the pages.
    BuildLayout();
    services_.session.status().Register(this);
    SetStripOnline(services_.session.status().IsOnline());
    BusyWindows().Add(this);
    setWindowIcon(AppIcon());
    setWindowTitle(title_.Text());
    ConnectionView& view = *this;
    connection_ = std::make_unique<CameraConnection>(services_.session, services_.host, view);
    // Every WrittenElsewhere call restarts this timer, so a burst of writes ends in one pass:
    // writes at 0, 20 and 40 ms are read back at about 90 ms.
    rereadTimer_.setSingleShot(true);
    rereadTimer_.setInterval(50);
    connect(&rereadTimer_, &QTimer::timeout, this, [this] { ReadWrittenElsewhere(); });
    SetCommandHandler(kCmdExit, [this] { reject(); });
    SetCommandHandler(kCmdReload, [this] { connection_->ReloadOrConnect(); });
    SetCommandHandler(kCmdLoadSettings,
                      [this] { LoadOrStoreSettings(FlashAreaDialog::Mode::Load); });
    SetCommandHandler(kCmdStoreSettings,
                      [this] { LoadOrStoreSettings(FlashAreaDialog::Mode::Store); });
    if (services_.progress) services_.progress->SetOwner(this);
    SetSpinRangesFromTable();
    dispatcher_.Connect(controls_);
    // The filter acts on key events as soon as it exists, and its callbacks use connection_ and
    // dispatcher_, so it is created after both are ready.
    keys_ = std::make_unique<KeyFilter>(
        *this, services_.settings.ReadText(kFactoryAccessCodeName, kDefaultFactoryAccessCode),
        KeyFilter::Actions{[this] { ToggleFactoryMode(); },
                           [this](int id) { dispatcher_.EditCommit(id); }});
    values_.ShowAllValues();
    // Puts the pages into the tab widget for the first time; until here they are only hidden
    // children of it.
    ModeRefresh();
}

MainDialog::~MainDialog() {
    // The key filter goes first because its callbacks reach into the connection and the
    // dispatcher. The connection follows while this window, which it holds as its view, is still
    // whole. The status, the busy list and the progress window live outside this object, so each
    // must drop its pointer to it.
    keys_.reset();
    connection_.reset();
    services_.session.status().Unregister(this);
    BusyWindows().Remove(this);
    if (services_.progress) services_.progress->SetOwner(nullptr);
}

void MainDialog::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QMenuBar(this);
    BuildMenu(*bar);
    layout->setMenuBar(bar);
    tabs_ = new QTabWidget(this);
    SetControlId(tabs_, kTabId);
    tabs_->setUsesScrollButtons(false);
    for (const PageDef& def : FeaturePages()) {
        auto* page = new FeaturePage(def, controls_, nullptr);
        pages_.push_back(page);
        scrollers_.push_back(new PageScrollArea(page, tabs_));
    }
    // The scroll areas are already children of the tab widget but not yet tabs. Without hiding,
    // they would appear on top of it when the window is shown.
    for (QWidget* scroller : scrollers_) scroller->hide();
    layout->addWidget(tabs_, 1);
    strip_ = new StatusStrip(kStripId, this);
    layout->addWidget(strip_);
}

void MainDialog::BuildMenu(QMenuBar& bar) {
    for (const MenuPopup& popup : MainMenu()) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(popup.caption));
        if (popup.factoryOnly) factoryPopup_ = menu;
        QMenu* sub = nullptr;
        for (const MenuItem& item : popup.items) {
            if (item.id == kMenuSeparator) {
                menu->addSeparator();
                continue;
            }
            QMenu* target = menu;
            // Neighbouring items with the same sub-popup caption share one submenu, and a
            // separator or plain item between them does not end it. A different caption does:
            // captions A, A, B give two submenus, while A, B, A give three.
            if (item.subPopup) {
                if (!sub || sub->title() != QString::fromUtf8(item.subPopup))
                    sub = menu->addMenu(QString::fromUtf8(item.subPopup));
                target = sub;
            }
            QAction* action = target->addAction(QString::fromUtf8(item.caption));
            // Copied because the lambda runs long after the loop variable is gone. The handler is
            // looked up at each click, so it may be registered or replaced later.
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] {
                RunCommand(id, "This command is not available in this version.");
            });
            actions_.emplace_back(id, action);
        }
    }
}

// Returns nullptr for an id without a menu item, and the first match if several items share an id.
QAction* MainDialog::MenuAction(int commandId) const {
    for (const auto& [id, action] : actions_)
        if (id == commandId) return action;
    return nullptr;
}

// Every edit with spin gets the range of its binding row (one wider on each side when the row
// excludes its limits).
void MainDialog::SetSpinRangesFromTable() {
    const ControlBindingTable& bindings = services_.session.bindings();
    for (int i = 0; i < bindings.size(); ++i) {
        const BindingRow& row = bindings.row(i);
        if (row.kind != BindingKind::EditSpin) continue;
        auto* edit = controls_.As<QLineEdit>(row.ctrlId);
        if (!edit) continue;
        // The edit carries the control id of its spin as a property; rows whose edit or spin is
        // not found are skipped.
        auto* spin = controls_.As<UpDownControl>(edit->property(kSpinIdProperty).toInt());
        if (!spin) continue;
        // For a row with limits 1 and 10, the spin gets 0 to 11 when the bounds are open and 1 to
        // 10 otherwise.
        const bool open = row.openBounds;
        spin->SetRange(open ? row.minValue - 1 : row.minValue,
                       open ? row.maxValue + 1 : row.maxValue);
    }
}

bool MainDialog::factoryModeOn() const {
    return services_.factory.IsOn();
}

void MainDialog::LayoutTabs() {
    const bool factory = factoryModeOn();
    // QTabWidget::clear() removes the tabs without deleting their widgets, so the same scroll
    // areas can be added again.
    tabs_->clear();
    for (size_t i = 0; i < pages_.size(); ++i) {
        FeaturePage* page = pages_[i];
        if (page->factoryOnly() && !factory) {
            scrollers_[i]->hide();
            continue;
        }
        const int tab = tabs_->addTab(scrollers_[i], page->caption());
        // Tab positions shift when factory pages are left out, so each tab stores its index in
        // pages_. If page 1 of three is factory-only and left out, tab 1 stores 2.
        tabs_->tabBar()->setTabData(tab, static_cast<int>(i));
    }
    tabs_->setCurrentIndex(0);
}

void MainDialog::ModeRefresh() {
    LayoutTabs();
    if (factoryPopup_) factoryPopup_->setEnabled(factoryModeOn());
    values_.WriteChangedValues();
    values_.CommitDataValues();
    if (modeRefreshed_) modeRefreshed_();
}

// The tabs and menu change before any camera exchange, so the switch shows even when ReadArea()
// fails; the reload follows only when it succeeds.
void MainDialog::ToggleFactoryMode() {
    services_.factory.Set(factoryModeOn() ? 0 : 1);
    ModeRefresh();
    if (connection_->ReadArea()) connection_->Reload();
}

// No exchange of the connection's own starts while an operation holds the windows disabled or
// while a box or another modal window is up.
bool MainDialog::WindowIdle() const {
    if (!isEnabled()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    // This dialog may itself be the active modal window, which does not count as being blocked.
    return !modal || modal == this;
}

void MainDialog::ReadStarting() {
    BusyWindows().DisableAll();
}

void MainDialog::CameraIdentified() {
    model_.ApplyModelConfiguration();
    // Without a port in the title there is nothing to attach a serial number to, so the camera is
    // not asked for it.
    if (title_.port().empty()) return;
    // Read at every identification: the camera on the port may have been exchanged meanwhile.
    std::string serial;
    // A failed read leaves the title without a serial number rather than with partial text.
    if (!ReadTextField(services_.session.command(), cmd::SerialNumber, serial)) serial.clear();
    ShowSerialInTitle(serial);
}

// A serial number belongs to the camera on the old port, so changing the port drops it.
void MainDialog::SetTitlePort(const std::string& port) {
    title_.SetPort(port);
    ShowSerialInTitle({});
}

void MainDialog::ShowSerialInTitle(const std::string& serial) {
    title_.SetSerial(serial);
    setWindowTitle(title_.Text());
}

// Both outcomes must enable the windows again, or the tool stays locked after ReadStarting. After
// a successful read this comes last, so the operator cannot change a control while values,
// dependent controls and the line rate and exposure displays are still being refreshed.
void MainDialog::ReadEnded(bool identified) {
    if (!identified) {
        BusyWindows().EnableAll();
        values_.HideUnknownValues();
        return;
    }
    if (!isActiveWindow()) activateWindow();
    raise();
    values_.ShowAllValues();
    values_.CommitDataValues();
    values_.WriteChangedValues();
    values_.CommitDataValues();
    values_.ShowAllValues();
    model_.UpdateDependentControls();
    display_.UpdateLineRateDisplay();
    display_.UpdateExposureDisplay();
    values_.HideUnknownValues();
    BusyWindows().EnableAll();
}

void MainDialog::ConnectEnded() {
    // The serial number stays in the title while the channel is open, even if the connect attempt
    // brought nothing new.
    if (!services_.session.channel().IsOpen() && !title_.serial().empty()) ShowSerialInTitle({});
    values_.CommitDataValues();
    values_.ShowAllValues();
}

void MainDialog::reject() {
    // Set by CameraReset, which has already asked its own question.
    if (closeWithoutConfirm_) return QDialog::reject();
    const MessageResult answer =
        services_.host.Message("Are you sure to terminate the Camera Control Tool ?",
                               MessageIcon::Question, "Confirm", true);
    if (answer != MessageResult::Yes) return;
    // An operation may be running below this call (the close box works during one): it stops.
    if (services_.abandonRun) services_.abandonRun();
    QDialog::reject();
}

void MainDialog::CameraReset() {
    const MessageResult answer = services_.host.Message(
        "Are you sure to terminate the Camera Control Tool and reset the camera ?",
        MessageIcon::Question, "Confirm", true);
    if (answer != MessageResult::Yes) return;
    int32_t ignored = 1;
    services_.session.command().WriteCmd(cmd::Reset, ignored, 1000);
    // Must be set before close(), because QDialog turns the close of a visible dialog into
    // reject(), which would ask the operator a second time.
    closeWithoutConfirm_ = true;
    close();
}

void MainDialog::WrittenElsewhere(uint32_t address) {
    writtenElsewhere_.push_back(address);
    rereadTimer_.start();
}

void MainDialog::ReadWrittenElsewhere() {
    // While an exchange is not allowed, the addresses stay queued and the timer tries again after
    // another interval.
    if (!connection_->MayStartExchange()) return rereadTimer_.start();
    // The list is taken over before the loop, so an address reported during the reads goes into
    // the emptied member and gets its own timer run instead of changing the vector being walked.
    // The clear() is needed because a moved-from vector has no guaranteed content.
    const std::vector<uint32_t> addresses = std::move(writtenElsewhere_);
    writtenElsewhere_.clear();
    CameraSession& session = services_.session;
    for (uint32_t address : addresses) {
        char text[16];
        // The command table is searched by address text, so the number is written as eight padded
        // hex digits: 0x1234 becomes 0x00001234. That takes 11 bytes with the terminator.
        std::snprintf(text, sizeof text, "0x%08X", address);
        const std::optional<CmdId> cmdId =
            session.commands().FindCmdByAddressText(text, session.model().family);
        const std::optional<int> row =
            cmdId ? session.bindings().FindByCmdId(*cmdId) : std::nullopt;
        if (!row) continue;  // a register no control shows
        const int ctrlId = session.bindings().row(*row).ctrlId;
        if (!controls_.Find(ctrlId)) continue;
        values_.ReadControlValue(ctrlId);
        // Runs the dispatcher's follow-up for a successful write, so what depends on this control
        // is updated too.
        dispatcher_.FollowUp(ctrlId, WriteOutcome::Written);
    }
}

// A second handler for the same id replaces the first; an empty function makes RunCommand show its
// "missing" text again.
void MainDialog::SetCommandHandler(int commandId, std::function<void()> handler) {
    handlers_[commandId] = std::move(handler);
}

void MainDialog::RunCommand(int commandId, const char* missing) {
    const auto handler = handlers_.find(commandId);
    if (handler != handlers_.end() && handler->second) return handler->second();
    services_.host.Message(missing, MessageIcon::Information);
}

void MainDialog::ShowTerminal() {
    RunCommand(ctrl::Terminal, "The terminal is not available in this version.");
}

void MainDialog::ShowLutEditors() {
    RunCommand(ctrl::OpenLutTable, "The LUT editor is not available in this version.");
}

void MainDialog::SetStripOnline(bool online) {
    if (strip_) strip_->SetOnline(online);
    // A camera that stopped answering may be another one when it answers again.
    if (!online && !title_.serial().empty()) ShowSerialInTitle({});
}

int MainDialog::ChooseFlashArea(FlashAreaDialog::Mode mode) {
    // A supplied chooser replaces the dialog entirely and must return kAreaCancelled itself when
    // nothing is chosen.
    if (services_.chooseFlashArea) return services_.chooseFlashArea(this, mode);
    FlashAreaDialog dialog(this, mode, factoryModeOn(), services_.session.status());
    return dialog.exec() == QDialog::Accepted ? dialog.selectedArea() : kAreaCancelled;
}

void MainDialog::LoadOrStoreSettings(FlashAreaDialog::Mode mode) {
    const int area = ChooseFlashArea(mode);
    if (area == kAreaCancelled) return;
    connection_->SetCurrentArea(area);
    Command& command = services_.session.command();
    // The area has to be selected in the camera before the load or store command is sent. If
    // either write fails, the method ends without reloading or reporting completion.
    if (!command.WriteCmd(cmd::FlashArea, area)) return;
    const bool load = mode == FlashAreaDialog::Mode::Load;
    if (!command.WriteCmd(load ? cmd::FlashLoad : cmd::FlashStore, 1)) return;
    // A load changes the camera's settings behind the controls, so everything is read again; a
    // store leaves the shown values valid and only needs a confirmation.
    if (load)
        connection_->Reload();
    else
        services_.host.Message("Completed saving current setting data !", MessageIcon::Information);
}

}  // namespace cam
