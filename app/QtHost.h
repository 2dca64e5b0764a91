#pragma once
// The window's side of the core's host interfaces: message boxes and event pumping.
//
// Thread: GUI thread only.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "comm/Host.h"
#include "protocol/DeviceInfo.h"

namespace cam {

// Shows modal message boxes over `parent` (or the active window). An empty caption is the
// application's name.
class QtMessageSink : public IMessageSink {
  public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       bool yesNo) override;

  private:
    QPointer<QWidget> parent_;
};

// Lets pending window events run between the registers of a long operation. Painting a frame
// costs far more than a register exchange, so events run at most once per frame interval; the
// windows still repaint at screen rate.
class QtEventPump : public IEventPump {
  public:
    static constexpr int kFrameMs = 15;
    void PumpEvents() override;

  private:
    QElapsedTimer sinceLast_;
};

// The application's name, the caption of message boxes without one of their own.
inline constexpr const char* kApplicationName = kToolTitle;

}  // namespace cam
