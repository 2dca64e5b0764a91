// The simulated camera reached through each Camera Link generation: the real channel and register
// protocol, the real transports, and the simulated grabber libraries on the camera's
// pseudo-terminal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cllibs/ClTestSupport.h"
#include "comm/ClSerial2000.h"
#include "comm/ClSerial2001.h"
#include "comm/ClSerialV11.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"
#include "support/FakeHost.h"

namespace cam {
namespace {

using test::ClLibDir;
using test::GrabberControl;
using test::OnlyFolders;
using Names = std::vector<std::string>;

// The register behind cmd::ExposureTime: a value written with that command turns up here in the
// camera.
constexpr uint32_t kExposureRegister = 0x01001010;

// A simulated camera and one connection with all three Camera Link transports installed.
class ClCameraRig {
  public:
    // The order counts. The server has to run before its terminal path exists, and the path has to
    // be in the environment before a grabber library opens its port.
    ClCameraRig() : server_(Config()) {
        // ASSERT_ macros return from the function and cannot be used in a constructor, so the
        // failure is recorded and construction goes on.
        if (!server_.Start()) ADD_FAILURE() << "no pseudo-terminal for the simulated camera";
        env_ = std::make_unique<test::PtyEnvironment>(server_.SlavePath());
        session_ = std::make_unique<CameraSession>(fake_.host(), nullptr);
        // COM port 1 leads to the same terminal as the grabber libraries, so a switch between
        // serial and Camera Link modes stays with one camera.
        session_->MapComPort(1, server_.SlavePath());
        const Host& host = fake_.host();
        // The session takes ownership of the transports, so they end with session_.reset() in the
        // destructor.
        session_->SetTransport(
            Transport::CameraLink2000,
            std::make_unique<ClSerial2000>(host, OnlyFolders({ClLibDir("2000")})));
        session_->SetTransport(
            Transport::CameraLink2001,
            std::make_unique<ClSerial2001>(host, OnlyFolders({ClLibDir("2001")})));
        session_->SetTransport(Transport::CameraLinkV11,
                               std::make_unique<ClSerialV11>(host, OnlyFolders({ClLibDir("v11")})));
    }
    ~ClCameraRig() {
        session_.reset();  // closes the port before the camera goes away
        server_.Stop();
    }

    // Static because the constructor calls it while the members are still being built. The family
    // is set here so that Identify has a known answer to be checked against.
    static sim::SimConfig Config() {
        sim::SimConfig config;
        config.family = CameraFamily::Mono16K;
        return config;
    }

    CameraSession& session() { return *session_; }
    CommChannel& channel() { return session_->channel(); }
    sim::SimServer& server() { return server_; }
    test::FakeHost& fake() { return fake_; }

  private:
    // Declared first and so destroyed last: the session and its transports are built on this host.
    test::FakeHost fake_;
    sim::SimServer server_;
    std::unique_ptr<test::PtyEnvironment> env_;
    std::unique_ptr<CameraSession> session_;
};

struct CameraCase {
    const char* name;
    Transport mode;
    // Position in the port list of the mode, starting at 0.
    int port;
    int baud;
};

class ClCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(ClCamera, IdentifiesReadsAndWritesThroughTheGrabberLibrary) {
    const CameraCase& c = GetParam();
    ClCameraRig rig;
    // GetPortCount takes no mode, so the mode must be chosen first for the count to be about this
    // generation.
    rig.channel().SetMode(c.mode);
    ASSERT_EQ(rig.channel().GetPortCount(), 2);
    ASSERT_TRUE(rig.channel().Open(c.mode, c.baud, c.port));
    ASSERT_TRUE(rig.session().Identify());
    EXPECT_EQ(rig.session().model().family, CameraFamily::Mono16K);

    EXPECT_TRUE(rig.session().command().WriteCmd(cmd::ExposureTime, 5000));
    EXPECT_EQ(rig.server().camera().Get(kExposureRegister), 5000);
    // The register is changed behind the session's back, from 5000 to 4321. A read that returned
    // the last written value instead of asking the camera would give 5000 and fail.
    rig.server().camera().Set(kExposureRegister, 4321);
    int32_t value = 0;
    EXPECT_TRUE(rig.session().command().ReadCmd(cmd::ExposureTime, value));
    EXPECT_EQ(value, 4321);
    // Nothing on the way may have raised a message box, even if the calls succeeded.
    EXPECT_TRUE(rig.fake().messages.empty());
}

// The 2000 rows stay at 9600, the one rate that generation accepts in these tests. The other two
// run at higher rates, 115200 and 460800, which their libraries offer.
INSTANTIATE_TEST_SUITE_P(
    Generations, ClCamera,
    ::testing::Values(CameraCase{"Cl2000_SecondLibrary", Transport::CameraLink2000, 1, 9600},
                      CameraCase{"Cl2000_FirstLibrary", Transport::CameraLink2000, 0, 9600},
                      CameraCase{"Cl2001_SecondManufacturer", Transport::CameraLink2001, 1, 115200},
                      CameraCase{"V11_FirstPort", Transport::CameraLinkV11, 0, 460800}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// Leaves the 2001 and the 1.1 mode at port 1, passes through the COM port, then returns to both.
// The port a mode used last must be remembered per mode and reopened without being named again.
TEST(ClCameraChannel, SwitchingModesReturnsToEachModesPort) {
    ClCameraRig rig;
    GrabberControl lib2001(ClLibDir("2001") + "/libclserial.so");
    GrabberControl libV11(ClLibDir("v11") + "/libclallserial.so");
    CommChannel& channel = rig.channel();
    ITransport* com = channel.transport(Transport::ComPort);
    ITransport* cl2001 = channel.transport(Transport::CameraLink2001);
    ITransport* clV11 = channel.transport(Transport::CameraLinkV11);

    ASSERT_TRUE(channel.Open(Transport::CameraLink2001, 9600, 1));
    ASSERT_TRUE(channel.ChangeMode(Transport::CameraLinkV11));
    EXPECT_FALSE(cl2001->IsOpen()) << "only the current mode's port is open";
    // Moves 1.1 to port 1 after the change of mode, so the later return has to use the reopened
    // port and not the one the mode started with.
    ASSERT_TRUE(channel.ReopenWithPort(1));
    ASSERT_TRUE(channel.ChangeMode(Transport::ComPort));
    EXPECT_FALSE(clV11->IsOpen());
    EXPECT_TRUE(com->IsOpen());

    // Drops the calls of the first visits; what is logged from here on comes from the return
    // alone.
    lib2001.Reset();
    libV11.Reset();
    ASSERT_TRUE(channel.ChangeMode(Transport::CameraLink2001));
    EXPECT_FALSE(com->IsOpen());
    // Port 1 of the 2001 generation is selected by the manufacturer's name before clSerialInit
    // gets the index.
    EXPECT_EQ(lib2001.CallsOf("clSelectManufacturer"),
              (Names{"clSelectManufacturer SimGrabber Beta"}));
    EXPECT_EQ(lib2001.CallsOf("clSerialInit"), (Names{"clSerialInit 1"}));
    ASSERT_TRUE(channel.ChangeMode(Transport::CameraLinkV11));
    EXPECT_EQ(libV11.CallsOf("clSerialInit"), (Names{"clSerialInit 1"}));
    EXPECT_TRUE(rig.session().Identify()) << "the port returned to still reaches the camera";
}

TEST(ClCameraChannel, RefusedRateLeavesTheGrabberPortOpen) {
    ClCameraRig rig;
    // False speaks of the rate here, not of the port: a caller must ask IsOpen to tell the two
    // apart.
    EXPECT_FALSE(rig.channel().Open(Transport::CameraLink2000, 115200, 0));
    EXPECT_TRUE(rig.channel().transport(Transport::CameraLink2000)->IsOpen());
    ASSERT_EQ(rig.fake().messages.size(), 1u);
    EXPECT_EQ(rig.fake().messages[0].text, "Selected baud rate is not supported.");
    // An accepted rate can be set on the port left open, with no new Open, and the camera then
    // answers.
    EXPECT_TRUE(rig.channel().ChangeBaudRate(9600));
    EXPECT_TRUE(rig.session().Identify());
}

}  // namespace
}  // namespace cam
