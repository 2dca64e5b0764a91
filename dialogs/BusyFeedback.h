#pragma once
// Shows the operator that the tool is talking to the camera: the wait cursor from the first wait
// of an exchange on, and, once the work has gone on for kTextAfter, a short text over the lower
// edge of the main window (a silent camera can keep a single exchange waiting for seconds).
//
// The waits report through Working(), inside a Pumping scope while they let events run. The work
// counts as over as soon as an event loop runs outside such a scope: the main loop once the
// operation has returned, or a message box it opened.
//
// Thread: GUI thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QLabel;
class QWidget;

namespace cam {

class BusyFeedback : public QObject {
  public:
    static constexpr std::chrono::milliseconds kTextAfter{200};
    static constexpr std::chrono::milliseconds kIdleAfter{50};

    BusyFeedback();
    ~BusyFeedback() override;
    BusyFeedback(const BusyFeedback&) = delete;
    BusyFeedback& operator=(const BusyFeedback&) = delete;

    // The window that shows the text.
    void SetWindow(QWidget* window) { window_ = window; }

    // An exchange or an operation waits: the feedback starts, or goes on.
    void Working();

    // Marks the events a wait lets run, so that its own event processing does not end the work.
    class Pumping {
      public:
        explicit Pumping(BusyFeedback& feedback) : feedback_(feedback) { ++feedback_.pumping_; }
        ~Pumping() { --feedback_.pumping_; }
        Pumping(const Pumping&) = delete;
        Pumping& operator=(const Pumping&) = delete;

      private:
        BusyFeedback& feedback_;
    };

    bool IsBusy() const { return busy_; }
    // The label while it is shown, else nullptr.
    QLabel* TextLabel() const;

  private:
    void Begin();
    void ShowText();
    void PlaceText();
    void End();
    void OnIdle();

    QPointer<QWidget> window_;
    QPointer<QLabel> label_;
    QTimer idle_;
    QElapsedTimer since_;
    int pumping_ = 0;
    bool busy_ = false;
};

}  // namespace cam
