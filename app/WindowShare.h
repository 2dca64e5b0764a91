#pragma once
// Serves the window's camera to the user's other programs (camctl, scripts) while the window
// holds its port: a ShareServer on the socket of the port's device, watched by the event loop.
// It follows the window to another port and stops when the window closes.
//
// Thread: GUI thread only.

#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cam {

class CameraSession;
class ShareServer;
struct Host;

class WindowShare {
  public:
    // `written` runs after a client's write reached the camera, with the register's address.
    WindowShare(CameraSession& session, Host& host, std::function<void(uint32_t)> written);
    ~WindowShare();
    WindowShare(const WindowShare&) = delete;
    WindowShare& operator=(const WindowShare&) = delete;

    // Serves the port the window has open now; stops serving one it left. A port that is itself
    // another program's share, or that is no device, is not served.
    void Follow();
    // The socket served now; empty when none.
    std::string socketPath() const;

  private:
    CameraSession& session_;
    Host& host_;
    std::function<void(uint32_t)> written_;
    std::string device_;
    std::unique_ptr<ShareServer> server_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace cam
