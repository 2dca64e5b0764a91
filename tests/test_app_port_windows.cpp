// Windows side by side on several cameras, each started on a port of its own, sharing one
// settings file: each keeps its place and port in the section of its device, whichever window
// closes last, and names its port and its camera's serial number in the title.

#include <gtest/gtest.h>

#include <QSettings>
#include <memory>
#include <ostream>
#include <string>

#include "app/PortSection.h"
#include "app/QtHost.h"
#include "app/ToolApplication.h"
#include "app/ToolOptions.h"
#include "app/WindowPlaces.h"
#include "gui/AppFixture.h"
#include "protocol/ChannelSettingsStore.h"
#include "support/TempFolder.h"

namespace cam::test {
namespace {

// A simulated camera on a pseudo-terminal with a serial number of its own.
std::unique_ptr<sim::SimServer> StartCamera(const std::string& serial) {
    sim::SimConfig config;
    EXPECT_TRUE(sim::ParseSimConfig("mono8k", config));
    auto server = std::make_unique<sim::SimServer>(config);
    EXPECT_TRUE(server->Start());
    server->camera().SetText(ToolAddress(server->camera(), cmd::SerialNumber), serial);
    return server;
}

// One window as `camtool --settings FILE --port PORT` runs it: the settings in the port's
// section, the place put back at start, and what a normal exit writes at Close.
class PortWindow {
  public:
    PortWindow(const std::string& iniPath, const std::string& port) {
        options_.port = port;
        settings = std::make_unique<ToolSettings>(iniPath, PortSection(port));
        factory_ = std::make_unique<FactoryMode>(*settings);
        WireTestHost(host_, fake, progress_, pump_);
        session = std::make_unique<CameraSession>(host_, settings.get());
        session->command().SetWaitPump(&pump_);
        session->channel().ApplySettings(LoadChannelSettings(*settings));
        UseComOneFor(*session, port);
        dialog = std::make_unique<MainDialog>(
            ToolServices{*session, *settings, *factory_, host_, &progress_, {}, {}});
        dialog->SetTitlePort(port);
        pump_.SetMainWindow(dialog.get());
        places_ = std::make_unique<WindowPlaces>(*settings);
        restored = places_->Restore(*dialog, kMainWindowPlace);
    }
    ~PortWindow() {
        pump_.SetMainWindow(nullptr);
        places_.reset();
        dialog.reset();
        session.reset();
    }

    void ShowAndConnect() {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->connection().Connect();
    }
    // What the tool writes when the operator closes the window.
    void Close() {
        places_->SaveAll();
        SaveAtExit(*settings, *factory_, session->channel().Settings(), options_);
    }

    FakeHost fake;
    std::unique_ptr<ToolSettings> settings;
    std::unique_ptr<CameraSession> session;
    std::unique_ptr<MainDialog> dialog;
    bool restored = false;

  private:
    ToolOptions options_;
    std::unique_ptr<FactoryMode> factory_;
    ProgressDialog progress_;
    GuiEventPump pump_{progress_};
    Host host_;
    std::unique_ptr<WindowPlaces> places_;
};

QString TitleWith(const std::string& port, const std::string& serial) {
    QString title = MainWindowTitle() + QString::fromUtf8(" — ") + QString::fromStdString(port);
    if (!serial.empty()) title += QString::fromUtf8(" — SN ") + QString::fromStdString(serial);
    return title;
}

class TwoPortWindows : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        cameraA_ = StartCamera("11111111");
        cameraB_ = StartCamera("22222222");
        folder_.Link(cameraA_->SlavePath(), "camera-a");
        folder_.Link(cameraB_->SlavePath(), "camera-b");
    }
    void TearDown() override {
        cameraA_->Stop();
        cameraB_->Stop();
    }
    std::string Ini() const { return folder_ / "settings.ini"; }

    TempFolder folder_;
    std::unique_ptr<sim::SimServer> cameraA_;
    std::unique_ptr<sim::SimServer> cameraB_;
};

// Fault caught: the window that closes last overwriting the other's place and port, or a link
// to the device and the device itself taken for two different cameras.
TEST_P(TwoPortWindows, EachKeepsItsPlaceAndPortInEitherCloseOrder) {
    const bool aClosesFirst = GetParam();
    {
        PortWindow a(Ini(), folder_ / "camera-a");
        PortWindow b(Ini(), folder_ / "camera-b");
        EXPECT_FALSE(a.restored);
        a.ShowAndConnect();
        b.ShowAndConnect();
        a.dialog->resize(610, 430);
        a.dialog->move(37, 41);
        b.dialog->resize(400, 300);
        b.dialog->move(150, 100);
        (aClosesFirst ? a : b).Close();
        (aClosesFirst ? b : a).Close();
    }
    // The next start names the devices themselves, not the links.
    PortWindow a(Ini(), cameraA_->SlavePath());
    PortWindow b(Ini(), cameraB_->SlavePath());
    ASSERT_TRUE(a.restored);
    ASSERT_TRUE(b.restored);
    EXPECT_TRUE(a.settings->PreviousShutdownWasClean());
    EXPECT_TRUE(b.settings->PreviousShutdownWasClean());
    a.ShowAndConnect();
    b.ShowAndConnect();
    EXPECT_EQ(a.dialog->pos(), QPoint(37, 41));
    EXPECT_EQ(a.dialog->size(), QSize(610, 430));
    EXPECT_EQ(b.dialog->pos(), QPoint(150, 100));
    EXPECT_EQ(b.dialog->size(), QSize(400, 300));
    EXPECT_EQ(a.settings->ReadText(kWindowPortName, "", ToolSettings::Scope::Window),
              folder_ / "camera-a");
    EXPECT_EQ(b.settings->ReadText(kWindowPortName, "", ToolSettings::Scope::Window),
              folder_ / "camera-b");
    // The plain window's values are where they were: untouched.
    QSettings raw(QString::fromStdString(Ini()), QSettings::IniFormat);
    for (const char* name : {"Main Window Geometry", "Com Port No", "Control Mode",
                             "Previous Application Shutdown Status"})
        EXPECT_FALSE(raw.contains(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(CloseOrder, TwoPortWindows, testing::Bool(),
                         [](const auto& info) { return info.param ? "AFirst" : "BFirst"; });

// Fault caught: a title that does not tell the windows apart, keeps a serial number the camera
// no longer gives, or shows one before any camera has answered.
TEST_F(TwoPortWindows, TitleNamesThePortAndTheSerialNumberOfEachConnect) {
    const std::string portA = folder_ / "camera-a";
    PortWindow a(Ini(), portA);
    PortWindow b(Ini(), cameraB_->SlavePath());
    EXPECT_EQ(a.dialog->windowTitle(), TitleWith(portA, ""));
    a.ShowAndConnect();
    b.ShowAndConnect();
    EXPECT_EQ(a.dialog->windowTitle(), TitleWith(portA, "11111111"));
    EXPECT_EQ(b.dialog->windowTitle(), TitleWith(cameraB_->SlavePath(), "22222222"));

    cameraA_->camera().SetText(ToolAddress(cameraA_->camera(), cmd::SerialNumber), "33333333");
    a.dialog->connection().Reload();
    EXPECT_EQ(a.dialog->windowTitle(), TitleWith(portA, "33333333"));
}

// Fault caught: a port window that dies taking the plain window's clean-shutdown mark with it,
// so that the plain window drops its Camera Link mode for the COM port at its next start.
TEST_F(TwoPortWindows, PortWindowThatDiesLeavesThePlainWindowsRecoveryAlone) {
    {
        ToolSettings plain(Ini());
        plain.WriteDword(CommunicationMode, TransportIndex(Transport::CameraLink2001));
        plain.MarkCleanShutdown();
    }
    {
        PortWindow dies(Ini(), folder_ / "camera-a");
        dies.ShowAndConnect();
    }  // gone without the exit's writes
    ToolSettings plain(Ini());
    FakeHost fake;
    Host host;
    host.messages = &fake;
    CameraSession session(host, &plain);
    session.channel().ApplySettings(LoadChannelSettings(plain));
    ForceComPortAfterUncleanShutdown(session.channel(), plain);
    EXPECT_EQ(session.channel().Settings().mode, Transport::CameraLink2001);
    EXPECT_FALSE(PortWindow(Ini(), cameraA_->SlavePath()).settings->PreviousShutdownWasClean())
        << "the port window itself did end uncleanly";
}

TEST(PortWindowTitle, WithoutACameraOnlyThePort) {
    TempFolder folder;
    const std::string port = folder / "no-such-port";
    PortWindow window(folder / "settings.ini", port);
    window.ShowAndConnect();
    EXPECT_EQ(window.dialog->windowTitle(), TitleWith(port, ""));
    EXPECT_EQ(MainWindowTitle("", "12345678"), MainWindowTitle()) << "no port: the plain title";
}

// --- Section names ---------------------------------------------------------------------------

struct SectionCase {
    const char* name;
    const char* port;  // below the fake root; "{root}" stands for it
    const char* section;
};
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.port;
}

// A fake /dev with a USB adapter behind a by-id link and a built-in port without one.
class PortSectionName : public testing::TestWithParam<SectionCase> {
  protected:
    void SetUp() override {
        root_.MakeFolder("dev");
        root_.MakeFolder("dev/serial");
        root_.MakeFolder("dev/serial/by-id");
        root_.Touch("dev/ttyUSB0");
        root_.Touch("dev/ttyS0");
        root_.Link("../../ttyUSB0", "dev/serial/by-id/usb-FTDI_X_A10K-if00-port0");
        root_.Link(root_ / "dev/ttyUSB0", "camera-link");
    }
    std::string Port() const {
        std::string port = GetParam().port;
        const size_t at = port.find("{root}");
        if (at != std::string::npos) port.replace(at, 6, root_.path());
        return port;
    }

    TempFolder root_;
};

// Fault caught: one device under two names getting two sections (its by-id link, a link of the
// user's, the node itself), or a section name the settings file cannot hold.
TEST_P(PortSectionName, IsTheDevicesStableName) {
    const SerialDeviceDirs dirs{root_ / "dev", root_ / "sys"};
    EXPECT_EQ(PortSection(Port(), dirs), GetParam().section);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, PortSectionName,
    testing::Values(
        SectionCase{"NodeWithByIdLink", "{root}/dev/ttyUSB0", "Port usb-FTDI_X_A10K-if00-port0"},
        SectionCase{"ByIdLink", "{root}/dev/serial/by-id/usb-FTDI_X_A10K-if00-port0",
                    "Port usb-FTDI_X_A10K-if00-port0"},
        SectionCase{"UsersLink", "{root}/camera-link", "Port usb-FTDI_X_A10K-if00-port0"},
        SectionCase{"NodeWithoutByIdLink", "{root}/dev/ttyS0", "Port ttyS0"},
        SectionCase{"DeviceNotPluggedIn", "{root}/dev/ttyUSB7", "Port ttyUSB7"},
        SectionCase{"NetworkPort", "rfc2217://line3-pc:4001", "Port rfc2217___line3-pc_4001"},
        SectionCase{"NoPort", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam::test
