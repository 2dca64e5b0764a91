/*
 * Stands between a Command and its surroundings for the length of a scope. It becomes the
 * command's event pump and, in its own copy of the host, the message sink that forwards to the
 * outer one. The destructor puts the earlier pump back, so waits can nest as long as they end in
 * reverse order.
 */
#include "dialogs/CameraWait.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>

#include "protocol/Command.h"

namespace cam {

CameraWait::CameraWait(Command& command, const Host& host)
    : command_(command),
      previousPump_(command.waitPump()),
      outerMessages_(host.messages),
      host_(host) {
    // Without an outer sink the copy has none either, so the forwarding methods use
    // `outerMessages_` unchecked.
    host_.messages = outerMessages_ ? this : nullptr;
    command_.SetWaitPump(this);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CameraWait::~CameraWait() {
    QApplication::restoreOverrideCursor();
    command_.SetWaitPump(previousPump_);
}

void CameraWait::PumpEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

MessageResult CameraWait::Show(const std::string& text, const std::string& caption,
                               MessageIcon icon, bool yesNo) {
    // Override cursors form a stack, and this takes off the wait's own entry while the box is
    // open. In a nested wait the outer Show takes off its entry too.
    QApplication::restoreOverrideCursor();
    const MessageResult answer = outerMessages_->Show(text, caption, icon, yesNo);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return answer;
}

void CameraWait::Notify(const std::string& text, const std::string& caption, MessageIcon icon) {
    outerMessages_->Notify(text, caption, icon);
}

void CameraWait::WithdrawNotices() {
    outerMessages_->WithdrawNotices();
}

}  // namespace cam
