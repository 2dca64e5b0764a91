// Cameras behind ser2net: the simulated camera's pseudo-terminal served by a real ser2net on the
// loopback, as telnet with RFC 2217 and as raw TCP, reached by camctl --port URL and by the
// core's COM port.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "comm/CommChannel.h"
#include "comm/SerialPort.h"
#include "config/ToolSettings.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"
#include "support/ChildProcess.h"
#include "support/FakeHost.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"
#include "support/Ser2NetServer.h"
#include "support/TempFolder.h"

namespace cam::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The help must name the URL form a user can type, and the ports listing must also give a worked
// example, so changing either wording means changing this test.
TEST(NetworkPorts, PortsAndHelpSayHowToNameANetworkPort) {
    ProcessResult r = RunProcess(CAMTEST_CAMCTL, {"ports"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("rfc2217://line3-pc:4001"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("socket://HOST:PORT"), std::string::npos) << r.out;
    r = RunProcess(CAMTEST_CAMCTL, {"--help"});
    EXPECT_NE(r.out.find("rfc2217://HOST:PORT"), std::string::npos) << r.out;
}

// A URL without a TCP port is refused with exit code 3, the same code a line lost in the middle of
// a dump gives below.
TEST(NetworkPorts, MalformedUrlFailsToOpenAndSaysWhy) {
    const ProcessResult r =
        RunProcess(CAMTEST_CAMCTL, {"--port", "rfc2217://line3-pc", "identify"});
    EXPECT_EQ(r.exitCode, 3);
    // Searching backwards from position 0 can only match at index 0, so this asks whether the text
    // starts with the message; a match further in would give npos.
    EXPECT_EQ(r.err.rfind("camctl identify: cannot open rfc2217://line3-pc: needs a host and a TCP "
                          "port",
                          0),
              0u)
        << r.err;
    // The first line break must also be the last character, which leaves no room for a second
    // line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

// Each test gets its own simulated camera, ser2net and folder, so a test may kill the server or
// set a fault without touching the next one.
class Ser2Net : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here leaves out the test body, but TearDown still runs: ser2net_ is then null and
        // sim_ was never started, and both calls there have to cope with that.
        if (Ser2NetServer::Program().empty())
            GTEST_SKIP() << "ser2net is not installed (apt-get install ser2net; make test does)";
        // The camera starts first because its pseudo-terminal path is what ser2net is told to
        // serve.
        ASSERT_TRUE(sim_.Start());
        ser2net_ = std::make_unique<Ser2NetServer>(sim_.SlavePath());
        ASSERT_TRUE(ser2net_->Start()) << ser2net_->Error();
        ASSERT_TRUE(ser2net_->WaitDeviceReleased());
    }
    void TearDown() override {
        // Reverse of the start order: the server goes before the terminal it serves.
        ser2net_.reset();
        sim_.Stop();
    }
    std::string Url(bool telnet) const {
        return telnet ? ser2net_->TelnetUrl() : ser2net_->RawUrl();
    }

    // Declaration order matters: dir_ is built from folder_, and members are destroyed from the
    // bottom up, so ser2net_ goes before sim_ even without TearDown.
    sim::SimServer sim_{sim::SimConfig{}};
    std::unique_ptr<Ser2NetServer> ser2net_;
    TempFolder folder_;
    fs::path dir_{folder_.path()};
};

// The parameter is handed to Url(): true takes the telnet address, false the raw TCP one.
class Ser2NetBoth : public Ser2Net, public ::testing::WithParamInterface<bool> {};

TEST_P(Ser2NetBoth, IdentifyDumpAndLutReadPassOverTheNetwork) {
    const std::string url = Url(GetParam());
    ProcessResult r = RunProcess(CAMTEST_CAMCTL, {"--port", url, "identify"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "model: LQ-4100TZ-QLK\nfamily: Color8K\nversion: 1.0.0\n");

    r = RunProcess(CAMTEST_CAMCTL, {"--port", url, "--baud", "115200", "dump"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // An assertion rather than an expectation, because the lines indexed next must exist.
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0], "0x01302040=1");
    EXPECT_EQ(lines[3], "0x01303040=8192");

    const fs::path overNet = dir_ / "net.csv", direct = dir_ / "direct.csv";
    r = RunProcess(CAMTEST_CAMCTL, {"--port", url, "lut-read", overNet.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The next command opens the pseudo-terminal directly, so ser2net must have let go of it after
    // the read over the network.
    ASSERT_TRUE(ser2net_->WaitDeviceReleased());
    r = RunProcess(CAMTEST_CAMCTL, {"--port", sim_.SlavePath(), "lut-read", direct.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Two empty results would compare equal, so one side has to be shown to hold data first.
    EXPECT_FALSE(ReadBytes(direct).empty());
    EXPECT_TRUE(ReadBytes(overNet) == ReadBytes(direct)) << "the same tables as on the direct line";
}

INSTANTIATE_TEST_SUITE_P(Accepters, Ser2NetBoth, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Rfc2217" : "RawTcp"; });

// A "COMn Device" setting may hold a URL: --com N then reaches the camera through ser2net.
TEST_F(Ser2Net, PinnedComDeviceMayBeANetworkUrl) {
    const fs::path config = dir_ / "config";
    {
        // The variable changes only within this block, where the setting is stored; camctl runs
        // later and gets the same folder through its own environment map.
        ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
        ToolSettings settings;
        // Stops the test before anything is stored if the settings file lies outside the temporary
        // folder, which keeps the user's own settings untouched.
        ASSERT_EQ(settings.FileName().rfind(config.string(), 0), 0u) << settings.FileName();
        ASSERT_TRUE(settings.SetComDevice(2, ser2net_->TelnetUrl()));
    }

    const std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", config.string()}};
    ProcessResult r = RunProcess(CAMTEST_CAMCTL, {"--com", "2", "identify"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "model: LQ-4100TZ-QLK\nfamily: Color8K\nversion: 1.0.0\n");
    // The listing shows the pinned URL too, not just device paths.
    r = RunProcess(CAMTEST_CAMCTL, {"ports"}, env);
    EXPECT_NE(r.out.find(ser2net_->TelnetUrl()), std::string::npos) << r.out;
}

// Asks the terminal itself for its output speed. Terminal settings belong to the device and not to
// a descriptor, so a second open sees what ser2net set. A failure returns 0, which equals neither
// speed expected below.
speed_t DeviceSpeed(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios tio{};
    if (fd < 0 || tcgetattr(fd, &tio) != 0) return 0;
    close(fd);
    return cfgetospeed(&tio);
}

// Checks each change at both ends: the rate the client holds as confirmed, and the rate the served
// terminal really has.
TEST_F(Ser2Net, SpeedChangeReachesTheServedDevice) {
    FakeHost fake;
    CameraSession session(fake.host(), nullptr);
    // The port mapped as number 1 is the one Open reaches with 0.
    session.MapComPort(1, ser2net_->TelnetUrl());
    ASSERT_TRUE(session.channel().Open(Transport::ComPort, 9600, 0)) << fake.messages.size();
    EXPECT_EQ(session.serial().net().ConfirmedBaudRate(), 9600u);
    ASSERT_TRUE(session.channel().ChangeBaudRate(460800));
    EXPECT_EQ(session.serial().net().ConfirmedBaudRate(), 460800u) << "ser2net answered";
    EXPECT_EQ(DeviceSpeed(sim_.SlavePath()), static_cast<speed_t>(B460800));
    ASSERT_TRUE(session.channel().ChangeBaudRate(115200));
    EXPECT_EQ(DeviceSpeed(sim_.SlavePath()), static_cast<speed_t>(B115200));
    // A register read after the last change shows that the line still carries commands, not merely
    // that the rates agree.
    int32_t v = 0;
    EXPECT_TRUE(session.command().ReadCmd(cmd::ExposureTime, v));
    EXPECT_EQ(v, 4000);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(Ser2Net, StoppingSer2NetInTheMiddleOfADumpIsAHangUp) {
    sim_.SetFault(sim::Fault::SplitLines);  // every reply in pieces: a dump of several seconds
    ChildProcess camctl(CAMTEST_CAMCTL,
                        {"--port", ser2net_->TelnetUrl(), "--baud", "9600", "dump"});
    ASSERT_TRUE(camctl.Started());
    // Long enough for the dump to be under way, short enough that the split replies keep it from
    // being finished when the server is killed.
    std::this_thread::sleep_for(1500ms);
    ser2net_->Kill();
    // Taken after the kill has returned, so the limit below measures only how fast camctl reacts.
    // The 30 second wait is just an outer bound.
    const auto killed = std::chrono::steady_clock::now();
    const ProcessResult r = camctl.Wait(30s);
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 2500ms)
        << "a hang-up is not waited out like a silent camera";
    EXPECT_EQ(r.exitCode, 3) << r.err;
    // A port given as --port is named as given, not as "COM1 (...)".
    EXPECT_NE(r.err.find("Lost the line to the camera: " + ser2net_->TelnetUrl() + " was"),
              std::string::npos)
        << r.err;
}

TEST_F(Ser2Net, LineComesBackWhenSer2NetIsBack) {
    FakeHost fake;
    CameraSession session(fake.host(), nullptr);
    session.MapComPort(1, ser2net_->TelnetUrl());
    CommChannel& channel = session.channel();
    ASSERT_TRUE(channel.Open(Transport::ComPort, 115200, 0));
    int32_t v = 0;
    // A read that works beforehand ties the failure after the kill to the lost server.
    ASSERT_TRUE(session.command().ReadCmd(cmd::ExposureTime, v));
    ser2net_->Kill();
    // This failing read is what makes the channel notice the loss; the one message it leaves must
    // name the URL.
    EXPECT_FALSE(session.command().ReadCmd(cmd::ExposureTime, v));
    ASSERT_TRUE(channel.LineLost());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].text.find(ser2net_->TelnetUrl()), std::string::npos);
    // Six looks 250 ms apart cover 1.5 seconds with the server down, and none may claim the device
    // is back.
    for (int i = 0; i < 6; ++i) {  // the window's line watch asks four times a second
        EXPECT_FALSE(channel.DeviceBack());
        std::this_thread::sleep_for(250ms);
    }
    ASSERT_TRUE(ser2net_->Start()) << ser2net_->Error();
    ASSERT_TRUE(ser2net_->WaitDeviceReleased());
    bool back = false;
    // Up to 20 looks, about 5 seconds, since the return need not show at the first one.
    for (int i = 0; i < 20 && !back; ++i) {
        back = channel.DeviceBack();
        if (!back) std::this_thread::sleep_for(250ms);
    }
    ASSERT_TRUE(back);
    // DeviceBack only tells that the line can be had again; the channel must be reopened before
    // commands pass.
    ASSERT_TRUE(channel.Reopen());
    EXPECT_TRUE(session.command().ReadCmd(cmd::ExposureTime, v));
    // Still the single message from the loss: neither the looks nor the reopening added another.
    EXPECT_EQ(fake.messages.size(), 1u);
}

}  // namespace
}  // namespace cam::test
