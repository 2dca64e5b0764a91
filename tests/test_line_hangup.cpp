// The line when the device goes away under an open port, and when it comes back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "comm/CommChannel.h"
#include "comm/SerialPort.h"
#include "protocol/Command.h"
#include "protocol/OnlineStatusListener.h"
#include "protocol/OnlineStatusRegistry.h"
#include "support/SimFixture.h"
#include "support/TempFolder.h"

namespace cam::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Takes the simulated camera away under an open session and checks that the loss is told apart
// from mere silence. Each test opens a SimFixture, disturbs its server, then drives the line with
// ReadCmd, ReceiveAvailable or DeviceBack and looks at the online state, LineLost and the messages
// gathered by FakeHost. The replug tests reach the server through a symlink, so one port name can
// lead to a new terminal. There the server is started again before the link is pointed at its
// SlavePath.
long long MillisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start)
        .count();
}

// Searching from position 0 matches the fixed beginning alone, so the port path after the bracket
// may differ from run to run.
int LossMessages(const FakeHost& fake) {
    int n = 0;
    for (const auto& m : fake.messages)
        if (m.text.rfind("Lost the line to the camera: COM1 (", 0) == 0) ++n;
    return n;
}

TEST(LineHangUp, ExchangeInFlightEndsAtOnceAndLaterOnesFailWithoutWaiting) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open(115200));
    int32_t v = 0;
    ASSERT_TRUE(f.command().ReadCmd(cmd::ExposureTime, v));
    f.server->SetFault(sim::Fault::Silent);
    std::thread unplug([&] {
        std::this_thread::sleep_for(150ms);
        f.server->Stop();
    });
    const auto start = SteadyClock::now();
    EXPECT_FALSE(
        f.command().ReadCmd(cmd::ExposureTime, v));  // the full 5 s time-out, were it silence
    unplug.join();
    // The bound lies between the hang-up at 150 ms and the 5000 ms time-out, with slack for a slow
    // machine.
    EXPECT_LT(MillisecondsSince(start), 2500) << "a hang-up is not waited out like silence";
    EXPECT_FALSE(f.session->status().IsOnline());

    const auto after = SteadyClock::now();
    // Twenty reads within 1000 ms leave 50 ms each on average; a single one waiting out its
    // time-out would break the bound.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v));
    EXPECT_LT(MillisecondsSince(after), 1000);
    EXPECT_EQ(LossMessages(f.fake), 1) << "one message, naming the port";
    EXPECT_NE(f.fake.messages.at(0).text.find(f.server->SlavePath()), std::string::npos);
    EXPECT_TRUE(f.session->serial().HungUp());
    EXPECT_TRUE(f.session->channel().LineLost());
}

// Notes how many messages had been shown when the strip first turned red.
class StripWatch : public OnlineStatusListener {
  public:
    explicit StripWatch(const FakeHost& fake) : fake_(fake) {}
    void SetStripOnline(bool online) override {
        // Only the first red is noted. -1 means the strip never turned red, which keeps 0, red
        // before any message, a result of its own.
        if (!online && messagesWhenRed < 0)
            messagesWhenRed = static_cast<int>(fake_.messages.size());
    }
    int messagesWhenRed = -1;

  private:
    const FakeHost& fake_;
};

TEST(LineHangUp, IdleLineGoesOfflineOnTheReceiverTickBeforeTheMessage) {
    SimFixture f(CameraFamily::Mono8K);
    ASSERT_TRUE(f.Open(115200));
    int32_t v = 0;
    ASSERT_TRUE(f.command().ReadCmd(cmd::ExposureTime, v));
    ASSERT_TRUE(f.session->status().IsOnline());
    StripWatch strip(f.fake);
    f.session->status().Register(&strip);
    f.server->Stop();
    // No command is sent here, so the hang-up has to be noticed by these ticks. Going on for three
    // also shows a message that is repeated on each tick.
    for (int tick = 0; tick < 3; ++tick) f.command().ReceiveAvailable(true);
    // The registry was given the address of a local object, so it has to be taken out before the
    // strip leaves scope.
    f.session->status().Unregister(&strip);
    EXPECT_FALSE(f.session->status().IsOnline());
    EXPECT_EQ(LossMessages(f.fake), 1);
    EXPECT_EQ(strip.messagesWhenRed, 0) << "the strip is red while the message is read";
}

TEST(LineHangUp, SilentCameraStillGetsItsFullTimeOut) {
    SimFixture f(CameraFamily::Mono8K);
    ASSERT_TRUE(f.Open(115200));
    f.server->SetFault(sim::Fault::Silent);
    int32_t v = 0;
    const auto start = SteadyClock::now();
    EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v, 400));
    EXPECT_GE(MillisecondsSince(start), 400);
    EXPECT_FALSE(f.session->channel().LineLost());
    EXPECT_TRUE(f.fake.messages.empty());
}

// The camera sits behind a link, as /dev/serial/by-id names do; a replugged device gets a new
// terminal behind the same link.
class LineReplug : public ::testing::Test {
  protected:
    void SetUp() override {
        link_ = dir_ / "usb-Camera_Link_Adapter-if00-port0";
        Relink(f.server->SlavePath());
        f.session->MapComPort(1, link_.string());
    }
    // Pulling the adapter out takes its by-id link away too. The terminal's number is free
    // again and may go to another device at once, so the link must not lead there.
    void Unplug() {
        f.server->Stop();
        fs::remove(link_);
    }
    // The new link is made under another name and renamed over the old one, because create_symlink
    // fails on an existing name. The rename replaces the link in one step, with no moment without
    // it.
    void Relink(const std::string& target) {
        const fs::path fresh = dir_ / "fresh";
        fs::remove(fresh);
        fs::create_symlink(target, fresh);
        fs::rename(fresh, link_);
    }

    SimFixture f{CameraFamily::Color8K};
    test::TempFolder folder_;
    // Initialised from folder_, so it has to stay declared after it.
    fs::path dir_{folder_.path()};
    fs::path link_;
};

TEST_F(LineReplug, DeviceBackOnlyOnceANewDeviceIsBehindTheLink) {
    ASSERT_TRUE(f.Open(115200));
    CommChannel& channel = f.session->channel();
    EXPECT_FALSE(channel.DeviceBack()) << "a live line is not 'back'";
    Unplug();
    int32_t v = 0;
    EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v));
    ASSERT_TRUE(channel.LineLost());
    EXPECT_FALSE(channel.DeviceBack()) << "the link is gone";

    ASSERT_TRUE(f.server->Start());
    Relink(f.server->SlavePath());
    EXPECT_TRUE(channel.DeviceBack());
    ASSERT_TRUE(channel.Reopen());
    EXPECT_FALSE(channel.LineLost());
    EXPECT_TRUE(f.command().ReadCmd(cmd::ExposureTime, v));
    EXPECT_TRUE(f.session->status().IsOnline());
    // Still one after the failed read, the reopening and the good read: coming back adds no second
    // loss message.
    EXPECT_EQ(LossMessages(f.fake), 1);
}

TEST_F(LineReplug, AReplacementBehindTheLinkIsBackEvenWhenTheGapWentUnseen) {
    ASSERT_TRUE(f.Open(115200));
    Unplug();
    int32_t v = 0;
    EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v));
    // Unlike the test above, DeviceBack is not asked while the link is missing, so its answer
    // cannot depend on having seen the gap.
    ASSERT_TRUE(f.server->Start());  // unplugged and plugged in between two looks
    Relink(f.server->SlavePath());
    EXPECT_TRUE(f.session->channel().DeviceBack());
}

}  // namespace
}  // namespace cam::test
