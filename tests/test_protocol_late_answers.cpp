// Answers that come after their exchange gave up: never taken for a later request's, even one to
// the same register, because the line is put back in step first. Against the simulated camera
// behind a real pseudo-terminal, with short time-outs so the late answers come within a test.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "comm/CommChannel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"
#include "support/SimFixture.h"

namespace cam::test {
namespace {

constexpr uint32_t kExposure = 0x01001010;
constexpr uint32_t kTimeoutMs = 200;
constexpr int kLateMs = 400;  // after the time-out, before the next exchange's

class LateAnswers : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sim_.Open(115200)); }

    // The next request the camera hears is answered `ms` late (LateAnswer::kNever: never).
    void NextAnswerLate(int ms) {
        const int handled = sim_.camera().ReadCount() + sim_.camera().WriteCount();
        sim_.server->AddLateAnswer({handled + 1, ms});
    }
    int Discarded() const {
        return static_cast<int>(
            std::count_if(sim_.fake.terminal.begin(), sim_.fake.terminal.end(),
                          [](const std::string& l) { return l.starts_with("Discarded: "); }));
    }
    std::string Wire() const { return sim_.server->WireBytes(); }

    SimFixture sim_{CameraFamily::Mono8K};
    Command& command_ = sim_.command();
};

// The LUT data register is read thousands of times in a row: a late answer to one read would
// otherwise be the next entry's value.
TEST_F(LateAnswers, LateReadOfTheSameRegisterIsNotTheNextReadsValue) {
    sim_.camera().Set(kExposure, 100);
    NextAnswerLate(kLateMs);
    const ExchangeResult late = command_.Read(kExposure, kTimeoutMs);
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error().fault, ExchangeFault::NoAnswer);
    EXPECT_TRUE(command_.OutOfStep());
    sim_.camera().Set(kExposure, 200);
    const ExchangeResult next = command_.Read(kExposure, 2000);
    ASSERT_TRUE(next) << DescribeExchangeError(next.error(), "");
    EXPECT_EQ(*next, 200u) << "the late answer (100) was taken for the next read";
    EXPECT_FALSE(command_.OutOfStep());
    EXPECT_EQ(Discarded(), 2) << "the late answer and its prompt";
    EXPECT_NE(Wire().find("rd 0x00000040\r\nrd 0x01001010\r\n"), std::string::npos)
        << "the sync read goes out before the next request: " << Wire();
}

// A load that names one register twice must not take the first value's late echo as the
// confirmation of the second.
TEST_F(LateAnswers, LateEchoOfAnEarlierWriteConfirmsNothing) {
    NextAnswerLate(kLateMs);
    EXPECT_FALSE(command_.Write(kExposure, 5000, kTimeoutMs));
    const ExchangeResult second = command_.Write(kExposure, 6000, 2000);
    ASSERT_TRUE(second) << DescribeExchangeError(second.error(), "");
    EXPECT_EQ(*second, 6000u);
    EXPECT_EQ(sim_.camera().Get(kExposure), 6000);
}

// A request the camera dropped leaves nothing owed: the sync is answered at once and the next
// exchange costs no time-out.
TEST_F(LateAnswers, DroppedRequestCostsOneSyncNotAnotherTimeOut) {
    NextAnswerLate(sim::LateAnswer::kNever);
    EXPECT_FALSE(command_.Read(kExposure, kTimeoutMs));
    EXPECT_TRUE(command_.Read(kExposure, kTimeoutMs)) << "the sync was not answered in time";
    EXPECT_EQ(Discarded(), 0);
    EXPECT_FALSE(command_.OutOfStep());
}

// While the camera stays silent the request after a time-out never goes out: the exchange fails
// as a time-out of its own, saying the request was not sent, and the next tries again.
TEST_F(LateAnswers, SilentCameraGetsOnlyTheSyncRequest) {
    sim_.server->SetSilentAfter(0);
    EXPECT_FALSE(command_.Read(kExposure, kTimeoutMs));
    const std::string before = Wire();
    const ExchangeResult next = command_.Read(0x01303040, kTimeoutMs);
    ASSERT_FALSE(next);
    EXPECT_EQ(next.error().fault, ExchangeFault::NoAnswer);
    EXPECT_FALSE(next.error().sent);
    EXPECT_TRUE(command_.TimedOut()) << "a silent camera counts as a time-out";
    EXPECT_EQ(Wire().substr(before.size()), "rd 0x00000040\r\n");
    EXPECT_EQ(DescribeExchangeError(next.error(), "/dev/ttyUSB0"),
              "no answer from the camera on /dev/ttyUSB0: it has been silent since an earlier "
              "request, so \"rd 0x01303040\" was not sent");
    EXPECT_FALSE(command_.Read(kExposure, kTimeoutMs));
    EXPECT_EQ(Wire().substr(before.size()), "rd 0x00000040\r\nrd 0x00000080\r\n")
        << "a sync whose answer may still come is not used again";
}

// A camera that talks but has no sync register (it refuses the read) is in step once it had a
// whole time-out to send what it owed.
TEST(LateAnswersScripted, CameraWithoutTheSyncRegisterIsTakenAsInStep) {
    FakeHost fake;
    ScriptedTransport line;
    CommChannel channel{fake.host(), {&line, nullptr, nullptr, nullptr}};
    CommandTable table;
    OnlineStatusRegistry status;
    Command command{channel, table, status, fake.host()};
    channel.Open(Transport::ComPort, 9600, 0);
    line.SetScript([](const std::string&) { return std::string(); });
    EXPECT_FALSE(command.Read(kExposure, 50));
    line.SetScript([](const std::string& request) -> std::string {
        if (request.starts_with("rd 0x000000")) return "Error: no such register\r\nOK>\r\n";
        return request.substr(3, 10) + "=7\r\nOK>\r\n";
    });
    const ExchangeResult next = command.Read(kExposure, 50);
    ASSERT_TRUE(next) << DescribeExchangeError(next.error(), "");
    EXPECT_EQ(*next, 7u);
    EXPECT_FALSE(command.OutOfStep());
}

}  // namespace
}  // namespace cam::test
