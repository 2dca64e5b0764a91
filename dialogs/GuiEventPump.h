#pragma once
// Keeps the windows alive while the GUI thread works through a long operation or waits for the
// camera: paint, timer and window-system events run at most once per frame. What the operator
// types or clicks is held back until the operation ends (nothing can start a second exchange
// inside a waiting one), with three exceptions while the progress window is shown: the progress
// window itself (its Cancel button), message boxes opened meanwhile, and the close box of the
// main window. From the first wait on, BusyFeedback shows that the tool is at work.
//
// Thread: GUI thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "comm/Host.h"
#include "dialogs/BusyFeedback.h"

namespace cam {

class ProgressDialog;

class GuiEventPump : public QObject, public IEventPump {
  public:
    static constexpr int kFrameMs = 15;

    explicit GuiEventPump(ProgressDialog& progress) : progress_(progress) {}

    // The window whose close box stays usable while an operation runs.
    void SetMainWindow(QWidget* window) {
        mainWindow_ = window;
        busy_.SetWindow(window);
    }
    const BusyFeedback& busy() const { return busy_; }

    void PumpEvents() override;
    bool RunAbandoned() const override { return abandoned_; }
    // The tool is closing: the running operation is cancelled, waits end at once and no further
    // exchange starts.
    void Abandon();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Admits(QWidget* target, int eventType) const;

    ProgressDialog& progress_;
    BusyFeedback busy_;
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> outerModal_;
    QElapsedTimer sinceLast_;
    bool abandoned_ = false;
    int depth_ = 0;
};

}  // namespace cam
