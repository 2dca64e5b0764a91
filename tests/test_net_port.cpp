// The network port without ser2net: the port names, the telnet layer on its own, and the port
// against a fake telnet server on the loopback that checks the escaping and answers the
// COM-PORT-OPTION as a server does.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "comm/NetAddress.h"
#include "comm/NetPort.h"
#include "comm/SerialPort.h"
#include "comm/TelnetCodec.h"

namespace cam::test {
namespace {

using namespace telnet;
using namespace std::chrono_literals;

// Checks the network port in three layers: splitting and resolving addresses, the telnet codec fed
// with literal byte strings, and NetPort connected over the loopback to a small server in this
// process. In the last layer Serve starts a thread that accepts one connection, answers the line
// requests, waits for the expected data, sends its reply and closes, while the test thread opens,
// writes and reads the port. The strings the server records are shared by both threads without a
// lock, so a test calls Join before it reads them.
constexpr int kNop = 241;

// Takes ints so that values above 0x7F can be listed without a narrowing error. Appending byte by
// byte keeps zeros, which a string built from a C literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// For a case with ok false only url and ok are used; the other fields are fillers, because the
// test returns before it compares them.
struct UrlCase {
    const char* url;
    bool ok;
    bool telnet;
    const char* host;
    const char* port;
};

class NetAddressParse : public ::testing::TestWithParam<UrlCase> {};

TEST_P(NetAddressParse, SplitsOrRefuses) {
    const UrlCase& c = GetParam();
    NetAddress a;
    std::string error;
    ASSERT_EQ(ParseNetAddress(c.url, a, error), c.ok) << c.url << ": " << error;
    if (!c.ok) {
        // A refusal has to say why: the caller gets nothing else to show.
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(a.telnet, c.telnet);
    EXPECT_EQ(a.host, c.host);
    EXPECT_EQ(a.port, c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetAddressParse,
    ::testing::Values(UrlCase{"rfc2217://camera-pc:4001", true, true, "camera-pc", "4001"},
                      UrlCase{"socket://10.0.0.7:3000", true, false, "10.0.0.7", "3000"},
                      UrlCase{"rfc2217://[::1]:4001", true, true, "::1", "4001"},  // IPv6
                      UrlCase{"rfc2217://::1:4001", false, false, "", ""},  // IPv6 without brackets
                      UrlCase{"rfc2217://[::1]4001", false, false, "",
                              ""},                                       // no colon after bracket
                      UrlCase{"socket://host", false, false, "", ""},    // no port
                      UrlCase{"socket://:4001", false, false, "", ""},   // no host
                      UrlCase{"socket://host:0", false, false, "", ""},  // port out of range
                      UrlCase{"socket://host:65536", false, false, "", ""},    // port out of range
                      UrlCase{"socket://host:40a", false, false, "", ""},      // port not a number
                      UrlCase{"socket://host:4001 -x", false, false, "", ""},  // trailing words
                      UrlCase{"telnet://host:23", false, false, "", ""}));     // unknown scheme

TEST(NetAddress, OnlyTheTwoSchemesAreNetworkPorts) {
    EXPECT_TRUE(IsNetworkPortName("rfc2217://a:1"));
    EXPECT_TRUE(IsNetworkPortName("socket://a:1"));
    EXPECT_FALSE(IsNetworkPortName("/dev/ttyUSB0"));
    EXPECT_FALSE(IsNetworkPortName("COM1"));
}

TEST(NetAddress, ResolvesNumericAddressesOfBothFamilies) {
    std::string error;
    NetAddress v4{false, "127.0.0.1", "4001"};
    auto found = ResolveNetAddress(v4, 3000, error);
    ASSERT_FALSE(found.empty()) << error;
    EXPECT_EQ(found[0].family, AF_INET);
    // The top-level domain .invalid is reserved and never resolves, so this fails on any network.
    // The error has to name the host.
    NetAddress unknown{false, "no-such-host.invalid", "4001"};
    EXPECT_TRUE(ResolveNetAddress(unknown, 3000, error).empty());
    EXPECT_NE(error.find("no-such-host.invalid"), std::string::npos) << error;
}

TEST(TelnetCodec, EscapesEveryIacOfOutgoingData) {
    // Five bytes become eight, since each of the three 0xFF is doubled on its own. The
    // neighbouring pair must become four: left as two, it would reach the receiver as a single
    // 0xFF.
    const std::string data = Bytes({'a', 0xFF, 0xFF, 'b', 0xFF});
    EXPECT_EQ(TelnetCodec::Escape(data.data(), 5),
              Bytes({'a', 0xFF, 0xFF, 0xFF, 0xFF, 'b', 0xFF, 0xFF}));
}

TEST(TelnetCodec, LineSettingsAreTheFourComPortRequests) {
    // The speed goes out as four bytes, highest first: 115200 is 0x0001C200, hence 0, 1, 0xC2, 0.
    // The fake server below relies on the speed being the last of the four requests.
    EXPECT_EQ(TelnetCodec::LineSettings(115200),
              Bytes({kIac, kSb, 44, 2, 8, kIac, kSe,                    // 8 data bits
                     kIac, kSb, 44, 3, 1, kIac, kSe,                    // no parity
                     kIac, kSb, 44, 4, 1, kIac, kSe,                    // 1 stop bit
                     kIac, kSb, 44, 1, 0, 1,    0xC2, 0, kIac, kSe}));  // 115200
    // A speed with a 0xFF byte is escaped inside the subnegotiation too.
    EXPECT_NE(TelnetCodec::LineSettings(0x1FF).find(Bytes({1, 0, 0, 1, 0xFF, 0xFF, kIac, kSe})),
              std::string::npos);
}

TEST(TelnetCodec, DataSurvivesCommandsAndEscapesSplitAnywhere) {
    // The NOP command has no option byte, so the 0xFE after it is data although the same value is
    // a telnet verb after an IAC. A codec that took three bytes for every command would lose it.
    const std::string stream =
        Bytes({'x', kIac, kIac, 'y',  kIac, kWill, kEcho, kIac, kSb,  44,   101, 0,
               1,   0xC2, 0,    kIac, kSe,  'z',   kIac,  kNop, 0xFE, kIac, kIac});
    // Both ends are included: at 0 the first call gets no bytes, at stream.size() the second gets
    // none. Each cut needs a new codec, because the confirmed speed and the options already
    // answered stay in it.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        TelnetCodec codec;
        codec.Start();
        std::string data, reply;
        codec.Take(stream.data(), static_cast<int>(cut), data, reply);
        codec.Take(stream.data() + cut, static_cast<int>(stream.size() - cut), data, reply);
        EXPECT_EQ(data, Bytes({'x', 0xFF, 'y', 'z', 0xFE, 0xFF})) << "cut at " << cut;
        EXPECT_EQ(codec.ConfirmedBaudRate(), 115200u) << "cut at " << cut;
        EXPECT_EQ(reply, Bytes({kIac, kDo, kEcho})) << "cut at " << cut;
    }
}

// A server that never ends a subnegotiation cannot make the client hold its bytes without bound;
// the overlong one is dropped at its end and the stream goes on.
TEST(TelnetCodec, OverlongSubnegotiationIsHeldOnlyInPartAndDropped) {
    TelnetCodec codec;
    codec.Start();
    std::string data, reply;
    // A complete answer for 115200 except for its IAC SE. If the codec evaluated the part it had
    // kept once the end came, it would wrongly confirm that speed.
    const std::string start = Bytes({kIac, kSb, 44, 101, 0, 1, 0xC2, 0});
    codec.Take(start.data(), static_cast<int>(start.size()), data, reply);
    const std::string filler(64 * 1024, 'x');
    // Sixteen blocks of 64 KiB put 1 MiB into the open subnegotiation, in separate calls, so the
    // limit has to hold across calls and not just within one.
    for (int i = 0; i < 16; ++i)
        codec.Take(filler.data(), static_cast<int>(filler.size()), data, reply);
    EXPECT_LE(codec.HeldBytes(), TelnetCodec::kMaxSubnegotiation);
    const std::string rest = Bytes({kIac, kSe, 'o', 'k'});
    codec.Take(rest.data(), static_cast<int>(rest.size()), data, reply);
    EXPECT_EQ(data, "ok");
    EXPECT_EQ(codec.ConfirmedBaudRate(), 0u) << "an overlong answer is no answer";
    // The same codec must still take a well-formed answer, so dropping the overlong one may not
    // leave it in a state that ignores what follows.
    const std::string confirm = Bytes({kIac, kSb, 44, 101, 0, 1, 0xC2, 0, kIac, kSe});
    codec.Take(confirm.data(), static_cast<int>(confirm.size()), data, reply);
    EXPECT_EQ(codec.ConfirmedBaudRate(), 115200u);
}

TEST(TelnetCodec, AnswersEachOptionOnceAndRefusesUnknownOnes) {
    TelnetCodec codec;
    codec.Start();
    std::string data, reply;
    const std::string requests =
        Bytes({kIac, kDo, kComPortOption,               // already offered: no answer
               kIac, kWill, kBinary,                    // already asked for: no answer
               kIac, kWill, kEcho, kIac, kWill, kEcho,  // answered once
               kIac, kDo, 24 /* terminal type */, kIac, kWill, 34 /* linemode */});
    codec.Take(requests.data(), static_cast<int>(requests.size()), data, reply);
    // DO is answered with WILL or WONT, WILL with DO or DONT. So unknown option 24, requested with
    // DO, gets WONT, and unknown option 34, offered with WILL, gets DONT.
    EXPECT_EQ(reply, Bytes({kIac, kDo, kEcho, kIac, kWont, 24, kIac, kDont, 34}));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(codec.ComPortRefused());
    // Take appends to its output strings, so the earlier answers have to go before the next
    // comparison.
    reply.clear();
    const std::string refusal = Bytes({kIac, kDont, kComPortOption});
    codec.Take(refusal.data(), 3, data, reply);
    EXPECT_TRUE(codec.ComPortRefused());
    EXPECT_EQ(reply, Bytes({kIac, kWont, kComPortOption}));
}

// A telnet server on 127.0.0.1 serving one connection on its own thread. It answers every
// COM-PORT-OPTION request with the code plus 100 and the value (unless told to refuse the
// option), records the data bytes it received, and sends `reply` once it received `expect`.
class FakeTelnetServer {
  public:
    // Port 0 lets the kernel choose a free port, which getsockname then reads back, so tests
    // running side by side don't collide. The socket listens before Serve is called, so a client
    // may connect before the thread reaches accept.
    FakeTelnetServer() {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(listen_, 4);
        socklen_t length = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
    }
    // The thread uses listen_ in accept, so it has to end before the socket is closed. That accept
    // has no time limit: a test that calls Serve must also connect, or Join waits for good.
    ~FakeTelnetServer() {
        Join();
        if (listen_ >= 0) close(listen_);
    }

    std::string Url() const { return "rfc2217://127.0.0.1:" + std::to_string(port_); }
    // The lambda copies the strings, so the references Run gets stay valid after Serve returns.
    // Call it once per server: assigning to a thread that is still joinable ends the program.
    void Serve(std::string expect, std::string reply, bool refuseComPort = false) {
        thread_ = std::thread([=, this] { Run(expect, reply, refuseComPort); });
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    // Later connects to the port are refused from here on. Call it after Join or without Serve,
    // since the thread reads listen_ too; the -1 keeps the destructor from closing the descriptor
    // twice.
    void StopListening() {
        close(listen_);
        listen_ = -1;
    }
    // Bytes of data (after unescaping) and of COM-PORT-OPTION requests the server received.
    std::string data;
    // Request bodies back to back, without IAC SB and IAC SE, so a test finds one by its bytes:
    // option 44, the request code, then the value.
    std::string comPortRequests;
    std::string rawData;  // the data bytes as they came over the wire

  private:
    void Run(const std::string& expect, const std::string& reply, bool refuseComPort) {
        const int fd = accept(listen_, nullptr, nullptr);
        if (fd < 0) return;
        TelnetCodec decoder;  // the client's data, as a server sees it
        std::string wire;
        bool replied = false;
        // Bounded twice, by 200 rounds and by two seconds without data, so a client that stalls
        // ends the thread instead of blocking Join.
        for (int rounds = 0; rounds < 200 && !replied; ++rounds) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            char chunk[512];
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            wire.append(chunk, static_cast<size_t>(n));
            AnswerComPort(fd, wire, refuseComPort);
            // With an empty `expect` the data test below is true from the start. Waiting for the
            // speed request, the last of the four, keeps the server from closing in the middle of
            // the negotiation.
            const bool lineSet =
                comPortRequests.find(Bytes({44, kSetBaudRate})) != std::string::npos;
            if (lineSet && data.size() >= expect.size() &&
                data.compare(0, expect.size(), expect) == 0) {
                // The reply goes out as it is, so a test has to double its 0xFF bytes itself.
                // MSG_NOSIGNAL turns a client that has already gone into an error return instead
                // of a SIGPIPE.
                send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
                replied = true;
            }
        }
        close(fd);  // the server goes away: the client sees a hang-up
    }
    // Takes complete COM-PORT-OPTION requests and data out of `wire`; answers the requests.
    void AnswerComPort(int fd, std::string& wire, bool refuse) {
        // `i` counts the bytes dealt with. Each break below leaves an incomplete command at the
        // front of `wire`, where the next chunk is appended to it; only the bytes before `i` are
        // erased.
        size_t i = 0;
        while (i < wire.size()) {
            const uint8_t b = static_cast<uint8_t>(wire[i]);
            if (b != kIac) {
                data += wire[i];
                rawData += wire[i++];
                continue;
            }
            if (i + 1 >= wire.size()) break;
            const uint8_t verb = static_cast<uint8_t>(wire[i + 1]);
            if (verb == kIac) {
                data += wire[i];
                rawData += wire.substr(i, 2);
                i += 2;
            } else if (verb == kSb) {
                const size_t end = wire.find(Bytes({kIac, kSe}), i);
                if (end == std::string::npos) break;
                std::string sub = wire.substr(i + 2, end - i - 2);
                comPortRequests += sub;
                // The request is recorded before this change. Adding the offset to the code alone
                // turns 44, 1, 0, 7, 8, 0 into 44, 101, 0, 7, 8, 0, which confirms the very value
                // that was asked for.
                sub[1] = static_cast<char>(sub[1] + kServerOffset);
                const std::string answer = Bytes({kIac, kSb}) + sub + Bytes({kIac, kSe});
                if (!refuse) send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                i = end + 2;
            } else {
                if (i + 2 >= wire.size()) break;
                const uint8_t option = static_cast<uint8_t>(wire[i + 2]);
                if (refuse && verb == kWill && option == kComPortOption) {
                    const std::string no = Bytes({kIac, kDont, kComPortOption});
                    send(fd, no.data(), no.size(), MSG_NOSIGNAL);
                }
                i += 3;
            }
        }
        wire.erase(0, i);
    }

    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Stops at `want` bytes or at the first read that brings nothing. It can return more than `want`,
// so a surplus byte shows up as a mismatch in the caller's comparison.
std::string ReadAll(NetPort& port, size_t want) {
    std::string got;
    char buffer[64];
    while (got.size() < want) {
        const int n = port.Read(buffer, sizeof buffer, 2000);
        if (n == 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

TEST(NetPortTelnet, SetsTheLineAndCarries0xFFBothWays) {
    FakeTelnetServer server;
    // Seven bytes on the wire carry four of data: the doubled IAC becomes one 0xFF and the NOP in
    // the middle disappears.
    server.Serve(Bytes({'w', 'r', 0xFF, '\n'}), Bytes({'v', kIac, kIac, '=', kIac, kNop, '\n'}));
    NetPort port;
    ASSERT_TRUE(port.Open(server.Url(), 460800)) << port.Error();
    EXPECT_EQ(port.ConfirmedBaudRate(), 460800u);
    const std::string request = Bytes({'w', 'r', 0xFF, '\n'});
    ASSERT_TRUE(port.Write(request.data(), 4));
    EXPECT_EQ(ReadAll(port, 4), Bytes({'v', 0xFF, '=', '\n'}));
    server.Join();
    EXPECT_EQ(server.rawData, Bytes({'w', 'r', 0xFF, 0xFF, '\n'})) << "0xFF goes out doubled";
    EXPECT_NE(server.comPortRequests.find(Bytes({44, 2, 8})), std::string::npos);
    EXPECT_NE(server.comPortRequests.find(Bytes({44, 3, kParityNone})), std::string::npos);
    EXPECT_NE(server.comPortRequests.find(Bytes({44, 4, kStopOne})), std::string::npos);
    // 460800 is 0x00070800, sent as 0, 7, 8, 0.
    EXPECT_NE(server.comPortRequests.find(Bytes({44, 1, 0, 7, 0x08, 0})), std::string::npos);
}

TEST(NetPortTelnet, ServerClosingIsAHangUpAndTheProbeSeesItBack) {
    FakeTelnetServer server;
    server.Serve("", "");  // closes after the negotiation
    NetPort port;
    ASSERT_TRUE(port.Open(server.Url(), 9600)) << port.Error();
    char c;
    const auto start = std::chrono::steady_clock::now();
    while (!port.HungUp() && std::chrono::steady_clock::now() - start < 3s) port.Read(&c, 1, 500);
    ASSERT_TRUE(port.HungUp());
    EXPECT_EQ(port.Read(&c, 1, 5000), 0);
    EXPECT_FALSE(port.Write("x", 1));
    server.Join();
    bool back = false;  // still listening: a connect succeeds
    // The first probe need not succeed, so it is repeated for about two seconds. Nobody accepts
    // any more, but the kernel completes a connect for a socket that still listens.
    for (int i = 0; i < 100 && !back; ++i) {
        back = port.DeviceBack();
        if (!back) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(back);
    server.StopListening();
    port.Close();
}

TEST(NetPortTelnet, ProbeStaysQuietWhileNothingListens) {
    FakeTelnetServer server;
    server.Serve("", "");
    NetPort port;
    ASSERT_TRUE(port.Open(server.Url(), 9600)) << port.Error();
    // The listener is closed before the first probe, so no probe can find an open port and every
    // yes would be wrong.
    server.Join();
    server.StopListening();
    char c;
    for (int i = 0; i < 10 && !port.HungUp(); ++i) port.Read(&c, 1, 500);
    ASSERT_TRUE(port.HungUp());
    // Asked repeatedly with pauses, so a wrong yes that only turns up in a later call is caught
    // too.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(port.DeviceBack());
        std::this_thread::sleep_for(10ms);
    }
}

TEST(NetPortTelnet, ServerWithoutComPortOptionIsRefusedWithAHint) {
    FakeTelnetServer server;
    // The client doesn't send "never", so the server stays until the client closes. The failed
    // open therefore comes from the refused option and not from a hang-up.
    server.Serve("never", "", /*refuseComPort=*/true);
    NetPort port;
    EXPECT_FALSE(port.Open(server.Url(), 9600));
    EXPECT_NE(port.Error().find("no RFC 2217"), std::string::npos) << port.Error();
    EXPECT_NE(port.Error().find("socket://"), std::string::npos) << port.Error();
    EXPECT_FALSE(port.IsOpen());
}

TEST(NetPortOpen, RefusedConnectionNamesTheUrlThroughTheComPort) {
    FakeTelnetServer server;
    const std::string url = server.Url();
    server.StopListening();  // nothing listens on that port now
    // The function gives the device name for a COM port index. This one returns the URL for every
    // index, so opening index 0 takes the network path through SerialPort.
    SerialPort com([&](int) { return url; });
    EXPECT_FALSE(com.OpenPort(0, 9600));
    EXPECT_EQ(com.OpenFailure().Text(), "cannot open " + url + ": Connection refused");
    EXPECT_FALSE(com.IsOpen());
}

// A server whose queue of connections is full never completes a connect: the open gives up
// after the connect time-out and names the whole of it.
TEST(NetPortOpen, ConnectTimeOutNamesTheTimeItWaited) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // On Linux a backlog of 0 still holds one connection, which is why a single filler is enough.
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // One connection fills the queue; the kernel drops the handshake of the next.
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    NetPort port;
    EXPECT_FALSE(port.Open("socket://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), 9600));
    // The seconds are worked out from the constant, so the test follows a changed time-out as long
    // as it is a whole number of seconds.
    EXPECT_NE(port.Error().find("no answer within " +
                                std::to_string(NetPort::kConnectTimeoutMs / 1000) + " s"),
              std::string::npos)
        << port.Error();
    close(filler);
    close(listener);
}

}  // namespace
}  // namespace cam::test
