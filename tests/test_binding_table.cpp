#include <gtest/gtest.h>

#include <set>

#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"
#include "support/FakeHost.h"

namespace cam {
namespace {

class Bindings : public ::testing::Test {
  protected:
    test::FakeHost fake;
    ControlBindingTable table{&fake.host()};

    std::string LastMessage() const {
        return fake.messages.empty() ? std::string() : fake.messages.back().text;
    }
};

TEST_F(Bindings, ShapeOfTheTable) {
    std::set<int> ctrls;
    std::set<CmdId> cmds;
    for (int i = 0; i < table.size(); ++i) {
        ctrls.insert(table.row(i).ctrlId);
        cmds.insert(table.row(i).cmdId);
        EXPECT_FALSE(table.row(i).openBounds);
        EXPECT_FALSE(table.row(i).factory);
        EXPECT_FALSE(table.IsFactoryParam(table.row(i).ctrlId));
    }
    EXPECT_EQ(ctrls.size(), 81u) << "control IDs are unique";
    EXPECT_EQ(cmds.size(), 81u) << "command IDs are unique";
    EXPECT_EQ(table.CountBindings(), 81);
    EXPECT_EQ(table.CountOrdinaryBindings(), 81);
    EXPECT_EQ(table.CountReadableBindings(), 81);
    EXPECT_EQ(table.CountReadableOrdinaryBindings(), 81);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(Bindings, StartValuesAndCommit) {
    EXPECT_EQ(table.GetDataValue(ctrl::Width), 8192);
    EXPECT_EQ(table.GetCommittedValue(ctrl::Width), 0);
    table.CommitDataValues();
    EXPECT_EQ(table.GetCommittedValue(ctrl::Width), 8192);
    EXPECT_TRUE(table.SetDataValue(ctrl::ExposureTime, 5000));
    EXPECT_EQ(table.GetCommittedValue(ctrl::ExposureTime), 4000);
    table.CommitDataValues();
    EXPECT_EQ(table.GetCommittedValue(ctrl::ExposureTime), 5000);
}

TEST_F(Bindings, LookupsBetweenControlsAndCommands) {
    EXPECT_EQ(table.ToCmdId(ctrl::BaudRate), cmd::BaudRate);
    EXPECT_EQ(table.ToCtrlId(cmd::BaudRate), ctrl::BaudRate);
    int lo = 0, hi = 0;
    EXPECT_TRUE(table.GetDataRange(ctrl::Gamma, lo, hi));
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 700);
    EXPECT_TRUE(table.IsInDataRange(ctrl::Gamma, 700));
    EXPECT_FALSE(table.IsInDataRange(ctrl::Gamma, 800));
    EXPECT_EQ(table.GetMasterFileCommand(ctrl::Height), 0);
    EXPECT_EQ(table.GetMasterFileCommand(ctrl::ExposureTime), 1);
    EXPECT_EQ(table.FindByCaption("exposure time"), table.CtrlId2TblIndex(ctrl::ExposureTime));
    EXPECT_TRUE(fake.messages.empty());
}

struct MissCase {
    std::function<int(ControlBindingTable&)> call;
    int result;
    const char* message;
};

TEST_F(Bindings, FailedLookupsReportAndReturn) {
    const MissCase cases[] = {
        {[](ControlBindingTable& t) { return t.GetDataValue(1); }, -1,
         "Unexpected error occurred in GetDataValue()."},
        {[](ControlBindingTable& t) { return t.GetCommittedValue(1); }, -1,
         "Unexpected error occurred in GetDataValue()."},
        {[](ControlBindingTable& t) { return t.SetDataValue(1, 5); }, 0,
         "Unexpected error occurred in SetDataValue()."},
        {[](ControlBindingTable& t) { return t.ToCmdId(1) ? 0 : -1; }, -1,
         "Unexpected error occurred in ToCmdId()."},
        {[](ControlBindingTable& t) { return t.ToCtrlId(*CmdFromNumber(92)); }, -1,
         "Unexpected error occurred in ToCtrlId(): Command id is 92"},
        {[](ControlBindingTable& t) { return t.GetBoundsMode(1); }, -1,
         "Unexpected error occurred in CtrlId2TblIndex()."},
        {[](ControlBindingTable& t) { return t.SetMasterFileCommand(cmd::DeviceType, 1); }, 0,
         "Unexpected error occurred in SetMasterFileCommand()."},
        {[](ControlBindingTable& t) { return t.IsFactoryParam(26); }, 0,
         "ERROR: IsFactoryParam(): Control id \"26: 0x1a\" is not registered in database table"},
    };
    for (const auto& c : cases) {
        fake.messages.clear();
        EXPECT_EQ(c.call(table), c.result) << c.message;
        ASSERT_EQ(fake.messages.size(), 1u) << c.message;
        EXPECT_EQ(fake.messages[0].text, c.message);
        EXPECT_EQ(fake.messages[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(table.GetMasterFileCommand(1), 0) << "no message for an unknown control";
}

TEST_F(Bindings, SetMasterFileCommandWithBadFlagStillSets) {
    EXPECT_TRUE(table.SetMasterFileCommand(cmd::ExposureTime, 2));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Invalid Parameter in SetMasterFileCommand().");
    EXPECT_EQ(table.GetMasterFileCommand(ctrl::ExposureTime), 2);
}

}  // namespace
}  // namespace cam
