#pragma once
// "RS-232C TERMINAL": a resizable, modeless window that sends a typed line to the camera as it
// stands (plus CR LF) and keeps a time-stamped log of every line sent to or received from the
// camera, newest on top, at most 32786 lines. It collects lines while hidden too. "Close", the
// close box and Esc hide it; the log and the typed text stay. Up and Down in the edit walk the
// lines sent during this run.
//
// The terminal never reads the line itself: the camera's answer reaches the log through the
// register protocol's receiver.
//
// Thread: GUI thread only.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/OnlineStatusListener.h"
#include "protocol/SendHistory.h"

class QLineEdit;
class QListView;

namespace cam {

class CameraSession;
class LogListModel;
class StatusStrip;

class TerminalDialog : public QDialog, public OnlineStatusListener {
    Q_OBJECT

  public:
    static constexpr int kLogCapacity = 32786;
    static constexpr QSize kStartSize{560, 380};
    static constexpr QSize kMinimumSize{240, 160};

    // `save` saves the log to a file (the window's "Save"); may be empty.
    TerminalDialog(QWidget* parent, CameraSession& session, std::function<void()> save);
    ~TerminalDialog() override;

    // Puts the time stamp, two blanks and `text` on top of the log.
    void AddLine(const std::string& text);
    // Sends the edit's line plus CR LF through the channel; the text stays in the edit, selected.
    void Send();
    // The clock of the time stamps, in milliseconds since 1970-01-01 00:00 UTC.
    void SetClock(std::function<int64_t()> utcMillis) { clock_ = std::move(utcMillis); }

    LogListModel& log() { return *log_; }
    QLineEdit& edit() { return *edit_; }
    const SendHistory& history() const { return history_; }

    void SetStripOnline(bool online) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void PlaceControls();

    CameraSession& session_;
    std::function<void()> save_;
    std::function<int64_t()> clock_;
    LogListModel* log_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QListView* list_ = nullptr;
    StatusStrip* strip_ = nullptr;
    SendHistory history_;
};

}  // namespace cam
