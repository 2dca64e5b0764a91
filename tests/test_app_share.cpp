// The window serves its camera to camctl: clients reach the camera the window holds, their
// writes show in the window, and their exchanges never mix with the window's on the wire.

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <regex>
#include <sstream>
#include <thread>

#include "app/WindowShare.h"
#include "gui/AppFixture.h"
#include "support/ChildProcess.h"

namespace cam::test {
namespace {

// camctl run in the background while the test's event loop serves the window.
class BackgroundCamctl {
  public:
    explicit BackgroundCamctl(const std::vector<std::string>& args)
        : child_(CAMTEST_CAMCTL, args), waiter_([this] {
              result_ = child_.Wait(std::chrono::seconds(60));
              done_ = true;
          }) {}
    ~BackgroundCamctl() { waiter_.join(); }
    // Runs the event loop until camctl has ended; its result.
    const ProcessResult& Finish() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return done_.load(); }, 60000));
        waiter_.join();
        waiter_ = std::thread([] {});
        return result_;
    }

  private:
    ChildProcess child_;
    ProcessResult result_;
    std::atomic<bool> done_{false};
    std::thread waiter_;
};

class AppShare : public testing::Test {
  protected:
    void SetUp() override {
        app_.dialog->connection().SetLineOpened([this] { share_.Follow(); });
        app_.ShowAndConnect();
        ASSERT_FALSE(share_.socketPath().empty());
        port_ = app_.server->SlavePath();
    }
    void TearDown() override { app_.dialog->connection().SetLineOpened({}); }

    AppFixture app_;
    WindowShare share_{*app_.session, app_.host,
                       [this](uint32_t address) { app_.dialog->WrittenElsewhere(address); }};
    std::string port_;
};

TEST_F(AppShare, ClientWriteShowsInTheWindowAndItsLog) {
    ASSERT_EQ(app_.Text(ctrl::ExposureTime), "4000");
    BackgroundCamctl set({"--port", port_, "set", "Exposure Time", "1234"});
    const ProcessResult& result = set.Finish();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_.Text(ctrl::ExposureTime) == "1234"; }, 1000))
        << app_.Text(ctrl::ExposureTime).toStdString();
    // The client's lines are in the window's log, marked with the client.
    const std::regex marked("client [0-9]+ Tx: wr 0x[0-9A-F]{8} 1234");
    EXPECT_TRUE(
        std::any_of(app_.fake.terminal.begin(), app_.fake.terminal.end(),
                    [&](const std::string& line) { return std::regex_match(line, marked); }));
}

// Two clients read the camera in full while the window reads it too: every line on the wire is
// one whole request, and both clients get the same values.
TEST_F(AppShare, TwoClientsAndTheWindowShareTheLineByWholeExchanges) {
    const size_t before = app_.server->WireBytes().size();
    BackgroundCamctl first({"--port", port_, "dump"});
    BackgroundCamctl second({"--port", port_, "--via-window", "dump"});
    TriggerMenu(*app_.dialog, kCmdReload);
    const ProcessResult a = first.Finish();
    const ProcessResult b = second.Finish();
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_GT(a.out.size(), 100u);
    EXPECT_TRUE(app_.fake.messages.empty()) << app_.MessageTexts()[0];
    const std::string wire = app_.server->WireBytes().substr(before);
    const std::regex request("(rd 0x[0-9A-F]{8}|wr 0x[0-9A-F]{8} [0-9]+)");
    std::istringstream lines(wire);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_FALSE(line.empty() || line.back() != '\r') << "a line without CR LF: " << line;
        line.pop_back();
        EXPECT_TRUE(std::regex_match(line, request)) << "mixed bytes on the wire: " << line;
    }
    EXPECT_GT(count, 150);
}

}  // namespace
}  // namespace cam::test
