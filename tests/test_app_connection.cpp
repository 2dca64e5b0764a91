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
#include "support/TempFolder.h"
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

// --- how a port that does not open is named ----------------------------------------------------

struct PortWordsCase {
    const char* name;    // the fault a wrong message would hide
    int comNumber;       // the COM port the window opens
    bool givenAsDevice;  // --port: the COM port stands for the device given
    const char* device;  // mapped to the COM port; {file} is a regular file of the test's
    const char* first;   // the first message, {file} likewise
};

std::ostream& operator<<(std::ostream& out, const PortWordsCase& c) {
    return out << c.name;
}

class ConnectionPortWords : public testing::TestWithParam<PortWordsCase> {
  protected:
    std::string Filled(std::string text) const {
        const std::string file = folder_ / "notes.txt";
        for (size_t at = text.find("{file}"); at != std::string::npos; at = text.find("{file}"))
            text.replace(at, 6, file);
        return text;
    }

    SimFixture sim_{CameraFamily::Mono8K};
    RecordingView view_;
    TempFolder folder_;
};

// A port chosen as COMn in the communication settings keeps the window's own heading; a port
// given as a device is named as given. Either way the reason is the system's, and no name of
// another system's calls is shown.
TEST_P(ConnectionPortWords, NameThePortAsChosenWithTheReason) {
    const PortWordsCase& c = GetParam();
    folder_.Touch("notes.txt");
    CommChannel& channel = sim_.session->channel();
    sim_.session->MapComPort(c.comNumber, Filled(c.device));
    channel.SetPortIndex(Transport::ComPort, c.comNumber - 1);
    if (c.givenAsDevice) channel.NameByDevice(c.comNumber - 1);
    CameraConnection connection(*sim_.session, sim_.fake.host(), view_);
    connection.Connect();
    ASSERT_EQ(sim_.fake.messages.size(), 2u);
    EXPECT_EQ(sim_.fake.messages[0].text, Filled(c.first));
    EXPECT_EQ(sim_.fake.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(sim_.fake.messages[1].text, "Failed to initialize!");
}

INSTANTIATE_TEST_SUITE_P(
    Ports, ConnectionPortWords,
    testing::Values(
        PortWordsCase{"ComPortOfTheSettingsKeepsItsHeading", 3, false, "/nonexistent/ttyCamera",
                      "Failed to initialize COM3 port!\ncannot open /nonexistent/ttyCamera: No "
                      "such file or directory"},
        PortWordsCase{"DeviceGivenForTheRunIsNamedAsGiven", 1, true, "/nonexistent/ttyCamera",
                      "cannot open /nonexistent/ttyCamera: No such file or directory"},
        PortWordsCase{"RegularFileGivenForTheRunIsNoSerialDevice", 1, true, "{file}",
                      "cannot open {file}: not a serial device (a regular file)"},
        PortWordsCase{"RegularFileBehindAComPortOfTheSettings", 2, false, "{file}",
                      "Failed to initialize COM2 port!\ncannot open {file}: not a serial device (a "
                      "regular file)"}),
    [](const auto& info) { return std::string(info.param.name); });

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
