#include "dialogs/CommunicationDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "dialogs/BusyWindowList.h"
#include "dialogs/CameraWait.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LampIcon.h"
#include "dialogs/LogListModel.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/StatusStrip.h"
#include "protocol/CameraSession.h"
#include "protocol/FlashArea.h"
#include "protocol/PortList.h"

namespace cam {

namespace {

// The progress window over a window of our choosing rather than the main dialog.
class ProgressOver : public IProgress {
  public:
    ProgressOver(ProgressDialog& progress, QWidget* owner) : progress_(progress), owner_(owner) {}
    void ShowProgress(const std::string& message) override {
        progress_.ShowProgress(owner_, message);
    }
    void SetProgressPos(int percent) override { progress_.SetProgressPos(percent); }
    void CloseProgress() override { progress_.CloseProgress(); }

  private:
    ProgressDialog& progress_;
    QWidget* owner_;
};

}  // namespace

CommunicationDialog::CommunicationDialog(QWidget* parent, CameraSession& session,
                                         ProgressDialog* progress, CommunicationActions actions)
    : QDialog(parent), session_(session), progress_(progress), actions_(std::move(actions)) {
    SetControlId(this, ctrl::CommDialogId);
    setWindowTitle(QStringLiteral("Communication"));
    setModal(false);
    messages_ = new LogListModel(kMessageCapacity, this);
    messages_->SetLive(false);  // hidden until shown
    lampOn_ = LampPixmap(true);
    lampOff_ = LampPixmap(false);
    BuildControls();
    session_.status().Register(this);
    BusyWindows().Add(this);
    ShowLineState(session_.status().IsOnline());
    category_->setCurrentIndex(TransportIndex(session_.channel().GetMode()));
    FillPortList();
    baudRate_->setCurrentIndex(session_.channel().GetBaudRateIndex());
    area_->setCurrentIndex(1);
    RefreshStoreButton();
    GiveFocusToMessages();
}

// The focus starts on the message list, not on a list that reopens the line when the wheel or an
// arrow key turns it.
void CommunicationDialog::GiveFocusToMessages() {
    list_->setFocus();
}

CommunicationDialog::~CommunicationDialog() {
    session_.status().Unregister(this);
    BusyWindows().Remove(this);
}

void CommunicationDialog::AddMessage(const std::string& line) {
    messages_->Add(line);
}

void CommunicationDialog::RefreshStoreButton() {
    const uint32_t factory = actions_.factoryMode ? actions_.factoryMode() : 0;
    store_->setEnabled(StoreAllowed(area_->currentIndex(), factory));
}

void CommunicationDialog::FillPortList() {
    const PortList ports = ListPorts(session_.channel());
    port_->clear();
    for (const std::string& name : ports.names) port_->addItem(QString::fromStdString(name));
    port_->setCurrentIndex(ports.selected);
}

void CommunicationDialog::SetStripOnline(bool online) {
    strip_->SetOnline(online);
}

void CommunicationDialog::OnStatusChanged(bool online) {
    ShowLineState(online);
}

// Told after every exchange; the lamp is drawn only when the state changes.
void CommunicationDialog::ShowLineState(bool online) {
    if (lampDrawn_ && online == lampOnline_) return;
    lampDrawn_ = true;
    lampOnline_ = online;
    lamp_->setPixmap(online ? lampOn_ : lampOff_);
    lineStatus_->setText(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
}

// Enter presses the focused button; without one it hides the window, as Esc does.
void CommunicationDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            reject();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CommunicationDialog::WithCamera(const std::function<void(const Host&)>& exchanges) {
    CameraWait wait(session_.command(), session_.host());
    exchanges(wait.host());
}

void CommunicationDialog::GetArea() {
    int32_t area = -1;
    WithCamera([this, &area](const Host&) { area = ReadFlashArea(session_.command()); });
    currentArea_->setText(QString::fromStdString(FlashAreaText(area)));
}

void CommunicationDialog::Store() {
    const int area = area_->currentIndex();
    WithCamera([this, area](const Host& waiting) {
        Host host = waiting;
        std::unique_ptr<ProgressOver> over;
        if (progress_) over = std::make_unique<ProgressOver>(*progress_, this);
        host.progress = over.get();
        StoreIntoFlashArea(session_.command(), host, area);
    });
}

void CommunicationDialog::Load() {
    const int area = area_->currentIndex();
    bool loaded = false;
    WithCamera([this, area, &loaded](const Host&) {
        loaded = LoadFromFlashArea(session_.command(), area);
    });
    if (loaded && actions_.reloadCamera) actions_.reloadCamera();
}

// The list is told of new lines only while it can be seen.
void CommunicationDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    messages_->SetLive(true);
}

// Disabling the window while the camera is read takes the focus from its control; it comes back
// to the message list.
void CommunicationDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && !focusWidget())
        GiveFocusToMessages();
}

void CommunicationDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    messages_->SetLive(false);
}

}  // namespace cam
