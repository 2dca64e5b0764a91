// The wait pump of the register protocol: a window keeps painting while an exchange waits for a
// silent camera, and the window's receiver tick, which runs in that pump, leaves the exchange's
// reply alone.

#include <gtest/gtest.h>

#include <functional>

#include "comm/CommChannel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"

namespace cam {
namespace {

constexpr uint32_t kAddress = 0x01001010;
constexpr const char* kReply = "0x01001010=4000\r\nOK>\r\n";

// Runs `step` on every pump call.
struct StepPump : IEventPump {
    std::function<void()> step;
    int calls = 0;
    void PumpEvents() override {
        ++calls;
        if (step) step();
    }
};

class WaitPump : public testing::Test {
  protected:
    WaitPump() { channel.Open(Transport::ComPort, 9600, 0); }

    test::FakeHost fake;
    test::ScriptedTransport line;  // no script: the camera stays silent until a test injects
    CommChannel channel{fake.host(), {&line, nullptr, nullptr, nullptr}};
    CommandTable table;
    OnlineStatusRegistry status;
    Command command{channel, table, status, fake.host()};
    StepPump pump;
};

TEST_F(WaitPump, RunsWhileTheCameraIsSilentAndOnlyWhenSet) {
    int32_t value = 0;
    EXPECT_FALSE(command.ReadRegister(kAddress, value, 100));
    EXPECT_EQ(pump.calls, 0) << "without a wait pump the wait is one piece";

    command.SetWaitPump(&pump);
    EXPECT_FALSE(command.ReadRegister(kAddress, value, 100));
    EXPECT_GT(pump.calls, 1) << "a wait of several slices runs the pump between them";
    EXPECT_FALSE(status.IsOnline());
    EXPECT_EQ(fake.pumps, 0) << "the host's own pump is for long operations, not for waits";
}

TEST_F(WaitPump, ReplyArrivingDuringThePumpIsTheExchangesOwn) {
    int ticks = 0;
    int taken = 0;
    pump.step = [&] {
        if (pump.calls == 1) line.Inject(kReply);
        ++ticks;
        taken += command.ReceiveAvailable(true);  // the window's receiver tick
    };
    command.SetWaitPump(&pump);
    int32_t value = 0;
    EXPECT_TRUE(command.ReadRegister(kAddress, value, 2000));
    EXPECT_EQ(value, 4000);
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(taken, 0) << "the receiver tick took a line of the waiting exchange";
    EXPECT_TRUE(status.IsOnline());
}

TEST_F(WaitPump, ReceiverTakesUnaskedLinesAgainAfterTheExchange) {
    command.SetWaitPump(&pump);
    line.SetScript([](const std::string&) { return std::string(kReply); });
    int32_t value = 0;
    ASSERT_EQ(command.ReadRegister(kAddress, value, 1000), 1);
    line.Inject("boot done\r\n");
    EXPECT_EQ(command.ReceiveAvailable(true), 1);
    EXPECT_EQ(command.PopLine(), "boot done");
}

}  // namespace
}  // namespace cam
