#pragma once
// The window's side of the core's host interfaces: message boxes and event pumping.
//
// Thread: GUI thread only.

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
    // A box that does not block: the window goes on, and WithdrawNotices closes it.
    void Notify(const std::string& text, MessageIcon icon) override;
    void WithdrawNotices() override;
    // Once the tool closes, nothing more is shown; questions are answered No.
    void SetQuiet(bool quiet) { quiet_ = quiet; }

  private:
    QPointer<QWidget> parent_;
    QList<QPointer<QWidget>> notices_;
    bool quiet_ = false;
};

// The application's name, the caption of message boxes without one of their own.
inline constexpr const char* kApplicationName = kToolTitle;

}  // namespace cam
