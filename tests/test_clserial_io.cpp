// Baud-rate selection, reading and writing of the Camera Link serial transports, against the
// simulated grabber libraries on a bare pseudo-terminal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cllibs/ClTestSupport.h"
#include "comm/ClSerial2000.h"
#include "comm/ClSerial2001.h"
#include "comm/ClSerialFactory.h"
#include "comm/ClSerialV11.h"
#include "comm/CommChannel.h"
#include "comm/Transport.h"
#include "support/FakeHost.h"

namespace cam {
namespace {

using test::ClLibDir;
using test::GrabberControl;
using test::OnlyFolders;
using Names = std::vector<std::string>;

// For the 2000 generation, which has one file per grabber, this is the first library in name order
// and therefore port 0. A mode other than the two named falls through to the 1.1 file.
const char* LibraryFile(Transport mode) {
    return mode == Transport::CameraLink2000   ? "clsersima.so"
           : mode == Transport::CameraLink2001 ? "libclserial.so"
                                               : "libclallserial.so";
}

// One transport on port 0 of one library variant, its line and the library's call log.
struct Rig {
    // Members are built in the order they are declared, whatever the order in this list. env needs
    // the path from line, and transport needs the host from fake.
    Rig(Transport mode, const std::string& variant)
        : env(line.SlavePath()),
          lib(ClLibDir(variant) + "/" + LibraryFile(mode)),
          transport(MakeClSerial(mode, fake.host(), OnlyFolders({ClLibDir(variant)}))) {}

    // Keep this order: the terminal comes before the environment that names it, and both come
    // before the transport whose library opens it.
    test::PtyLine line;
    test::PtyEnvironment env;
    test::FakeHost fake;
    GrabberControl lib;
    // Last in, first destroyed, so a port still open at the end of a test closes while its line
    // and environment exist.
    std::unique_ptr<ClSerialBase> transport;
};

// ---- Baud rates -----------------------------------------------------------------------------

struct RateCase {
    const char* name;
    Transport mode;
    const char* variant;  // "2001": 9600, 19200, 115200, 460800; "-slow": 9600, 38400
    int rate;
    // Result of OpenPort, which is false for a refused rate although the port is open.
    bool result;
    uint32_t bit;         // expected clSetBaudRate argument, 0: no call
    const char* message;  // expected message box, "" for none
};

class ClRates : public ::testing::TestWithParam<RateCase> {};

// The expected call and message come from the row. For 19200 on "2001" the bit is 2, so the log
// must hold exactly "clSetBaudRate 2"; on "2001-slow" the bit is missing, so there is no call and
// one message.
TEST_P(ClRates, RateIsSetOnlyWhenItsBitIsInTheMask) {
    const RateCase& c = GetParam();
    Rig rig(c.mode, c.variant);
    ASSERT_TRUE(rig.lib.Ok());
    // The list is read before the port is opened. ClV11Rates covers a refusal without this step.
    rig.transport->GetPortCount();
    EXPECT_EQ(rig.transport->OpenPort(0, c.rate), c.result);
    EXPECT_TRUE(rig.transport->IsOpen()) << "the port stays open whatever the rate";
    Names expectedSets;
    // With bit 0 the expected list stays empty, so a single clSetBaudRate call makes the
    // comparison fail.
    if (c.bit) expectedSets.push_back("clSetBaudRate " + std::to_string(c.bit));
    EXPECT_EQ(rig.lib.CallsOf("clSetBaudRate"), expectedSets);
    // Tests the first character, which is the terminating zero when no message is expected.
    if (*c.message) {
        ASSERT_EQ(rig.fake.messages.size(), 1u);
        EXPECT_EQ(rig.fake.messages[0].text, c.message);
        EXPECT_EQ(rig.fake.messages[0].icon, MessageIcon::Exclamation);
    } else {
        EXPECT_TRUE(rig.fake.messages.empty());
    }
}

// Despite the name, the 2000 rows expect this text too.
constexpr const char* k2001Refusal = "Selected baud rate is not supported.";
// The 1.1 text ends with the port's list name; this one is port 0, the port Rig tests open.
constexpr const char* kV11Refusal =
    "Selected baud rate is not supported in SimGrabber Alpha - CL0.";

// The rows pin the bit of each rate: 9600 is 1, 19200 is 2, 38400 is 4, 115200 is 16 and 460800 is
// 64. 14400 has no bit and is refused whatever the mask holds. The 2000 rows expect bit 0 even for
// 9600, because that rate is accepted without a call.
INSTANTIATE_TEST_SUITE_P(
    Masks, ClRates,
    ::testing::Values(
        RateCase{"Cl2001_19200_BitTwoSet", Transport::CameraLink2001, "2001", 19200, true, 2, ""},
        RateCase{"Cl2001_19200_BitTwoMissing", Transport::CameraLink2001, "2001-slow", 19200, false,
                 0, k2001Refusal},
        RateCase{"Cl2001_115200", Transport::CameraLink2001, "2001", 115200, true, 16, ""},
        RateCase{"Cl2001_115200_NotOffered", Transport::CameraLink2001, "2001-slow", 115200, false,
                 0, k2001Refusal},
        RateCase{"Cl2001_460800", Transport::CameraLink2001, "2001", 460800, true, 64, ""},
        RateCase{"Cl2001_14400_HasNoBit", Transport::CameraLink2001, "2001", 14400, false, 0,
                 k2001Refusal},
        RateCase{"V11_9600", Transport::CameraLinkV11, "v11", 9600, true, 1, ""},
        RateCase{"V11_38400", Transport::CameraLinkV11, "v11-slow", 38400, true, 4, ""},
        RateCase{"V11_115200_NotOffered", Transport::CameraLinkV11, "v11-slow", 115200, false, 0,
                 kV11Refusal},
        RateCase{"V11_14400_HasNoBit", Transport::CameraLinkV11, "v11", 14400, false, 0,
                 kV11Refusal},
        RateCase{"Cl2000_9600", Transport::CameraLink2000, "2000", 9600, true, 0, ""},
        RateCase{"Cl2000_19200", Transport::CameraLink2000, "2000", 19200, false, 0, k2001Refusal},
        RateCase{"Cl2000_14400", Transport::CameraLink2000, "2000", 14400, false, 0, k2001Refusal}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

class ClRateMaskFailure : public ::testing::TestWithParam<Transport> {};

// 9600 is in the mask of both libraries, so the refusal can only stem from the failed query. An
// unknown mask counts as an empty one: no rate is set on trust, and the user sees the usual
// refusal.
TEST_P(ClRateMaskFailure, FailedMaskQueryRefusesTheRate) {
    const Transport mode = GetParam();
    Rig rig(mode, mode == Transport::CameraLink2001 ? "2001" : "v11");
    rig.lib.Fail("clGetSupportedBaudRates");
    rig.transport->GetPortCount();
    EXPECT_FALSE(rig.transport->OpenPort(0, 9600));
    EXPECT_TRUE(rig.lib.CallsOf("clSetBaudRate").empty());
    ASSERT_EQ(rig.fake.messages.size(), 1u);
    EXPECT_EQ(rig.fake.messages[0].text,
              mode == Transport::CameraLink2001 ? k2001Refusal : kV11Refusal);
}

// Without an open port there is nothing to ask or set. SetBaudRate must return before its first
// library call, the mask query included.
TEST_P(ClRateMaskFailure, NoPortNoRate) {
    Rig rig(GetParam(), GetParam() == Transport::CameraLink2001 ? "2001" : "v11");
    EXPECT_FALSE(rig.transport->SetBaudRate(9600));
    EXPECT_TRUE(rig.lib.Calls().empty());
    EXPECT_TRUE(rig.fake.messages.empty()) << "no message without an open port";
}

// The 2000 generation is left out because its rate check makes no library call that could fail.
INSTANTIATE_TEST_SUITE_P(Generations, ClRateMaskFailure,
                         ::testing::Values(Transport::CameraLink2001, Transport::CameraLinkV11));

// OpenPort comes without GetPortCount before it, so the transport has to find the name of port 1
// itself when it builds the message.
TEST(ClV11Rates, RefusalNamesThePortEvenBeforeTheListWasRead) {
    Rig rig(Transport::CameraLinkV11, "v11-slow");
    EXPECT_FALSE(rig.transport->OpenPort(1, 115200));
    ASSERT_EQ(rig.fake.messages.size(), 1u);
    EXPECT_EQ(rig.fake.messages[0].text,
              "Selected baud rate is not supported in SimGrabber Beta - CL1.");
}

// ---- Reading and writing --------------------------------------------------------------------

class ClIo : public ::testing::Test {
  protected:
    // A failed ASSERT_ in SetUp keeps the test body from running, so the tests below may rely on
    // an open port. The final Reset drops the calls of opening, and their logs begin empty.
    void SetUp() override {
        ASSERT_TRUE(rig.lib.Ok());
        ASSERT_TRUE(rig.transport->OpenPort(0, 9600));
        rig.lib.Reset();
    }
    Rig rig{Transport::CameraLinkV11, "v11"};
    char buffer[16] = {};
};

TEST_F(ClIo, WriteSendsTheBytesWithTheWriteTimeout) {
    const std::string request = "rd 0x01001010\r\n";
    EXPECT_TRUE(rig.transport->Write(request.data(), static_cast<int>(request.size())));
    EXPECT_EQ(rig.line.Receive(1000), request);
    // 15 is the length of the request: 3 for "rd ", 10 for the address and 2 for the line end. The
    // 500 comes from the transport, as Write takes no timeout.
    EXPECT_EQ(rig.lib.Calls(), (Names{"clSerialWrite 15 500"}));
}

TEST_F(ClIo, FailedWriteGivesZero) {
    rig.lib.Fail("clSerialWrite");
    // A failing library call reaches the caller as false, with no exception.
    EXPECT_FALSE(rig.transport->Write("rd\r\n", 4));
}

TEST_F(ClIo, ReadAsksForWhatTheCallerAsksWithItsTimeout) {
    EXPECT_EQ(rig.transport->Read(buffer, 1, 10), 0) << "nothing on the line";
    rig.line.Send("OK>\r");
    EXPECT_EQ(rig.transport->Read(buffer, 4, 1000), 4);
    EXPECT_EQ(std::string(buffer, 4), "OK>\r");
    // Length and timeout reach the library unchanged, and one Read makes one call. The empty first
    // read is no error and does not disturb the second.
    EXPECT_EQ(rig.lib.Calls(), (Names{"clSerialRead 1 10", "clSerialRead 4 1000"}));
}

TEST_F(ClIo, TimedOutReadKeepsThePartThatArrived) {
    rig.line.Send("=5\r");
    // Eight bytes are wanted and three arrive within 50 ms. The timeout must not throw them away,
    // so the result is 3 and not 0.
    EXPECT_EQ(rig.transport->Read(buffer, 8, 50), 3);
    EXPECT_EQ(std::string(buffer, 3), "=5\r");
}

TEST_F(ClIo, FailedReadThatReportsNothingGivesZero) {
    // Bytes are waiting on the line, so the 0 below comes from the failure and not from silence.
    rig.line.Send("=5\r\n");
    rig.lib.Fail("clSerialRead");
    EXPECT_EQ(rig.transport->Read(buffer, 1, 10), 0);
}

TEST_F(ClIo, ChannelDoesNotHammerALibraryThatFailsAtOnce) {
    CommChannel channel(rig.fake.host(), {nullptr, nullptr, nullptr, nullptr});
    // The transport is a 1.1 one placed under the 2000 mode; the channel only uses it through the
    // common interface. The rig still owns it, and channel, declared later than the rig, is gone
    // first.
    channel.SetTransport(Transport::CameraLink2000, rig.transport.get());
    channel.SetMode(Transport::CameraLink2000);
    // Cleared after SetMode so that only the calls made by ReadUntil are counted.
    rig.lib.Reset();
    rig.lib.Fail("clSerialRead");
    char c;
    EXPECT_EQ(channel.ReadUntil(&c, 1, 40), 0);
    // A loop that retried at once would make a great many calls in 40 ms. Two leave room for one
    // more try at the end of the time.
    EXPECT_LE(rig.lib.CallsOf("clSerialRead").size(), 2u) << "the failed read waits out its time";
}

TEST_F(ClIo, ClosedPortMakesNoCalls) {
    rig.transport->Close();
    // The log was emptied in SetUp, so the close is its only entry.
    EXPECT_EQ(rig.lib.Calls(), (Names{"clSerialClose"}));
    rig.lib.Reset();
    // After Close each operation gives its failure value, false or 0, and must not reach a library
    // that is no longer there to be called.
    EXPECT_FALSE(rig.transport->Write("rd\r\n", 4));
    EXPECT_EQ(rig.transport->Read(buffer, 1, 10), 0);
    EXPECT_FALSE(rig.transport->SetBaudRate(9600));
    EXPECT_TRUE(rig.lib.Calls().empty());
    rig.transport->Close();
    EXPECT_TRUE(rig.lib.Calls().empty()) << "closing twice closes once";
}

TEST_F(ClIo, EmptyReadMakesNoCall) {
    // A length of 0 is answered with 0 although the port is open, without waiting out the timeout.
    EXPECT_EQ(rig.transport->Read(buffer, 0, 10), 0);
    EXPECT_TRUE(rig.lib.Calls().empty());
}

}  // namespace
}  // namespace cam
