// The share socket: its folder and name, and the server that runs other programs' requests as
// exchanges of their own on a simulated camera behind a real pseudo-terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "comm/ShareSocket.h"
#include "protocol/Command.h"
#include "share/ShareServer.h"
#include "support/AsNobody.h"
#include "support/ScopedEnv.h"
#include "support/SimFixture.h"
#include "support/TempFolder.h"
#include "support/ToolAddress.h"

namespace cam::test {
namespace {

constexpr uint32_t kAreaAddress = 0x01600310;

// A program of the same user on the socket, speaking through plain reads and writes.
class Client {
  public:
    explicit Client(const std::string& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { Close(); }
    bool connected() const { return connected_; }
    void Send(const std::string& bytes) {
        ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    // The next line (without CR LF), while `serve` runs the server; "<closed>" when the server
    // hung up, "<none>" when nothing came.
    template <typename F>
    std::string Line(F&& serve) {
        for (int round = 0; round < 400; ++round) {
            if (const size_t end = input_.find("\r\n"); end != std::string::npos) {
                std::string line = input_.substr(0, end);
                input_.erase(0, end + 2);
                return line;
            }
            serve();
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            char chunk[256];
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return "<closed>";
            input_.append(chunk, static_cast<size_t>(n));
        }
        return "<none>";
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
    std::string input_;
};

class ShareServerTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.Open());
        ASSERT_TRUE(server_.Listen(path_, error_)) << error_;
        server_.SetWritten([this](uint32_t address) { written_.push_back(address); });
    }
    auto Serve() {
        return [this] { server_.Serve(); };
    }
    // A connected client past the version line.
    std::unique_ptr<Client> Connect() {
        auto client = std::make_unique<Client>(path_);
        EXPECT_TRUE(client->connected());
        EXPECT_EQ(client->Line(Serve()), kShareVersionLine);
        return client;
    }

    SimFixture sim_;
    TempFolder folder_;
    std::string path_ = folder_ / "camera.sock";
    std::string error_;
    ShareServer server_{sim_.command(), const_cast<Host&>(sim_.fake.host())};
    std::vector<uint32_t> written_;
};

TEST_F(ShareServerTest, RequestsGetTheCamerasReplyLines) {
    sim_.camera().Set(kAreaAddress, 2);
    auto client = Connect();
    client->Send("rd 0x01600310\r\n");
    EXPECT_EQ(client->Line(Serve()), "0x01600310=2");
    EXPECT_EQ(client->Line(Serve()), "OK>");
    client->Send("wr 0x01600310 3\n");  // a bare LF ends a request too
    EXPECT_NE(client->Line(Serve()).find('='), std::string::npos);
    EXPECT_EQ(client->Line(Serve()), "OK>");
    EXPECT_EQ(sim_.camera().Get(kAreaAddress), 3);
    EXPECT_EQ(written_, std::vector<uint32_t>{kAreaAddress});
    // Marked with the client in the log.
    const std::string mark = "client " + std::to_string(getpid()) + " Tx: rd 0x01600310";
    EXPECT_NE(std::find(sim_.fake.terminal.begin(), sim_.fake.terminal.end(), mark),
              sim_.fake.terminal.end());
}

struct BadLine {
    const char* line;
    const char* reply;
};

class ShareServerBadLines : public ShareServerTest, public testing::WithParamInterface<BadLine> {};

// A line the server does not take is answered with an error and never reaches the camera; the
// client may go on.
TEST_P(ShareServerBadLines, AreAnsweredAndNeverSent) {
    auto client = Connect();
    const std::string wire = sim_.server->WireBytes();
    client->Send(std::string(GetParam().line) + "\r\n");
    EXPECT_EQ(client->Line(Serve()), GetParam().reply);
    EXPECT_EQ(sim_.server->WireBytes(), wire);
    client->Send("rd 0x01600310\r\n");
    EXPECT_NE(client->Line(Serve()).find('='), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lines, ShareServerBadLines,
                         testing::Values(BadLine{"hello", "ERR bad request: hello"},
                                         BadLine{"rd 0xZZ", "ERR bad request: rd 0xZZ"},
                                         BadLine{"rd 0x1 5", "ERR bad request: rd 0x1 5"},
                                         BadLine{"wr 0x01600310", "ERR bad request: wr 0x01600310"},
                                         BadLine{"wr 0x1 99999999999",
                                                 "ERR bad request: wr 0x1 99999999999"}));

// Request lines end as the camera's lines do: CR alone and LF CR end one too.
TEST_F(ShareServerTest, EveryLineEndOfTheWireEndsARequest) {
    auto client = Connect();
    client->Send("rd 0x01600310\rwr 0x01600310 1\n\rrd 0x01600310\r\n");
    EXPECT_EQ(client->Line(Serve()), "0x01600310=0");
    EXPECT_EQ(client->Line(Serve()), "OK>");
    EXPECT_EQ(client->Line(Serve()), "0x01600310=1");
    EXPECT_EQ(client->Line(Serve()), "OK>");
    EXPECT_EQ(client->Line(Serve()), "0x01600310=1");
    EXPECT_EQ(client->Line(Serve()), "OK>");
}

TEST_F(ShareServerTest, OversizedLineIsRefusedAndTheClientHungUpOn) {
    auto client = Connect();
    const std::string wire = sim_.server->WireBytes();
    client->Send("rd 0x" + std::string(kShareMaxRequest, '0'));  // no line end yet
    EXPECT_EQ(client->Line(Serve()), "ERR line too long");
    EXPECT_EQ(client->Line(Serve()), "<closed>");
    EXPECT_EQ(sim_.server->WireBytes(), wire);
    EXPECT_EQ(server_.clientCount(), 0u);
}

// A client that goes away before its line is whole, or before its reply, leaves the server and
// the line as they were: the next client is answered.
TEST_F(ShareServerTest, ClientThatGoesAwayMidRequestLeavesTheLineWhole) {
    auto half = Connect();
    half->Send("rd 0x0160");
    half->Close();
    auto early = Connect();
    early->Send("rd 0x01600310\r\n");
    early->Close();
    for (int i = 0; i < 5; ++i) server_.Serve();
    EXPECT_EQ(server_.clientCount(), 0u);
    auto next = Connect();
    next->Send("rd 0x01600310\r\n");
    EXPECT_NE(next->Line(Serve()).find("0x01600310="), std::string::npos);
    EXPECT_EQ(next->Line(Serve()), "OK>");
}

// Requests that arrive while this program's exchange is in flight go out right after it,
// between this program's own exchanges; no bytes of two requests mix on the wire.
TEST_F(ShareServerTest, QueuedRequestsGoOutBetweenOwnExchanges) {
    auto client = Connect();
    for (int i = 0; i < 5; ++i) client->Send("rd 0x01600310\r\n");
    const std::string before = sim_.server->WireBytes();
    // The requests are taken while an exchange waits, as the window's event loop takes them.
    struct ServeWhileWaiting : IEventPump {
        ShareServer* server;
        void PumpEvents() override { server->Serve(); }
    } pump;
    pump.server = &server_;
    sim_.server->SetBaud(9600);  // slow enough for the requests to arrive during the wait
    sim_.command().SetWaitPump(&pump);
    int32_t value = 0;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sim_.command().ReadRegister(0x00000184, value));
    sim_.command().SetWaitPump(nullptr);
    int replies = 0;
    for (std::string line; replies < 5 && (line = client->Line([] {})) != "<none>";)
        replies += line == "OK>";
    EXPECT_EQ(replies, 5);
    const std::string wire = sim_.server->WireBytes().substr(before.size());
    EXPECT_EQ(wire.find("rd 0x00000184\r\n"), 0u) << "the first own exchange was in flight";
    // Every request arrived whole: the wire is a sequence of complete lines.
    size_t lines = 0;
    for (size_t at = 0; at < wire.size(); ++lines) {
        const size_t end = wire.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << wire;
        const std::string line = wire.substr(at, end - at);
        EXPECT_TRUE(line == "rd 0x01600310" || line == "rd 0x00000184") << line;
        at = end + 2;
    }
    EXPECT_EQ(lines, 8u);
}

TEST_F(ShareServerTest, SecondServerOnTheSameSocketIsRefused) {
    ShareServer second(sim_.command(), const_cast<Host&>(sim_.fake.host()));
    std::string error;
    EXPECT_FALSE(second.Listen(path_, error));
    EXPECT_EQ(error, path_ + ": another program already serves this camera.");
}

// Only programs of the same user: the socket is closed to others, and a program of another user
// that reaches it all the same is hung up on without a word.
TEST_F(ShareServerTest, OtherUsersAreRefused) {
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root to run a child as another user";
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    chmod(folder_.path().c_str(), 0755);
    const auto tryAsNobody = [this] {
        Client client(path_);
        if (!client.connected()) return 1;
        return client.Line([] {}) == "<closed>" ? 2 : 3;
    };
    EXPECT_EQ(RunAsNobody(tryAsNobody), 1) << "the socket's mode keeps others out";
    chmod(path_.c_str(), 0666);
    // The child waits for its line while this process serves.
    pid_t child = fork();
    if (child == 0) _exit(RunAsNobody(tryAsNobody));
    int status = 0;
    for (int i = 0; i < 500 && waitpid(child, &status, WNOHANG) == 0; ++i) {
        server_.Serve();
        usleep(10000);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(server_.clientCount(), 0u);
}

// --- The folder and the socket's name -------------------------------------------------------

struct FolderCase {
    const char* name;
    void (*prepare)(const std::string& folder);
    const char* error;  // the end of the error; "" when the folder is taken
};

class ShareFolderCases : public testing::TestWithParam<FolderCase> {};

TEST_P(ShareFolderCases, OnlyAPrivateFolderOfTheUserIsTaken) {
    TempFolder runtime;
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().c_str());
    const std::string folder = runtime / "camtool";
    GetParam().prepare(folder);
    std::string error;
    const std::string taken = ShareFolder(error);
    if (*GetParam().error == '\0') {
        EXPECT_EQ(taken, folder);
        struct stat st {};
        ASSERT_EQ(lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        return;
    }
    EXPECT_EQ(taken, "");
    EXPECT_EQ(error, folder + GetParam().error);
    EXPECT_EQ(ExistingShareFolder(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ShareFolderCases,
    testing::Values(FolderCase{"missing", [](const std::string&) {}, ""},
                    FolderCase{"private", [](const std::string& f) { mkdir(f.c_str(), 0700); }, ""},
                    FolderCase{"open", [](const std::string& f) { mkdir(f.c_str(), 0755); },
                               " is open to other users (mode must be 0700)."},
                    FolderCase{"file", [](const std::string& f) { close(creat(f.c_str(), 0600)); },
                               " is not a folder."},
                    FolderCase{"link",
                               [](const std::string& f) {
                                   mkdir((f + "-real").c_str(), 0700);
                                   EXPECT_EQ(symlink((f + "-real").c_str(), f.c_str()), 0);
                               },
                               " is not a folder."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShareFolder, FolderOfAnotherUserIsRefused) {
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root to give a folder to another user";
    TempFolder runtime;
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().c_str());
    const std::string folder = runtime / "camtool";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    std::string error;
    EXPECT_EQ(ShareFolder(error), "");
    EXPECT_EQ(error, folder + " belongs to another user.");
}

// A port and a link to it (as /dev/serial/by-id names an adapter) meet at one socket.
TEST(ShareSocketPath, NamesTheDeviceNotThePath) {
    SimFixture sim;
    TempFolder links;
    links.Link(sim.server->SlavePath(), "usb-Adapter-if00");
    const std::string direct = ShareSocketPath("/run/x", sim.server->SlavePath());
    EXPECT_EQ(ShareSocketPath("/run/x", links / "usb-Adapter-if00"), direct);
    EXPECT_EQ(direct.rfind("/run/x/tty-", 0), 0u) << direct;
    EXPECT_EQ(ShareSocketPath("/run/x", links / "missing"), "");
    const std::string net = ShareSocketPath("/run/x", "rfc2217://line-pc:4001");
    EXPECT_EQ(net, ShareSocketPath("/run/x", "rfc2217://line-pc:4001"));
    EXPECT_NE(net, ShareSocketPath("/run/x", "rfc2217://line-pc:4002"));
}

}  // namespace
}  // namespace cam::test
