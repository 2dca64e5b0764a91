#pragma once
// Serves the camera on this program's line to the user's other programs (camctl, scripts) on a
// Unix domain socket (see comm/ShareSocket.h for the folder, the name and the protocol). Only
// programs of the same user are taken (SO_PEERCRED). Each request runs as one exchange of its
// own between this program's exchanges, so the bytes of two programs never mix on the wire.
//
// The server never blocks: its owner watches descriptor() for reading and calls Serve(), and
// the Command runs queued requests before each exchange of its own. Every line a client's
// request sends and receives goes to the host's log marked with the client.
//
// Thread: the thread that runs the Command's exchanges.

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/ShareSocket.h"
#include "comm/UniqueFd.h"
#include "wire/LineSplitter.h"
#include "wire/WireCodec.h"

namespace cam {

class Command;
struct Host;

class ShareServer {
  public:
    // `host`'s log is marked with the client while its request runs.
    ShareServer(Command& command, Host& host);
    // Hangs up on every client and removes the socket.
    ~ShareServer();
    ShareServer(const ShareServer&) = delete;
    ShareServer& operator=(const ShareServer&) = delete;

    // Listens on `socketPath` (mode 0600). A socket left behind by a program that ended is
    // replaced; one that another program still serves is not (false, `error` says so).
    bool Listen(const std::string& socketPath, std::string& error);
    const std::string& socketPath() const { return path_; }
    // Readable when a client connects, sends or hangs up.
    int descriptor() const { return epoll_.get(); }

    // Takes new clients and what they sent, answers bad lines, and runs the queued requests
    // unless an exchange is in flight (then the Command runs them before its next one).
    void Serve();
    // Runs every queued request, one client after the other, each as one exchange.
    void RunQueued();

    // Called after a client's write reached the camera, with the register's address.
    void SetWritten(std::function<void(uint32_t address)> written) {
        written_ = std::move(written);
    }
    size_t clientCount() const { return clients_.size(); }

  private:
    // A request line longer than this is refused and its client hung up on.
    static constexpr size_t kMaxLine = kShareMaxRequest + 1;

    struct Client {
        UniqueFd fd;
        pid_t pid = 0;
        LineSplitter input{kMaxLine};
        std::deque<WireRequest> requests;
        bool gone = false;
    };

    void Accept();
    void Receive(Client& client);
    void TakeBytes(Client& client, const char* bytes, size_t count);
    void TakeLine(Client& client, const std::string& line);
    void Send(Client& client, const std::string& line);
    void RunRequest(Client& client, const WireRequest& request);
    void DropGone();
    bool HasQueued() const;

    Command& command_;
    Host& host_;
    UniqueFd listener_;
    UniqueFd epoll_;
    std::string path_;
    std::vector<std::unique_ptr<Client>> clients_;
    std::function<void(uint32_t)> written_;
    bool running_ = false;  // RunQueued is on its way: clients stay where they are
};

}  // namespace cam
