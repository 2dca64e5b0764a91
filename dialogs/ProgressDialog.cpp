#include "dialogs/ProgressDialog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "dialogs/ControlIdProperty.h"

namespace cam {

namespace {

// Title bar with the operation's text and a close button, which cancels like the Cancel button.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// 182 x 78 dialog units of an 8 pt dialog font at 96 dpi, and a row for the Cancel button.
constexpr QSize kWindowSize(273, 157);

}  // namespace

ProgressDialog::~ProgressDialog() {
    // The process-wide instance goes after the QApplication; a widget must not be deleted then.
    if (QCoreApplication::instance()) delete window_;
}

void ProgressDialog::ShowProgress(const std::string& message) {
    ShowProgress(owner_, message);
}

void ProgressDialog::ShowProgress(QWidget* owner, const std::string& message) {
    CreateForOwner(owner);
    SetProgressText(message);
    // The window is named by its operation, for the window list and for screen readers; the
    // counts that SetProgressText adds later change the message only.
    window_->setWindowTitle(message_);
    window_->setAccessibleName(message_);
    TakeFocus();
}

// Wherever the operation was started, the keys go to the progress window, so that Esc cancels
// and a screen reader announces it.
void ProgressDialog::TakeFocus() {
    window_->activateWindow();
    window_->raise();
    cancel_->setFocus(Qt::ActiveWindowFocusReason);
}

void ProgressDialog::RequestCancel() {
    cancelRequested_ = true;
    if (cancel_) cancel_->setEnabled(false);
    if (messageLabel_) messageLabel_->setText(QStringLiteral("Cancelling..."));
}

void ProgressDialog::CreateForOwner(QWidget* owner) {
    // A second ShowProgress without a close ends the first window, so that exactly one window
    // exists and the first owner is not left disabled.
    if (window_) DestroyWindow();
    cancelRequested_ = false;
    remembered_ = owner ? owner->window() : nullptr;
    if (remembered_ && remembered_->isEnabled()) remembered_->setEnabled(false);
    BuildWindow();
    PlaceOver(remembered_);
    window_->show();
}

void ProgressDialog::BuildWindow() {
    // No QWidget parent: a child window would be disabled together with the owner. A QDialog,
    // so that screen readers present it as a dialog (Esc and close are taken in eventFilter).
    window_ = new QDialog(nullptr, kWindowFlags);
    SetControlId(window_, kDialogId);
    window_->setFixedSize(kWindowSize);
    window_->installEventFilter(this);

    messageLabel_ = new QLabel(window_);
    SetControlId(messageLabel_, kMessageId);
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    bar_ = new QProgressBar(window_);
    SetControlId(bar_, kProgressId);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    position_ = 0;

    cancel_ = new QPushButton(QStringLiteral("Cancel"), window_);
    SetControlId(cancel_, kCancelId);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::RequestCancel);

    auto* layout = new QVBoxLayout(window_);
    layout->addWidget(messageLabel_, 1);
    layout->addWidget(bar_);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
}

void ProgressDialog::PlaceOver(QWidget* remembered) {
    QWindow* ownerHandle = remembered ? remembered->windowHandle() : nullptr;
    if (remembered && !ownerHandle)
        window_->setWindowFlags(kWindowFlags | Qt::WindowStaysOnTopHint);
    window_->winId();  // creates the native window, so that it has a handle
    if (ownerHandle) window_->windowHandle()->setTransientParent(ownerHandle);

    QRect area;
    if (remembered)
        area = remembered->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // move() places the frame, so centre the frame around the client area.
    const QMargins margins = window_->windowHandle()->frameMargins();
    QRect frame(QPoint(0, 0), window_->size().grownBy(margins));
    frame.moveCenter(area.center());
    window_->move(frame.topLeft());
}

void ProgressDialog::SetProgressText(const std::string& message) {
    message_ = QString::fromStdString(message);
    if (messageLabel_ && window_ && !cancelRequested_) messageLabel_->setText(message_);
}

void ProgressDialog::SetProgressPos(int percent) {
    if (!IsShown() || percent == position_) return;  // the bar repaints only when it moves
    position_ = percent;
    bar_->setValue(percent);
}

void ProgressDialog::CloseProgress() {
    // closing_ keeps a timer that runs during the pause from closing a second time.
    if (!IsShown() || closing_) return;
    closing_ = true;
    if (!cancelRequested_) {
        SetProgressPos(100);
        Pause();
    }
    if (remembered_) remembered_->activateWindow();
    DestroyWindow();
    closing_ = false;
}

void ProgressDialog::Pause() {
    if (closePause_.count() <= 0) return;
    // Windows keep repainting and timers keep running, but the operator's input waits until the
    // window has gone.
    QEventLoop loop;
    QTimer::singleShot(closePause_, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void ProgressDialog::DestroyWindow() {
    delete window_;
    messageLabel_ = nullptr;
    bar_ = nullptr;
    cancel_ = nullptr;
    // Enabled again whether or not ShowProgress disabled it.
    if (remembered_) remembered_->setEnabled(true);
    remembered_ = nullptr;
}

bool ProgressDialog::IsShown() const {
    return window_ && window_->isVisible();
}

bool ProgressDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    // Only CloseProgress closes the window. The title bar's close button and Esc ask the
    // operation to stop, as Cancel does; the window stays until the operation has stopped.
    if (event->type() == QEvent::Close) {
        event->ignore();
        RequestCancel();
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        RequestCancel();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

ProgressDialog& ProgressBar() {
    static ProgressDialog instance;
    return instance;
}

}  // namespace cam
