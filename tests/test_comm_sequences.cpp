// The communication window's camera and line sequences without the window, against the simulated
// camera behind a real pseudo-terminal: the current area, storing into and loading from a flash
// area, Store's enable rule, the port list with its reopen on port 0, and the COM port start
// after an unclean end.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "comm/CommChannel.h"
#include "config/ToolSettings.h"
#include "protocol/ChannelSettingsStore.h"
#include "protocol/FlashArea.h"
#include "protocol/PortList.h"
#include "support/ScriptedTransport.h"
#include "support/SimFixture.h"
#include "support/TempFolder.h"
#include "support/ToolAddress.h"
#include "support/WireLog.h"

namespace cam {
namespace {

using sim::Fault;
using test::SentLines;
using test::SimFixture;

constexpr uint32_t kAreaRegister = 0x01600310;
constexpr uint32_t kLoadRegister = 0x01600314;
constexpr uint32_t kStoreRegister = 0x01600318;

struct AreaCase {
    int32_t value;
    const char* text;
};

class CurrentArea : public testing::TestWithParam<AreaCase> {};

// Fault caught: a wrong register, or a value outside the four areas shown as an area.
TEST_P(CurrentArea, ReadsTheAreaRegisterAndNamesIt) {
    SimFixture f;
    ASSERT_TRUE(f.Open());
    f.camera().Set(kAreaRegister, GetParam().value);
    const int32_t area = ReadFlashArea(f.command());
    EXPECT_EQ(area, GetParam().value);
    EXPECT_EQ(FlashAreaText(area), GetParam().text);
    EXPECT_EQ(SentLines(f.fake), std::vector<std::string>{"rd 0x01600310"});
}

INSTANTIATE_TEST_SUITE_P(Values, CurrentArea,
                         testing::Values(AreaCase{0, "Factory Data"}, AreaCase{1, "User 1 Data"},
                                         AreaCase{2, "User 2 Data"}, AreaCase{3, "User 3 Data"},
                                         AreaCase{4, "Unkown"}, AreaCase{-1, "Unkown"}));

TEST(CurrentArea, AFailedReadIsUnknown) {
    SimFixture f;
    ASSERT_TRUE(f.Open());
    f.server->SetFault(Fault::NoEquals);  // an error text instead of a value
    const int32_t area = ReadFlashArea(f.command());
    EXPECT_EQ(area, -1);
    EXPECT_EQ(FlashAreaText(area), "Unkown");
}

TEST(FlashStore, WritesTheAreaThenTheStoreCommandAndSaysSo) {
    SimFixture f;
    ASSERT_TRUE(f.Open());
    f.camera().Set(test::ToolAddress(f.camera(), cmd::ExposureTime), 4321);
    EXPECT_TRUE(StoreIntoFlashArea(f.command(), f.fake.host(), 2));
    EXPECT_EQ(SentLines(f.fake), (std::vector<std::string>{"wr 0x01600310 2", "wr 0x01600318 1"}));
    EXPECT_EQ(f.fake.progressTitles, std::vector<std::string>{"Now, Storing camera data."});
    EXPECT_EQ(f.fake.progressClosed, 1);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text, "Completed to store current setting data!");
    EXPECT_EQ(f.fake.messages[0].icon, MessageIcon::Information);
    // The camera really stored it: change the value, load area 2, and it is back.
    f.camera().Set(test::ToolAddress(f.camera(), cmd::ExposureTime), 1);
    EXPECT_TRUE(LoadFromFlashArea(f.command(), 2));
    EXPECT_EQ(f.camera().Get(test::ToolAddress(f.camera(), cmd::ExposureTime)), 4321);
}

TEST(FlashStore, ARefusedStoreShowsNoBoxAndClosesTheProgress) {
    SimFixture f;
    ASSERT_TRUE(f.Open());
    // The camera refuses to store into its factory area.
    EXPECT_FALSE(StoreIntoFlashArea(f.command(), f.fake.host(), 0));
    EXPECT_EQ(SentLines(f.fake), (std::vector<std::string>{"wr 0x01600310 0", "wr 0x01600318 1"}));
    EXPECT_TRUE(f.fake.messages.empty());
    EXPECT_EQ(f.fake.progressClosed, 1);
}

TEST(FlashStore, AFailedAreaWriteSendsNoStoreCommand) {
    SimFixture f;
    ASSERT_TRUE(f.Open());
    f.server->SetFault(Fault::NoEquals);
    EXPECT_FALSE(StoreIntoFlashArea(f.command(), f.fake.host(), 1));
    EXPECT_EQ(SentLines(f.fake), std::vector<std::string>{"wr 0x01600310 1"});
    EXPECT_TRUE(f.fake.messages.empty());
    EXPECT_EQ(f.fake.progressClosed, 1);
}

TEST(FlashLoad, WritesTheAreaThenTheLoadCommand) {
    SimFixture f;
    ASSERT_TRUE(f.Open());
    EXPECT_TRUE(LoadFromFlashArea(f.command(), 3));
    EXPECT_EQ(SentLines(f.fake), (std::vector<std::string>{"wr 0x01600310 3", "wr 0x01600314 1"}));
    EXPECT_TRUE(f.fake.messages.empty());
    f.server->SetFault(Fault::NoEquals);
    EXPECT_FALSE(LoadFromFlashArea(f.command(), 1));
    EXPECT_EQ(test::LinesAt(SentLines(f.fake), kLoadRegister).size(), 1u)
        << "no load command after a failed area write";
    EXPECT_TRUE(test::LinesAt(SentLines(f.fake), kStoreRegister).empty());
}

struct StoreRuleCase {
    int selected;
    uint32_t factoryMode;
    bool allowed;
};

class StoreRule : public testing::TestWithParam<StoreRuleCase> {};

// Fault caught: the factory area open to a store outside factory mode, or a user area closed.
TEST_P(StoreRule, FactoryAreaOnlyInFactoryMode) {
    EXPECT_EQ(StoreAllowed(GetParam().selected, GetParam().factoryMode), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Choices, StoreRule,
                         testing::Values(StoreRuleCase{0, 0, false}, StoreRuleCase{0, 1, true},
                                         StoreRuleCase{0, 2, true},  // any non-zero switch
                                         StoreRuleCase{1, 0, true}, StoreRuleCase{3, 0, true},
                                         StoreRuleCase{-1, 0, true}));  // nothing selected

// --- The port list -------------------------------------------------------------------------------

// A Camera Link library that finds no port at all.
class NoPorts : public test::ScriptedTransport {
  public:
    int GetPortCount() override { return 0; }
};

TEST(PortList, ComPortsAndTheOneInUse) {
    test::FakeHost fake;
    test::ScriptedTransport t;
    CommChannel channel(fake.host(), {&t, &t, &t, &t});
    channel.SetPortIndex(Transport::ComPort, 5);
    const PortList list = ListPorts(channel);
    EXPECT_EQ(list.names.size(), 16u);
    EXPECT_EQ(list.names.front(), "PORT0");
    EXPECT_EQ(list.selected, 5);
    EXPECT_TRUE(t.opens.empty()) << "a port in the list is not reopened";
}

TEST(PortList, AStoredPortOutsideTheListReopensOnPortZero) {
    SimFixture f;
    f.session->channel().SetMode(Transport::ComPort);
    f.session->channel().SetPortIndex(Transport::ComPort, 20);
    const PortList list = ListPorts(f.session->channel());
    ASSERT_EQ(list.names.size(), 16u);
    EXPECT_EQ(list.names.front(), "COM1");
    EXPECT_EQ(list.names.back(), "COM16");
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(f.session->channel().GetPortIndex(), 0);
    // COM1 leads to the camera and is open now.
    int32_t area = -1;
    EXPECT_TRUE(f.command().ReadCmd(cmd::FlashArea, area));
}

TEST(PortList, NoPortsSelectsNothingAfterTryingPortZero) {
    test::FakeHost fake;
    NoPorts none;
    CommChannel channel(fake.host(), {&none, &none, &none, &none});
    channel.SetMode(Transport::CameraLink2001);
    channel.SetPortIndex(Transport::CameraLink2001, 0);
    const PortList list = ListPorts(channel);
    EXPECT_TRUE(list.names.empty());
    EXPECT_EQ(list.selected, -1);
    ASSERT_EQ(none.opens.size(), 1u);
    EXPECT_EQ(none.opens[0].first, 0);
}

// --- Start-up after an unclean end ---------------------------------------------------------------

TEST(UncleanEnd, StartsOnTheComPortACleanEndKeepsTheMode) {
    test::TempFolder folder;
    const std::string ini = folder / "settings.ini";
    test::FakeHost fake;
    test::ScriptedTransport t;
    CommChannel channel(fake.host(), {&t, &t, &t, &t});
    {
        ToolSettings settings(ini);  // a fresh file: no clean end seen
        channel.SetMode(Transport::CameraLink2001);
        channel.SetPortIndex(Transport::CameraLink2001, 1);
        ForceComPortAfterUncleanShutdown(channel, settings);
        EXPECT_EQ(channel.GetMode(), Transport::ComPort);
        EXPECT_EQ(channel.GetPortIndex(Transport::CameraLink2001), 1) << "the port indices stay";
        EXPECT_TRUE(t.opens.empty()) << "nothing is opened";
        settings.MarkCleanShutdown();
    }
    {
        ToolSettings settings(ini);
        channel.SetMode(Transport::CameraLink2001);
        ForceComPortAfterUncleanShutdown(channel, settings);
        EXPECT_EQ(channel.GetMode(), Transport::CameraLink2001);
    }
}

}  // namespace
}  // namespace cam
