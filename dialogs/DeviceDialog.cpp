#include "dialogs/DeviceDialog.h"

#include <QKeyEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/BusyWindowList.h"
#include "dialogs/CameraWait.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/StatusStrip.h"
#include "protocol/CameraSession.h"

namespace cam {

namespace {

constexpr int kBodySpacing = 6;

}  // namespace

DeviceDialog::DeviceDialog(QWidget* parent, int dialogId, int stripId, CameraSession& session)
    : QDialog(parent), session_(session) {
    SetControlId(this, dialogId);
    setModal(true);
    // The strip runs along the whole bottom edge, outside the body's margins.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    body_ = new QVBoxLayout;
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    body_->setContentsMargins(margin, margin, margin, margin);
    // Set, not inherited: the outer layout has none, and the body's rows would inherit that.
    body_->setSpacing(kBodySpacing);
    outer->addLayout(body_, 1);
    strip_ = new StatusStrip(stripId, this);
    outer->addWidget(strip_);
    // Register paints the strip with the current state at once.
    session_.status().Register(this);
    BusyWindows().Add(this);
}

DeviceDialog::~DeviceDialog() {
    session_.status().Unregister(this);
    BusyWindows().Remove(this);
}

void DeviceDialog::SetStripOnline(bool online) {
    strip_->SetOnline(online);
}

void DeviceDialog::WithCamera(const std::function<void(const Host&)>& exchanges) {
    busy_ = true;
    {
        CameraWait wait(session_.command(), session_.host());
        exchanges(wait.host());
    }
    busy_ = false;
}

void DeviceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (readScheduled_) return;
    readScheduled_ = true;
    // After the first paint, so the window is on the screen while the reads wait.
    QTimer::singleShot(0, this, &DeviceDialog::ReadOnce);
}

void DeviceDialog::ReadOnce() {
    WithCamera([this](const Host& host) { ReadCamera(host); });
    loaded_ = true;
    emit Loaded();
}

void DeviceDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();  // Enter never saves nor closes
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace cam
