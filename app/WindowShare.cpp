/*
 * Ties a share server to the device of the channel's current transport. Follow compares that
 * device with the one it last handled, drops the old server and notifier, and sets up new ones if
 * the device can be shared. From then on the socket notifier calls Serve from the event loop.
 */
#include "app/WindowShare.h"

#include <cstdio>

#include "comm/CommChannel.h"
#include "comm/ITransport.h"
#include "comm/ShareSocket.h"
#include "protocol/CameraSession.h"
#include "share/ShareServer.h"

namespace cam {

WindowShare::WindowShare(CameraSession& session, Host& host, std::function<void(uint32_t)> written)
    : session_(session), host_(host), written_(std::move(written)) {}

WindowShare::~WindowShare() {
    // The notifier goes first, as it watches the server's descriptor and its callback uses
    // server_.
    notifier_.reset();
    server_.reset();
}

std::string WindowShare::socketPath() const {
    return server_ ? server_->socketPath() : std::string();
}

void WindowShare::Follow() {
    CommChannel& channel = session_.channel();
    ITransport* transport = channel.transport(channel.GetMode());
    const std::string device = transport ? transport->DeviceName() : std::string();
    // Without a running server the same device is tried again, so a later call can succeed after a
    // failed Listen.
    if (device == device_ && server_) return;
    notifier_.reset();
    server_.reset();
    device_ = device;
    if (device.empty() || IsSocket(device)) return;
    std::string error;
    const std::string folder = ShareFolder(error);
    const std::string path = folder.empty() ? std::string() : ShareSocketPath(folder, device);
    if (path.empty()) {
        // Sharing is a convenience: the window works on without it.
        if (!error.empty()) std::fprintf(stderr, "camtool: not shared: %s\n", error.c_str());
        return;
    }
    auto server = std::make_unique<ShareServer>(session_.command(), host_);
    if (!server->Listen(path, error)) {
        std::fprintf(stderr, "camtool: not shared: %s\n", error.c_str());
        return;
    }
    server->SetWritten(written_);
    // Stored only once it listens, so socketPath() stays empty after a failure.
    server_ = std::move(server);
    notifier_ = std::make_unique<QSocketNotifier>(server_->descriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { server_->Serve(); });
}

}  // namespace cam
