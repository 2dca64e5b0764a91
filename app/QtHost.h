#pragma once
// The window's side of the core's host interfaces: message boxes and event pumping.
//
// Thread: GUI thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "comm/Host.h"
#include "protocol/DeviceInfo.h"

class QMessageBox;

namespace cam {

// Shows modal message boxes over the window that asked (AskingWindow). An empty caption is the
// application's name.
class QtMessageSink : public IMessageSink {
  public:
    // Runs a box and returns its answer; exec() unless a test puts something else in.
    using BoxRunner = std::function<int(QMessageBox& box)>;

    QtMessageSink();

    // The window a box falls back to when no window of the tool asked (the main dialog).
    void SetParent(QWidget* parent) { parent_ = parent; }
    MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       bool yesNo) override;
    // A box that does not block: the window goes on, and WithdrawNotices closes it.
    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void WithdrawNotices() override;
    // Once the tool closes, nothing more is shown; questions are answered No.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    void SetBoxRunner(BoxRunner run) { run_ = std::move(run); }

    // The window that asked: a modal window of the tool in front (a dialog run with exec), else
    // the active window of the tool, else the one the operator used last, else the fallback
    // parent. The progress window never counts: a box during an operation goes over the window
    // the operation was started from, which the progress window only stands in front of.
    QWidget* AskingWindow() const;

  private:
    void WindowFocused(QWindow* window);

    QObject watcher_;  // ends the focus connection with the sink
    QPointer<QWidget> parent_;
    QList<QPointer<QWidget>> notices_;
    QPointer<QWidget> lastUsed_;
    BoxRunner run_;
    bool quiet_ = false;
};

// The application's name, the caption of message boxes without one of their own.
inline constexpr const char* kApplicationName = kToolTitle;

}  // namespace cam
