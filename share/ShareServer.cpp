#include "share/ShareServer.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "comm/Host.h"
#include "comm/ShareSocket.h"
#include "protocol/Command.h"

namespace cam {

namespace {

// Marks every line logged while a client's request runs with that client.
class ClientLog : public ILogSink {
  public:
    ClientLog(Host& host, pid_t pid)
        : host_(host), inner_(host.log), mark_("client " + std::to_string(pid)) {
        if (inner_) host_.log = this;
    }
    ~ClientLog() override {
        if (inner_) host_.log = inner_;
    }
    ClientLog(const ClientLog&) = delete;
    ClientLog& operator=(const ClientLog&) = delete;
    void AddTerminalLine(const std::string& line) override {
        inner_->AddTerminalLine(mark_ + " " + line);
    }
    void AddMessage(const std::string& line) override { inner_->AddMessage(mark_ + ": " + line); }

  private:
    Host& host_;
    ILogSink* inner_;
    std::string mark_;
};

bool Watch(int epoll, int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    return epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) == 0;
}

// Whether a program still accepts connections on the socket at `path`.
bool Served(const sockaddr_un& address) {
    UniqueFd probe(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return probe.valid() &&
           connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace

ShareServer::ShareServer(Command& command, Host& host) : command_(command), host_(host) {}

ShareServer::~ShareServer() {
    command_.SetBetweenExchanges({});
    clients_.clear();
    if (listener_.valid()) unlink(path_.c_str());
}

bool ShareServer::Listen(const std::string& socketPath, std::string& error) {
    sockaddr_un address;
    if (!ShareAddress(socketPath, address)) {
        error = socketPath + ": the path is too long for a socket.";
        return false;
    }
    if (Served(address)) {
        error = socketPath + ": another program already serves this camera.";
        return false;
    }
    unlink(socketPath.c_str());  // left behind by a program that ended
    listener_.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    epoll_.reset(epoll_create1(EPOLL_CLOEXEC));
    // The socket is created closed to others: no moment in which another user could connect.
    const mode_t mask = umask(0177);
    const bool bound =
        listener_.valid() &&
        bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    umask(mask);
    if (!bound || listen(listener_.get(), 8) != 0 || !epoll_.valid() ||
        !Watch(epoll_.get(), listener_.get())) {
        error = socketPath + ": " + std::strerror(errno);
        listener_.reset();
        return false;
    }
    path_ = socketPath;
    command_.SetBetweenExchanges([this] { RunQueued(); });
    return true;
}

void ShareServer::Serve() {
    epoll_event events[16];
    const int n = epoll_wait(epoll_.get(), events, 16, 0);
    for (int i = 0; i < n; ++i) {
        if (events[i].data.fd == listener_.get()) {
            Accept();
            continue;
        }
        for (auto& client : clients_)
            if (client->fd.get() == events[i].data.fd) Receive(*client);
    }
    if (running_) return;  // the run of the queue goes on when the exchange in flight ends
    DropGone();
    if (!command_.Exchanging()) RunQueued();
}

// Only programs of the same user get the version line; anyone else is hung up on at once.
void ShareServer::Accept() {
    for (;;) {
        UniqueFd fd(accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd.valid()) return;
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != geteuid())
            continue;
        auto client = std::make_unique<Client>();
        client->fd = std::move(fd);
        client->pid = peer.pid;
        if (!Watch(epoll_.get(), client->fd.get())) continue;
        Send(*client, kShareVersionLine);
        clients_.push_back(std::move(client));
    }
}

void ShareServer::Receive(Client& client) {
    char chunk[512];
    for (;;) {
        const ssize_t n = recv(client.fd.get(), chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        if (n <= 0) {
            client.gone = true;  // hung up; what it queued is dropped with it
            return;
        }
        TakeBytes(client, chunk, static_cast<size_t>(n));
        if (client.gone) return;
    }
}

// Request lines end as the camera's lines do (wire/LineSplitter.h).
void ShareServer::TakeBytes(Client& client, const char* bytes, size_t count) {
    for (size_t i = 0; i < count && !client.gone; ++i) {
        switch (client.input.Feed(bytes[i])) {
            case LineSplitter::Step::More:
                break;
            case LineSplitter::Step::Line:
                TakeLine(client, client.input.TakeLine());
                break;
            case LineSplitter::Step::Overflow:
                Send(client, std::string(kShareErrorPrefix) + "line too long");
                client.gone = true;
                break;
        }
    }
}

// A line the codec does not take as a request never reaches the camera.
void ShareServer::TakeLine(Client& client, const std::string& line) {
    if (const std::optional<WireRequest> request = ParseRequest(line))
        client.requests.push_back(*request);
    else
        Send(client, std::string(kShareErrorPrefix) + "bad request: " + line);
}

void ShareServer::Send(Client& client, const std::string& line) {
    const std::string bytes = line + "\r\n";
    size_t sent = 0;
    while (!client.gone && sent < bytes.size()) {
        const ssize_t n =
            send(client.fd.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{client.fd.get(), POLLOUT, 0};
            if (poll(&p, 1, 1000) > 0) continue;
        }
        if (n <= 0)
            client.gone = true;  // it went away or stopped reading
        else
            sent += static_cast<size_t>(n);
    }
}

bool ShareServer::HasQueued() const {
    return std::any_of(clients_.begin(), clients_.end(),
                       [](const auto& c) { return !c->gone && !c->requests.empty(); });
}

// One request of each client in turn, so a long run of one client does not hold up another.
void ShareServer::RunQueued() {
    if (running_) return;
    running_ = true;
    while (HasQueued()) {
        for (size_t i = 0; i < clients_.size(); ++i) {
            Client& client = *clients_[i];
            if (client.gone || client.requests.empty()) continue;
            const WireRequest request = client.requests.front();
            client.requests.pop_front();
            RunRequest(client, request);
        }
    }
    running_ = false;
    DropGone();
}

// The request goes to the camera in the codec's own form, and the client gets the camera's lines
// for it alone; a late answer to an earlier request (another client's too) is never among them.
void ShareServer::RunRequest(Client& client, const WireRequest& request) {
    std::vector<std::string> reply;
    bool kept;
    {
        ClientLog log(host_, client.pid);
        kept = command_.Forward(request, reply).has_value();
    }
    for (const std::string& line : reply) Send(client, line);
    if (request.kind == RequestKind::Write && kept && written_) written_(request.address);
}

void ShareServer::DropGone() {
    clients_.erase(
        std::remove_if(clients_.begin(), clients_.end(), [](const auto& c) { return c->gone; }),
        clients_.end());
}

}  // namespace cam
