#pragma once
// While it lives, the exchanges of a Command keep the windows painting as they wait for the
// camera, and the mouse shows the wait cursor. What the operator types or clicks meanwhile waits
// until it ends, so no second exchange can start inside a waiting one; message boxes shown
// through host() get the ordinary cursor.
//
// Thread: GUI thread only.

#include "comm/Host.h"

namespace cam {

class Command;

class CameraWait : public IEventPump, public IMessageSink {
  public:
    CameraWait(Command& command, const Host& host);
    ~CameraWait() override;
    CameraWait(const CameraWait&) = delete;
    CameraWait& operator=(const CameraWait&) = delete;

    // The host to use while the wait lasts.
    const Host& host() const { return host_; }

    // Paint, timer and window events; input stays queued.
    void PumpEvents() override;
    MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       bool yesNo) override;
    // Notices do not wait for the operator: they go to the outer sink as they are.
    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void WithdrawNotices() override;

  private:
    Command& command_;
    IEventPump* previousPump_;
    IMessageSink* outerMessages_;
    Host host_;
};

}  // namespace cam
