// The wire's tables (support/WireCases.h) through the share server: it takes exactly the
// requests the codec takes, sends them to the camera in the codec's own form, and a program that
// reads a register through it gets what it would get on the line itself. Late answers stay with
// the request they answer, whoever asked.

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "comm/Clock.h"
#include "comm/CommChannel.h"
#include "comm/SerialPort.h"
#include "comm/ShareSocket.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"
#include "share/ShareServer.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"
#include "support/TempFolder.h"
#include "support/WireCases.h"

namespace cam::test {
namespace {

// One end of the line: a channel and its Command over `transport`.
struct LineEnd {
    explicit LineEnd(ITransport& transport)
        : channel(fake.host(), {&transport, nullptr, nullptr, nullptr}) {}
    FakeHost fake;
    CommChannel channel;
    CommandTable table;
    OnlineStatusRegistry status;
    Command command{channel, table, status, fake.host()};
};

// A camera answering from a script, served on a share socket by a thread of its own, and a
// program of the user that reaches it through the socket.
class ShareWire : public testing::Test {
  protected:
    void SetUp() override {
        camera_.channel.Open(Transport::ComPort, 9600, 0);
        std::string error;
        ASSERT_TRUE(server_.Listen(path_, error)) << error;
        serving_ = std::thread([this] {
            while (!stop_) {
                pollfd p{server_.descriptor(), POLLIN, 0};
                if (poll(&p, 1, 10) <= 0) continue;
                std::lock_guard lock(mutex_);
                server_.Serve();
            }
        });
        ASSERT_TRUE(client_.channel.Open(Transport::ComPort, 9600, 0));
    }
    void TearDown() override {
        client_.channel.Close();
        stop_ = true;
        serving_.join();
    }
    // Set while the server does not serve.
    void Script(ScriptedTransport::Script script) {
        std::lock_guard lock(mutex_);
        line_.SetScript(std::move(script));
    }
    std::vector<std::string> Sent() {
        std::lock_guard lock(mutex_);
        return line_.written;
    }

    TempFolder folder_;
    std::string path_ = folder_ / "camera.sock";
    ScriptedTransport line_;
    LineEnd camera_{line_};
    ShareServer server_{camera_.command, const_cast<Host&>(camera_.fake.host())};
    std::mutex mutex_;  // the scripted line is the server thread's while it serves
    std::atomic<bool> stop_{false};
    std::thread serving_;
    SerialPort port_{[this](int) { return path_; }};
    LineEnd client_{port_};
};

class ShareReplyValues : public ShareWire, public testing::WithParamInterface<ReplyValueCase> {};

TEST_P(ShareReplyValues, ReachTheProgramAsOnTheLine) {
    const std::string answer = std::string("0x01001010=") + GetParam().text;
    Script([answer](const std::string&) { return answer + "\r\nOK>\r\n"; });
    const ExchangeResult result = client_.command.Read(0x01001010, 2000);
    ASSERT_EQ(result.has_value(), GetParam().bits.has_value())
        << GetParam().what << ": "
        << (result ? std::string() : DescribeExchangeError(result.error(), ""));
    if (result) {
        EXPECT_EQ(*result, *GetParam().bits) << GetParam().what;
    } else {
        EXPECT_EQ(result.error().fault, ExchangeFault::BadReply) << GetParam().what;
        EXPECT_EQ(result.error().reply.front(), answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, ShareReplyValues, testing::ValuesIn(ReplyValueCases()));

class ShareRequests : public ShareWire, public testing::WithParamInterface<RequestCase> {};

// A request goes to the camera in the codec's own form; any other line never reaches it.
TEST_P(ShareRequests, ServerTakesWhatTheCodecTakes) {
    Script([](const std::string& request) {
        const std::optional<WireRequest> r = ParseRequest(request.substr(0, request.find('\r')));
        return r ? FormatAnswer(r->address, static_cast<int32_t>(r->value)) + "\r\nOK>\r\n"
                 : std::string("Error\r\nOK>\r\n");
    });
    port_.Write(GetParam().line, static_cast<int>(std::strlen(GetParam().line)));
    port_.Write("\r\n", 2);
    const uint32_t start = TickCount();
    std::string received;
    char c;
    while (received.find("\r\n") == std::string::npos && ElapsedSince(start) < 2000)
        if (port_.Read(&c, 1, 100) == 1) received += c;
    const std::string first = received.substr(0, received.find("\r\n"));
    if (GetParam().request) {
        EXPECT_EQ(first, FormatAnswer(GetParam().request->address,
                                      static_cast<int32_t>(GetParam().request->value)))
            << GetParam().what;
        EXPECT_EQ(Sent(), std::vector<std::string>{FormatRequest(*GetParam().request)});
    } else {
        EXPECT_EQ(first, std::string(kShareErrorPrefix) + "bad request: " + GetParam().line)
            << GetParam().what;
        EXPECT_TRUE(Sent().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, ShareRequests, testing::ValuesIn(RequestCases()));

}  // namespace
}  // namespace cam::test
