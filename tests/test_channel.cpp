/*
 * Checks two sides of CommChannel: which port and baud rate it opens as the mode changes, and how
 * its settings travel through a settings file. Scripted transports stand in for the real lines and
 * record each open as a pair of port and baud rate, so the tests read the last pair to see what
 * the channel asked for. The settings tests write a file, load it into a channel, change or refuse
 * something, save it and read the file again through a new ToolSettings.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "comm/CommChannel.h"
#include "config/ToolSettings.h"
#include "protocol/ChannelSettingsStore.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

// Members are built in the order they are declared, so the host and the transports exist before
// the channel that is given their addresses, and they outlive it. Keep the channel last.
class Channel : public ::testing::Test {
  protected:
    test::FakeHost fake;
    test::ScriptedTransport com, cl2000, cl2001, cl11;
    CommChannel channel{fake.host(), {&com, &cl2000, &cl2001, &cl11}};
};

TEST(BaudIndex, Mapping) {
    EXPECT_EQ(BaudFromIndex(0), 9600);
    EXPECT_EQ(BaudFromIndex(1), 115200);
    EXPECT_EQ(BaudFromIndex(2), 460800);
    // An index outside the list falls back to 9600.
    EXPECT_EQ(BaudFromIndex(5), 9600);
    // A rate without an index of its own maps to 0, so a round trip turns 19200 into 9600.
    EXPECT_EQ(IndexFromBaud(19200), 0);
    EXPECT_EQ(IndexFromBaud(115200), 1);
    EXPECT_EQ(IndexFromBaud(460800), 2);
}

TEST_F(Channel, EachModeKeepsItsOwnPort) {
    ASSERT_TRUE(channel.Open(Transport::ComPort, 9600, 3));
    ASSERT_TRUE(channel.ChangeMode(Transport::CameraLink2001));
    EXPECT_FALSE(com.IsOpen()) << "only the current mode's port is open";
    // This changes the port of the current mode, CameraLink2001; the 3 given for the COM port must
    // survive, as the switch back shows.
    ASSERT_TRUE(channel.ReopenWithPort(1));
    ASSERT_TRUE(channel.ChangeMode(Transport::ComPort));
    EXPECT_EQ(com.opens.back(), std::make_pair(3, 9600));
    EXPECT_FALSE(cl2001.IsOpen());
    ASSERT_TRUE(channel.ChangeBaudRate(115200));
    EXPECT_EQ(com.opens.back(), std::make_pair(3, 115200));
    ASSERT_TRUE(channel.ChangeMode(Transport::CameraLink2001));
    // The port belongs to the mode but the baud rate is shared: 115200 was set in COM mode and is
    // used here with port 1.
    EXPECT_EQ(cl2001.opens.back(), std::make_pair(1, 115200));
    EXPECT_EQ(channel.GetBaudRateIndex(), 1);
}

TEST_F(Channel, InvalidModeIsRefused) {
    channel.Open(Transport::ComPort, 9600, 0);
    EXPECT_FALSE(channel.Open(TransportFromNumber(7), 9600, 0));
    EXPECT_FALSE(com.IsOpen()) << "the previous port is closed first";
    EXPECT_EQ(channel.GetMode(), Transport::ComPort);
    // Unlike Open, SetMode takes the number unchecked, so the calls below must each cope with it.
    channel.SetMode(TransportFromNumber(7));  // as a hand-edited setting would leave it
    EXPECT_FALSE(channel.Reopen());
    EXPECT_FALSE(channel.Write("rd\r\n"));
    EXPECT_EQ(channel.GetPortName(0), "ERROR");
    EXPECT_EQ(channel.GetPortCount(), 0);
    char c;
    EXPECT_EQ(channel.ReadUntil(&c, 1, 10), 0);
    EXPECT_TRUE(fake.terminal.empty());
}

TEST(ChannelSettings, StartsSlowAndSavesEverything) {
    test::TempFolder folder;
    const std::string ini = folder / "settings.ini";
    test::FakeHost fake;
    test::ScriptedTransport t;
    {
        ToolSettings settings(ini);
        settings.WriteDword(CommunicationMode, 2);
        settings.WriteDword(Baudrate, 115200);
        settings.WriteDword(ComPortNo, 4);
        settings.WriteDword(Cl2001PortIndex, 1);
    }
    {
        ToolSettings settings(ini);
        CommChannel channel(fake.host(), {&t, &t, &t, &t});
        channel.ApplySettings(LoadChannelSettings(settings));
        EXPECT_EQ(channel.GetMode(), Transport::CameraLink2001);
        EXPECT_EQ(channel.GetBaudRate(), 9600) << "a run always starts at 9600";
        EXPECT_EQ(channel.GetPortIndex(), 1);
        EXPECT_EQ(channel.GetPortIndex(Transport::ComPort), 4);
        channel.ChangeBaudRate(460800);
        SaveChannelSettings(settings, channel.Settings());
    }
    ToolSettings settings(ini);
    uint32_t v = 0;
    // Starting from 0 lets a value that was not saved fail the comparison.
    settings.ReadDword(Baudrate, v, 0);
    EXPECT_EQ(v, 460800u);
    settings.ReadDword(Cl2001PortIndex, v, 0);
    EXPECT_EQ(v, 1u);
}

// A hand-edited "Communication Mode" that names no transport is neither opened nor replaced by a
// valid one: it goes back to the file as it came.
TEST(ChannelSettings, StoredModeOutsideTheListIsKeptAndWrittenBack) {
    test::TempFolder folder;
    const std::string ini = folder / "settings.ini";
    test::FakeHost fake;
    test::ScriptedTransport t;
    ToolSettings(ini).WriteDword(CommunicationMode, 9);
    {
        ToolSettings settings(ini);
        CommChannel channel(fake.host(), {&t, &t, &t, &t});
        channel.ApplySettings(LoadChannelSettings(settings));
        EXPECT_FALSE(ValidTransport(channel.GetMode()));
        EXPECT_FALSE(channel.Reopen());
        EXPECT_TRUE(t.opens.empty()) << "no transport stands in for the unknown one";
        SaveChannelSettings(settings, channel.Settings());
    }
    uint32_t v = 0;
    ToolSettings(ini).ReadDword(CommunicationMode, v, 0);
    EXPECT_EQ(v, 9u);
}

}  // namespace
}  // namespace cam
