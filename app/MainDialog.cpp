#include "app/MainDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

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
#include "protocol/ParameterReader.h"
#include "protocol/SilenceWatch.h"

namespace cam {

namespace {

constexpr const char* kReloadCancelled =
    "Reading the camera settings was cancelled.\nThe pages show the values read until then.";
constexpr const char* kReloadStoppedKept =
    "The pages show the values read until then; a feature whose value is not known is empty. "
    "The settings are read again as soon as the camera answers.";

}  // namespace

QString MainWindowTitle() {
    return QString::fromLatin1(kApplicationName) + QStringLiteral("  Ver ") +
           QString::fromLatin1(kToolVersion);
}

MainDialog::MainDialog(const ToolServices& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      values_(controls_, services.session.bindings(), services.session.command()),
      display_(values_, services.session.model()),
      model_(values_, display_, services.session),
      dispatcher_(values_, display_, model_, *this, services.host) {
    SetControlId(this, kDialogId);
    services_.session.bindings().CommitDataValues();
    BuildLayout();
    services_.session.status().Register(this);
    SetStripOnline(services_.session.status().IsOnline());
    BusyWindows().Add(this);
    setWindowIcon(AppIcon());
    setWindowTitle(MainWindowTitle());
    // The receiver: lines the camera sends unasked are taken and logged between exchanges.
    receiver_.setInterval(25);
    connect(&receiver_, &QTimer::timeout, this, [this] { OnReceiverTick(); });
    receiver_.start();
    cameraProbe_.setInterval(kCameraProbeMs);
    connect(&cameraProbe_, &QTimer::timeout, this, [this] { ProbeCamera(); });
    // A lost device that comes back is opened again, identified and read.
    lineWatch_.setInterval(kLineWatchMs);
    connect(&lineWatch_, &QTimer::timeout, this, [this] { WatchLine(); });
    lineWatch_.start();
    if (services_.progress) services_.progress->SetOwner(this);
    SetSpinRangesFromTable();
    dispatcher_.Connect(controls_);
    keys_ = std::make_unique<KeyFilter>(
        *this, services_.settings.ReadText(kFactoryAccessCodeName, kDefaultFactoryAccessCode),
        KeyFilter::Actions{[this] { ToggleFactoryMode(); },
                           [this](int id) { dispatcher_.EditCommit(id); }});
    values_.ShowAllValues();
    ModeRefresh();
}

MainDialog::~MainDialog() {
    keys_.reset();
    receiver_.stop();
    lineWatch_.stop();
    cameraProbe_.stop();
    services_.session.channel().Close();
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
            if (item.subPopup) {
                if (!sub || sub->title() != QString::fromUtf8(item.subPopup))
                    sub = menu->addMenu(QString::fromUtf8(item.subPopup));
                target = sub;
            }
            QAction* action = target->addAction(QString::fromUtf8(item.caption));
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnMenuCommand(id); });
            actions_.emplace_back(id, action);
        }
    }
}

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
        const ControlBinding& row = bindings.row(i);
        if (row.kind != BindingKind::EditSpin) continue;
        auto* edit = controls_.As<QLineEdit>(row.ctrlId);
        if (!edit) continue;
        auto* spin = controls_.As<UpDownControl>(edit->property(kSpinIdProperty).toInt());
        if (!spin) continue;
        const bool open = row.boundsMode == 1;
        spin->SetRange(open ? row.minValue - 1 : row.minValue,
                       open ? row.maxValue + 1 : row.maxValue);
    }
}

bool MainDialog::factoryModeOn() const {
    return services_.factory.IsOn();
}

void MainDialog::LayoutTabs() {
    const bool factory = factoryModeOn();
    tabs_->clear();
    for (size_t i = 0; i < pages_.size(); ++i) {
        FeaturePage* page = pages_[i];
        if (page->factoryOnly() && !factory) {
            scrollers_[i]->hide();
            continue;
        }
        const int tab = tabs_->addTab(scrollers_[i], page->caption());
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

void MainDialog::ToggleFactoryMode() {
    services_.factory.Set(factoryModeOn() ? 0 : 1);
    ModeRefresh();
    int32_t area = 0;
    if (services_.session.command().ReadCmd(cmd::FlashArea, area)) ReloadCameraSettings();
}

void MainDialog::ConnectCamera() {
    ReconnectCamera([](CommChannel& channel) { return channel.Reopen(); }, AfterFailedOpen::Report);
    values_.CommitDataValues();
    values_.ShowAllValues();
}

bool MainDialog::ReconnectCamera(const std::function<bool(CommChannel&)>& reopen,
                                 AfterFailedOpen afterFailedOpen) {
    CameraSession& session = services_.session;
    if (!reopen(session.channel())) {
        if (afterFailedOpen == AfterFailedOpen::Report)
            services_.host.Message("Failed to initialize!", MessageIcon::Exclamation);
        if (afterFailedOpen != AfterFailedOpen::IdentifyAnyway) return false;
    }
    if (!session.model().IdentifyCamera(session.command(), services_.host)) {
        // A silent camera (not one that answered as an unsupported model) is read once it
        // answers.
        if (session.command().TimedOut())
            CameraStopped(
                FeatureAndRegister(session.commands(), cmd::ModelName, "Device Model Name"));
        return false;
    }
    ReloadCameraSettings(AreaRead::First);
    return true;
}

void MainDialog::ReadCurrentArea() {
    int32_t area = 0;
    if (services_.session.command().ReadCmd(cmd::FlashArea, area)) currentArea_ = area;
}

bool MainDialog::ReloadCameraSettings(AreaRead area) {
    CameraSession& session = services_.session;
    BusyWindows().DisableAll();
    // The window comes before the first exchange: against a silent camera the area and the
    // identification are the longest wait, and its Cancel is seen after them.
    IProgress* progress = services_.host.progress;
    if (progress) progress->ShowProgress(kReadingSettingsText);
    if (area == AreaRead::First) ReadCurrentArea();
    if (!session.Identify() && session.command().TimedOut()) {
        // The version and the model name went unanswered: reading on would only wait.
        if (progress) progress->CloseProgress();
        BusyWindows().EnableAll();
        values_.HideUnknownValues();
        return CameraStopped(
            FeatureAndRegister(session.commands(), cmd::ModelName, "Device Model Name"));
    }
    model_.ApplyModelConfiguration();
    const ReadResult read =
        ReadParameters(session.command(), session.bindings(), session.model(), factoryModeOn(),
                       services_.host, ReadFailurePolicy::ReadOn);
    if (progress) progress->CloseProgress();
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
    if (read.stoppedAnswering)
        return CameraStopped(
            FeatureAndRegister(session.commands(), session.bindings().row(read.failedRows.back())));
    if (read.cancelled) services_.host.Message(kReloadCancelled, MessageIcon::Information);
    return !read.cancelled;
}

bool MainDialog::CameraStopped(const std::string& where) {
    services_.host.Notice(StoppedAnsweringAt(where) + "\n" + kReloadStoppedKept);
    AwaitCameraAnswer();
    return false;
}

void MainDialog::AwaitCameraAnswer() {
    awaitingCamera_ = true;
    cameraProbe_.start();
}

// Receiver thread of the window (the GUI thread, on its 25 ms timer): any line the camera sends
// while it was taken for silent shows that it answers again.
void MainDialog::OnReceiverTick() {
    const int lines = services_.session.command().ReceiveAvailable(true);
    if (lines > 0 && awaitingCamera_ && MayStartExchange()) CameraAnswersAgain();
}

void MainDialog::ProbeCamera() {
    if (!awaitingCamera_) return cameraProbe_.stop();
    if (!MayStartExchange() || services_.session.channel().LineLost()) return;
    int32_t area = 0;
    if (services_.session.command().ReadCmd(cmd::FlashArea, area, kCameraProbeTimeoutMs))
        CameraAnswersAgain();
}

void MainDialog::CameraAnswersAgain() {
    awaitingCamera_ = false;
    cameraProbe_.stop();
    if (services_.host.messages) services_.host.messages->WithdrawNotices();
    ReloadCameraSettings(AreaRead::First);
}

// No exchange may start while another one waits, while an operation holds the windows disabled
// or while a box or another modal window is up.
bool MainDialog::MayStartExchange() const {
    if (services_.session.command().Exchanging() || !isEnabled()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == this;
}

void MainDialog::WatchLine() {
    CommChannel& channel = services_.session.channel();
    if (!channel.LineLost() || !MayStartExchange() || !channel.DeviceBack()) return;
    awaitingCamera_ = false;  // the reconnect reads the camera in full
    cameraProbe_.stop();
    if (services_.host.messages) services_.host.messages->WithdrawNotices();
    ConnectCamera();
}

void MainDialog::reject() {
    if (closeWithoutConfirm_ == 1) return QDialog::reject();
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
    closeWithoutConfirm_ = 1;
    close();
}

// Hands a command to the windows beside this dialog; `missing` tells the operator when none
// of them runs it yet.
void MainDialog::RunCompanion(int commandId, const char* missing) {
    if (services_.companionCommand && services_.companionCommand(commandId)) return;
    services_.host.Message(missing, MessageIcon::Information);
}

void MainDialog::ShowTerminal() {
    RunCompanion(ctrl::Terminal, "The terminal is not available in this version.");
}

void MainDialog::ShowLutEditors() {
    RunCompanion(ctrl::OpenLutTable, "The LUT editor is not available in this version.");
}

void MainDialog::SetStripOnline(bool online) {
    if (strip_) strip_->SetOnline(online);
}

int MainDialog::ChooseFlashArea(int mode) {
    if (services_.chooseFlashArea) return services_.chooseFlashArea(this, mode);
    FlashAreaDialog dialog(this, mode, factoryModeOn(), services_.session.status());
    return dialog.exec() == QDialog::Accepted ? dialog.selectedArea() : kAreaCancelled;
}

void MainDialog::LoadOrStoreSettings(int mode) {
    const int area = ChooseFlashArea(mode);
    if (area == kAreaCancelled) return;
    currentArea_ = area;
    Command& command = services_.session.command();
    if (!command.WriteCmd(cmd::FlashArea, area)) return;
    if (!command.WriteCmd(mode == 1 ? cmd::FlashLoad : cmd::FlashStore, 1)) return;
    if (mode == 1)
        ReloadCameraSettings();
    else
        services_.host.Message("Completed saving current setting data !", MessageIcon::Information);
}

void MainDialog::OnMenuCommand(int commandId) {
    switch (commandId) {
        case kCmdExit:
            return reject();
        case kCmdReload:
            if (!services_.session.channel().IsOpen() || services_.session.channel().LineLost())
                return ConnectCamera();  // the port was never opened, or its device went away
            ReloadCameraSettings(AreaRead::First);
            return;
        case kCmdLoadSettings:
            return LoadOrStoreSettings(1);
        case kCmdStoreSettings:
            return LoadOrStoreSettings(0);
        default:
            RunCompanion(commandId, "This command is not available in this version.");
    }
}

}  // namespace cam
