// The window's connection without a window: what it reads, in which order the window is told,
// and when its watches hold back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CameraConnection.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"
#include "protocol/FlashArea.h"
#include "support/SimFixture.h"
#include "support/ToolAddress.h"

namespace cam::test {
namespace {

// Records what the connection tells the window.
class RecordingView : public ConnectionView {
  public:
    bool WindowIdle() const override { return idle; }
    bool FactoryModeOn() const override { return false; }
    void ReadStarting() override { calls.push_back("ReadStarting"); }
    void CameraIdentified() override { calls.push_back("CameraIdentified"); }
    void ReadEnded(bool identified) override {
        calls.push_back(identified ? "ReadEnded identified" : "ReadEnded silent");
    }
    void ConnectEnded() override { calls.push_back("ConnectEnded"); }

    bool idle = true;
    std::vector<std::string> calls;
};

// Whether the rows every family reads hold values read from the camera.
bool CommonRowsRead(const ControlBindingTable& bindings) {
    return bindings.IsKnown(ctrl::ExposureTime) && bindings.IsKnown(ctrl::Width);
}

class CameraConnectionTest : public testing::Test {
  protected:
    CameraConnectionTest() : sim_(CameraFamily::Mono16K) {}

    SimFixture sim_;
    RecordingView view_;
};

TEST_F(CameraConnectionTest, ConnectIdentifiesAndReadsTheCameraInFull) {
    sim_.camera().Set(ToolAddress(sim_.camera(), cmd::FlashArea), 2);
    CameraConnection connection(*sim_.session, sim_.fake.host(), view_);
    connection.Connect();
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"ReadStarting", "CameraIdentified",
                                                     "ReadEnded identified", "ConnectEnded"}));
    EXPECT_EQ(sim_.session->model().family, CameraFamily::Mono16K);
    EXPECT_EQ(connection.currentArea(), 2);
    EXPECT_TRUE(CommonRowsRead(sim_.session->bindings()));
    EXPECT_TRUE(sim_.fake.messages.empty());
    EXPECT_FALSE(connection.awaitingAnswer());
}

TEST_F(CameraConnectionTest, PortThatDoesNotOpenIsReportedAndNothingIsRead) {
    sim_.session->MapComPort(1, "/nonexistent/ttyCamera");
    CameraConnection connection(*sim_.session, sim_.fake.host(), view_);
    const int reads = sim_.camera().ReadCount();
    connection.Connect();
    // The port says why it did not open, then the connection that it gave up.
    ASSERT_EQ(sim_.fake.messages.size(), 2u);
    EXPECT_NE(sim_.fake.messages[0].text.find("/nonexistent/ttyCamera"), std::string::npos);
    EXPECT_EQ(sim_.fake.messages[1].text, "Failed to initialize!");
    EXPECT_EQ(view_.calls, std::vector<std::string>{"ConnectEnded"});
    EXPECT_EQ(sim_.camera().ReadCount(), reads);
    EXPECT_FALSE(CommonRowsRead(sim_.session->bindings()));
}

// While the window is held (a box, a modal window, an operation), the probe of a camera that
// stopped answering asks nothing; once the window is free it asks, and an answer reads the
// camera in full.
TEST_F(CameraConnectionTest, ProbeWaitsForAnIdleWindowThenReadsTheCamera) {
    ASSERT_TRUE(sim_.Open());
    CameraConnection connection(*sim_.session, sim_.fake.host(), view_);
    connection.AwaitAnswer();
    view_.idle = false;
    const int reads = sim_.camera().ReadCount();
    connection.ProbeCamera();
    connection.WatchLine();
    EXPECT_EQ(sim_.camera().ReadCount(), reads);
    EXPECT_TRUE(connection.awaitingAnswer());
    EXPECT_TRUE(view_.calls.empty());

    view_.idle = true;
    connection.ProbeCamera();
    EXPECT_FALSE(connection.awaitingAnswer());
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"ReadStarting", "CameraIdentified",
                                                     "ReadEnded identified"}));
    EXPECT_TRUE(CommonRowsRead(sim_.session->bindings()));
}

}  // namespace
}  // namespace cam::test
