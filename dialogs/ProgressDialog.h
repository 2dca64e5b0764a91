#pragma once
// The tool's one progress window. Long camera operations run on the GUI thread and show it with a
// message and a percentage. While it is shown, the top-level window of its owner is disabled; on
// close that window is activated and enabled again, also when it was disabled before.
//
// The object lives as long as the process (ProgressBar()); the window exists only between
// ShowProgress and CloseProgress. Its Cancel button, Esc and the title bar's close button ask the
// running operation to stop after the exchange in progress; the operation sees that through
// CancelRequested, and the window stays until it has stopped. The window is titled and named by
// the operation's text and takes the keyboard focus when it opens. It is a top-level window of
// its own, kept above the owner, because a child window would be disabled together with its
// owner.
//
// Thread: GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <string>

#include "comm/Host.h"
#include "protocol/ControlIds.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace cam {

class ProgressDialog : public QObject, public IProgress {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 107;
    static constexpr int kProgressId = ctrl::ProgressBar;
    static constexpr int kMessageId = ctrl::ProgressMessage;
    static constexpr int kCancelId = ctrl::ProgressCancel;
    static constexpr std::chrono::milliseconds kDefaultClosePause{1000};

    ProgressDialog() = default;
    ~ProgressDialog() override;

    // The owner that ShowProgress(message) uses.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    // How long CloseProgress shows 100 % before the window goes.
    void SetClosePause(std::chrono::milliseconds pause) { closePause_ = pause; }

    void ShowProgress(QWidget* owner, const std::string& message);
    void ShowProgress(const std::string& message) override;
    void SetProgressPos(int percent) override;
    void SetProgressText(const std::string& message) override;
    void CloseProgress() override;
    bool CancelRequested() override { return cancelRequested_; }
    // What the Cancel button does; also used when the tool closes during an operation. Holds
    // until the next ShowProgress, so an operation that shows several windows in a row stops.
    void RequestCancel();

    bool IsShown() const;
    // The bar's position; 0 after ShowProgress.
    int Position() const { return position_; }
    QString MessageText() const { return message_; }
    // The progress window while it exists, else nullptr.
    QWidget* Window() const { return window_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateForOwner(QWidget* owner);
    void BuildWindow();
    void PlaceOver(QWidget* remembered);
    void TakeFocus();
    void Pause();
    void DestroyWindow();

    QPointer<QWidget> owner_;
    QPointer<QWidget> remembered_;
    QPointer<QWidget> window_;
    QLabel* messageLabel_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelRequested_ = false;
    QString message_;
    int position_ = 0;
    bool closing_ = false;
    std::chrono::milliseconds closePause_ = kDefaultClosePause;
};

// The process-wide progress window, created on first use.
ProgressDialog& ProgressBar();

}  // namespace cam
