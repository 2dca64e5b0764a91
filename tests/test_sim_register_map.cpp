// The tool's register tables against the simulated camera's own map: every address the command
// table names, with the addresses of each family in force, is a register of that family's camera
// and holds the feature the tool takes it for. A mistyped or swapped address in either table
// fails here before it can pass every test that uses it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "sim/SimRegisterMap.h"
#include "support/ToolAddress.h"

namespace cam {
namespace {

using sim::RegKind;
using sim::SimRegister;

enum class Use { Setting, Read, Action, Text };

struct Meaning {
    const char* name;
    Use use;
};

// What the tool does with each command no control is bound to.
const std::map<int, Meaning> kUnboundCommands = {
    {0, {"Device Type", Use::Read}},
    {1, {"Device Scan Type", Use::Read}},
    {2, {"Device Vendor Name", Use::Text}},
    {3, {"Device Model Name", Use::Text}},
    {4, {"Device Version", Use::Text}},
    {5, {"Device Firmware Version", Use::Text}},
    {6, {"Device Serial Number", Use::Text}},
    {7, {"Device User ID", Use::Text}},
    {8, {"Sensor ID", Use::Text}},
    {9, {"FPGA Version", Use::Text}},
    {10, {"XML Version", Use::Text}},
    {12, {"Device Temperature", Use::Read}},
    {14, {"Device Voltage", Use::Read}},
    {15, {"Device State Refresh", Use::Action}},
    {16, {"LVDS Re Training", Use::Action}},
    {17, {"Device Reset", Use::Action}},
    {20, {"Width Max", Use::Read}},
    {27, {"Field Rset", Use::Action}},
    {31, {"Measured Exposure Time", Use::Read}},
    {32, {"Exposure Time Min", Use::Read}},
    {33, {"Exposure Time Max", Use::Read}},
    {35, {"Linetime MIN", Use::Read}},
    {36, {"Linetime MAX", Use::Read}},
    {37, {"Measured Line Rate", Use::Read}},
    {38, {"Measured Ext Trigger Rate", Use::Read}},
    {39, {"Ext Trigger Dropped", Use::Read}},
    {40, {"Ext Trigger Dropped Clear", Use::Action}},
    {41, {"Ext Trigger Count", Use::Read}},
    {42, {"Ext Trigger Count Clear", Use::Action}},
    {43, {"Input Ext Trigger Count", Use::Read}},
    {44, {"SOL Count", Use::Read}},
    {45, {"EOL Count", Use::Read}},
    {46, {"axidgtvalid Count", Use::Read}},
    {47, {"Cameratvalid Count", Use::Read}},
    {70, {"FFC User Set Load", Use::Action}},
    {77, {"FFC Cal FPN", Use::Action}},
    {78, {"FFC Cal PRNU", Use::Action}},
    {92, {"Reserved", Use::Read}},
    {106, {"LUT Load", Use::Action}},
    {107, {"LUT Save", Use::Action}},
    {110, {"User Set Selector", Use::Setting}},
    {111, {"User Set Load", Use::Action}},
    {112, {"User Set Save", Use::Action}},
};

// Commands that name another command's register on purpose: the hidden "Data Size", "Parity"
// and "Stop Bits" controls sit on the user set registers, and one register divides the line
// trigger on the 8k cameras and pre-divides it on the 16k camera.
int OwnerOf(int cmdId, CameraFamily family) {
    if (cmdId >= 120 && cmdId <= 122) return cmdId - 9;
    if (cmdId == 51 && family == CameraFamily::Mono16K) return 52;
    if (cmdId == 52 && family != CameraFamily::Mono16K) return 51;
    return cmdId;
}

Meaning MeaningOf(int cmdId) {
    for (const ControlBinding& row : ControlBindingTable::DefaultRows())
        if (row.cmdId == cmdId) return {row.caption, Use::Setting};
    const auto it = kUnboundCommands.find(cmdId);
    return it == kUnboundCommands.end() ? Meaning{"?", Use::Read} : it->second;
}

bool KindServes(RegKind kind, Use use) {
    switch (use) {
        case Use::Setting:
            return kind == RegKind::Setting;
        case Use::Read:
            return kind == RegKind::ReadOnly || kind == RegKind::Counter;
        case Use::Action:
            return kind == RegKind::Action;
        case Use::Text:
            return kind == RegKind::Text || kind == RegKind::EditableText;
    }
    return false;
}

class ToolTablesAgainstCamera : public ::testing::TestWithParam<CameraFamily> {};

TEST_P(ToolTablesAgainstCamera, EveryCommandAddressHoldsTheFeatureTheToolTakesItFor) {
    const CameraFamily family = GetParam();
    for (int cmdId = 0; cmdId < CommandTable::kCount; ++cmdId) {
        const uint32_t address = test::ToolAddress(cmdId, family);
        const SimRegister* reg = sim::FindSimRegister(address, family);
        ASSERT_NE(reg, nullptr) << "command " << cmdId << ": no register at 0x" << std::hex
                                << address << " on a " << FamilyName(family) << " camera";
        const Meaning meaning = MeaningOf(OwnerOf(cmdId, family));
        EXPECT_STREQ(reg->name, meaning.name) << "command " << cmdId;
        EXPECT_EQ(reg->address, address) << "command " << cmdId << " points inside a text";
        EXPECT_TRUE(KindServes(reg->kind, meaning.use)) << "command " << cmdId << " " << reg->name;
    }
}

// The one register used by its address alone: the last word of the user ID.
TEST_P(ToolTablesAgainstCamera, UserIdLastWordIsPartOfTheUserId) {
    const SimRegister* reg = sim::FindSimRegister(0x000001C0, GetParam());
    ASSERT_NE(reg, nullptr);
    EXPECT_STREQ(reg->name, "Device User ID");
    EXPECT_EQ(reg->kind, RegKind::EditableText);
}

INSTANTIATE_TEST_SUITE_P(Families, ToolTablesAgainstCamera,
                         ::testing::Values(CameraFamily::Mono8K, CameraFamily::Color8K,
                                           CameraFamily::Mono16K),
                         [](const auto& info) { return std::string(FamilyName(info.param)); });

// The family decides what sits at a shared address; a camera never answers at the address of
// another family's register.
TEST(SimRegisterMap, FamilyAddressesDoNotLeak) {
    EXPECT_EQ(sim::FindSimRegister(0x01209050, CameraFamily::Mono16K), nullptr);
    EXPECT_EQ(sim::FindSimRegister(0x0120C050, CameraFamily::Mono8K), nullptr);
    EXPECT_STREQ(sim::FindSimRegister(0x0100106C, CameraFamily::Mono8K)->name, "Ext Trigger Count");
    EXPECT_STREQ(sim::FindSimRegister(0x0100106C, CameraFamily::Mono16K)->name,
                 "Input Ext Trigger Count");
    EXPECT_EQ(sim::FindSimRegister(0x01001010, CameraFamily::Unidentified), nullptr);
}

}  // namespace
}  // namespace cam
