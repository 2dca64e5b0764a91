/*
 * Checks the table that ties control IDs to camera commands. The rows are one constant schema
 * shared by all tables, while each table keeps its own current value, committed value and known
 * flag per row. A value set in a table reaches the committed side only through CommitDataValues.
 * Look-ups come in two kinds: some return an empty result in silence, others also send one message
 * to the host. The fixture's fake host records those messages, so the tests can demand either none
 * or exactly one with a given text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <type_traits>

#include "protocol/BindingSchema.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"
#include "support/FakeHost.h"

namespace cam {
namespace {

// The rows are the shared const schema; a table only reaches them read-only.
static_assert(
    std::is_same_v<decltype(std::declval<const ControlBindingTable&>().row(0)), const BindingRow&>);
// The schema must come back as a reference to the one const array: a copy would break the address
// comparisons further down, and the row count is part of the type.
static_assert(std::is_same_v<decltype(BindingRows()), const std::array<BindingRow, kBindingRows>&>);

class Bindings : public ::testing::Test {
  protected:
    // Declared before the table, which is built with a pointer to this host; members are built in
    // order and destroyed in reverse, so the host outlives the table.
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
    // A set drops duplicates, so an ID used by two of the 81 rows would leave 80 or fewer here.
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
    // Start values count as current, not committed, so this is 0 until the first commit.
    // ExposureTime then shows the gap: committed 4000, set to 5000, still 4000 until the second
    // commit.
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
    // The upper bound belongs to the range: with 10 to 700, the value 700 passes and 800 does not.
    EXPECT_TRUE(table.IsInDataRange(ctrl::Gamma, 700));
    EXPECT_FALSE(table.IsInDataRange(ctrl::Gamma, 800));
    EXPECT_EQ(table.GetBoundsMode(ctrl::Gamma), false);
    EXPECT_FALSE(table.GetMasterFileCommand(ctrl::Height));
    EXPECT_TRUE(table.GetMasterFileCommand(ctrl::ExposureTime));
    // Must hold before the comparisons below: two empty results would compare equal, and the last
    // one dereferences the index.
    ASSERT_TRUE(table.CtrlId2TblIndex(ctrl::ExposureTime));
    EXPECT_EQ(table.FindByCaption("exposure time"), table.CtrlId2TblIndex(ctrl::ExposureTime));
    EXPECT_EQ(table.FindByCmdId(cmd::ExposureTime), table.CtrlId2TblIndex(ctrl::ExposureTime));
    EXPECT_EQ(table.row(*table.CtrlId2TblIndex(ctrl::ExposureTime)).ctrlId, ctrl::ExposureTime);
    EXPECT_TRUE(fake.messages.empty());
}

// Two tables share the schema's rows but keep values of their own.
TEST(BindingSchema, TablesShareTheRowsNotTheValues) {
    ControlBindingTable first, second;
    const int width = *first.CtrlId2TblIndex(ctrl::Width);
    // Compares addresses, not contents: equal copies of a row would not do.
    EXPECT_EQ(&first.row(width), &second.row(width));
    EXPECT_EQ(&first.row(width), &BindingRows()[width]);
    EXPECT_EQ(BindingRows()[width].startValue, 8192);

    EXPECT_TRUE(first.SetDataValue(ctrl::Width, 1024));
    first.CommitDataValues();
    EXPECT_EQ(first.GetCommittedValue(ctrl::Width), 1024);
    EXPECT_TRUE(first.IsKnown(ctrl::Width));
    EXPECT_EQ(second.GetDataValue(ctrl::Width), 8192);
    EXPECT_EQ(second.GetCommittedValue(ctrl::Width), 0);
    EXPECT_FALSE(second.IsKnown(ctrl::Width));
    EXPECT_EQ(ControlBindingTable().GetDataValue(ctrl::Width), 8192) << "a new table starts over";
}

// Look-ups that ask, not demand, find nothing without a message.
TEST_F(Bindings, SilentLookupsOfWhatNoRowHas) {
    EXPECT_EQ(table.CtrlId2TblIndex(1), std::nullopt);
    EXPECT_EQ(table.FindByCmdId(cmd::DeviceType), std::nullopt);
    EXPECT_EQ(table.FindByCaption("Exposure"), std::nullopt);
    EXPECT_EQ(BindingOfCtrl(1), std::nullopt);
    EXPECT_EQ(BindingOfCmd(*CmdFromNumber(92)), std::nullopt);
    EXPECT_EQ(BindingOfCaption(""), std::nullopt);
    EXPECT_FALSE(table.IsKnown(1));
    // Unlike the look-ups above, this one answers an unknown control with 0 instead of an empty
    // result.
    EXPECT_EQ(table.GetMasterFileCommand(1), 0) << "no message for an unknown control";
    EXPECT_TRUE(fake.messages.empty());
}

// A call that must fail and the two lines of its message. std::function is needed because the
// range case captures local variables, which a plain function pointer cannot.
struct MissCase {
    std::function<bool(ControlBindingTable&)> failed;  // true when the call gave nothing
    const char* firstLine;
    const char* secondLine;
};

TEST_F(Bindings, FailedLookupsReportWhatWasAskedAndReturnNothing) {
    // Marker values: a failed GetDataRange must leave both untouched.
    int lo = -5, hi = -5;
    // The first line does not always name the method called: GetCommittedValue reports as
    // GetDataValue, and the range and bounds queries as CtrlId2TblIndex. The second line tells
    // them apart by what was asked. A caller's context, such as a file line, is added in brackets.
    const MissCase cases[] = {
        {[](ControlBindingTable& t) { return !t.GetDataValue(1); },
         "Unexpected error occurred in GetDataValue().",
         "control 1 has no binding row (asked for its value)"},
        {[](ControlBindingTable& t) { return !t.GetCommittedValue(1); },
         "Unexpected error occurred in GetDataValue().",
         "control 1 has no binding row (asked for its committed value)"},
        {[](ControlBindingTable& t) { return !t.SetDataValue(1, 5); },
         "Unexpected error occurred in SetDataValue().",
         "control 1 has no binding row (asked to set its value)"},
        {[](ControlBindingTable& t) {
             // This call returns nothing to test, so the case rests on its message alone.
             t.MarkUnknown(2);
             return true;
         },
         "Unexpected error occurred in MarkUnknown().",
         "control 2 has no binding row (asked to mark its value unknown)"},
        {[](ControlBindingTable& t) { return !t.ToCmdId(1); },
         "Unexpected error occurred in ToCmdId().",
         "control 1 has no binding row (asked for its command)"},
        {[](ControlBindingTable& t) { return !t.ToCtrlId(*CmdFromNumber(92)); },
         "Unexpected error occurred in ToCtrlId(): Command id is 92",
         "command 92 is bound to no control"},
        {[](ControlBindingTable& t) { return !t.ToCtrlId(cmd::DeviceType, "line 4 of a.cam"); },
         "Unexpected error occurred in ToCtrlId(): Command id is 0",
         "command 0 (DeviceType) is bound to no control (line 4 of a.cam)"},
        {[&](ControlBindingTable& t) { return !t.GetDataRange(1, lo, hi) && lo == -5 && hi == -5; },
         "Unexpected error occurred in CtrlId2TblIndex().",
         "control 1 has no binding row (asked for its range)"},
        {[](ControlBindingTable& t) { return !t.IsInDataRange(1, 0); },
         "Unexpected error occurred in CtrlId2TblIndex().",
         "control 1 has no binding row (asked whether a value is in its range)"},
        {[](ControlBindingTable& t) { return !t.GetBoundsMode(1); },
         "Unexpected error occurred in CtrlId2TblIndex().",
         "control 1 has no binding row (asked for its bounds)"},
        {[](ControlBindingTable& t) { return !t.IsFactoryParam(26); },
         "ERROR: IsFactoryParam(): Control id \"26: 0x1a\" is not registered in database table",
         "control 26 has no binding row (asked whether it is a factory parameter)"},
    };
    for (const auto& c : cases) {
        // All cases share one table and host, so without this the count of 1 would fail from the
        // second case on.
        fake.messages.clear();
        EXPECT_TRUE(c.failed(table)) << c.firstLine;
        ASSERT_EQ(fake.messages.size(), 1u) << c.firstLine;
        EXPECT_EQ(fake.messages[0].text, std::string(c.firstLine) + "\n" + c.secondLine);
        EXPECT_EQ(fake.messages[0].icon, MessageIcon::Exclamation);
    }
}

// A failed look-up changes no row.
TEST_F(Bindings, FailedWritesLeaveEveryRowAsItWas) {
    table.SetDataValue(1, 5);
    table.MarkUnknown(1);
    for (int i = 0; i < table.size(); ++i) {
        // A write that fell through to some row would show here as 5 in place of its start value.
        EXPECT_EQ(table.state(i).value, table.row(i).startValue) << i;
        EXPECT_FALSE(table.state(i).known) << i;
    }
}

}  // namespace
}  // namespace cam
