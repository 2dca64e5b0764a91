/*
 * Shows the core's messages as Qt message boxes and picks the window each one belongs to. Focus
 * changes are followed all the time, so that a box raised while no window of the tool is active
 * still opens over the one used last. Blocking questions return an answer, while notices stay open
 * beside the work and are remembered until they are withdrawn. Once the sink is quiet, neither
 * kind appears.
 */
#include "app/QtHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

#include "dialogs/BusyWindowList.h"

namespace cam {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The tool's own windows are the busy windows: the main dialog, the communication window, the
// terminal, the LUT editors and the small dialogs. Message boxes, file choosers and the progress
// window are not among them.
bool IsToolWindow(const QWidget* window) {
    return window && BusyWindows().Contains(window);
}

// The null check is needed: a top-level widget not yet shown has no window handle and would match
// a null window.
QWidget* WidgetOf(const QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) return top;
    return nullptr;
}

}  // namespace

// Connects to qApp, so the QApplication must exist before the sink is built.
QtMessageSink::QtMessageSink() : run_([](QMessageBox& box) { return box.exec(); }) {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watcher_,
                     [this](QWindow* window) { WindowFocused(window); });
}

void QtMessageSink::WindowFocused(QWindow* window) {
    QWidget* widget = WidgetOf(window);
    // Focus going to a message box, or leaving the application, keeps the earlier window.
    if (IsToolWindow(widget)) lastUsed_ = widget;
}

QWidget* QtMessageSink::AskingWindow() const {
    QWidget* modal = QApplication::activeModalWidget();
    // The modal widget in front may itself be a message box; it fails the test and the next
    // candidate is tried.
    if (IsToolWindow(modal)) return modal;
    QWidget* active = QApplication::activeWindow();
    if (IsToolWindow(active)) return active;
    if (lastUsed_ && lastUsed_->isVisible()) return lastUsed_;
    return parent_;
}

MessageResult QtMessageSink::Show(const std::string& text, const std::string& caption,
                                  MessageIcon icon, bool yesNo) {
    if (quiet_) return yesNo ? MessageResult::No : MessageResult::Ok;
    QMessageBox box(BoxIcon(icon),
                    QString::fromStdString(caption.empty() ? kApplicationName : caption),
                    QString::fromStdString(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, AskingWindow());
    const int answer = run_(box);
    if (!yesNo) return MessageResult::Ok;
    // Closing the box without choosing counts as No.
    return answer == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

void QtMessageSink::Notify(const std::string& text, const std::string& caption, MessageIcon icon) {
    if (quiet_) return;
    auto* box = new QMessageBox(
        BoxIcon(icon), QString::fromStdString(caption.empty() ? kApplicationName : caption),
        QString::fromStdString(text), QMessageBox::Ok, AskingWindow());
    // The box deletes itself when closed; its QPointer in notices_ then turns null, which
    // WithdrawNotices skips.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Set before show(), since Qt ignores a change of modality on a visible window.
    box->setWindowModality(Qt::NonModal);
    box->show();
    notices_.append(box);
}

void QtMessageSink::WithdrawNotices() {
    for (const QPointer<QWidget>& box : notices_)
        if (box) box->close();
    notices_.clear();
}

}  // namespace cam
