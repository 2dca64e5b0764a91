#pragma once
// The base of the three device windows ("About This Control", "Device User ID", "Device Serial
// Number"): a modal dialog with the status strip along its bottom edge, registered with the
// online status registry and the busy window list while it exists. It reads the camera once
// per opening, right after it is first shown, so the window is already painted while the reads
// wait; during every camera exchange it shows the wait cursor and keeps painting (CameraWait).
// Enter does nothing; Esc and the close box close it.
//
// Thread: GUI thread only.

#include <QDialog>
#include <functional>

#include "protocol/OnlineStatusListener.h"

class QVBoxLayout;

namespace cam {

class CameraSession;
class StatusStrip;
struct Host;

class DeviceDialog : public QDialog, public OnlineStatusListener {
    Q_OBJECT

  public:
    ~DeviceDialog() override;

    void SetStripOnline(bool online) override;
    // The camera has been read for this opening.
    bool IsLoaded() const { return loaded_; }
    // A camera exchange of this window is under way.
    bool IsBusy() const { return busy_; }

  signals:
    void Loaded();

  protected:
    DeviceDialog(QWidget* parent, int dialogId, int stripId, CameraSession& session);

    // Where the window's controls go, above the strip.
    QVBoxLayout& body() { return *body_; }
    CameraSession& session() { return session_; }

    // Reads the camera into the controls; runs once, inside WithCamera.
    virtual void ReadCamera(const Host& host) = 0;
    // Runs `exchanges` with the wait cursor and painting windows; message boxes go to `host`.
    void WithCamera(const std::function<void(const Host& host)>& exchanges);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ReadOnce();

    CameraSession& session_;
    QVBoxLayout* body_ = nullptr;
    StatusStrip* strip_ = nullptr;
    bool readScheduled_ = false;
    bool loaded_ = false;
    bool busy_ = false;
};

}  // namespace cam
