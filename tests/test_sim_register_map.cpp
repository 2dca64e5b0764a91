// The tool's register tables against the simulated camera's own map: every address the command
// table names, with the addresses of each family in force, is a register of that family's camera
// and holds the feature the tool takes it for. A mistyped or swapped address in either table
// fails here before it can pass every test that uses it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "protocol/BindingSchema.h"
#include "protocol/CommandTable.h"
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
const std::map<CmdId, Meaning> kUnboundCommands = {
    {cmd::DeviceType, {"Device Type", Use::Read}},
    {cmd::ScanType, {"Device Scan Type", Use::Read}},
    {cmd::VendorName, {"Device Vendor Name", Use::Text}},
    {cmd::ModelName, {"Device Model Name", Use::Text}},
    {cmd::DeviceVersion, {"Device Version", Use::Text}},
    {cmd::FirmwareVersion, {"Device Firmware Version", Use::Text}},
    {cmd::SerialNumber, {"Device Serial Number", Use::Text}},
    {cmd::UserId, {"Device User ID", Use::Text}},
    {cmd::SensorId, {"Sensor ID", Use::Text}},
    {cmd::FpgaVersion, {"FPGA Version", Use::Text}},
    {cmd::XmlVersion, {"XML Version", Use::Text}},
    {cmd::DeviceTemperature, {"Device Temperature", Use::Read}},
    {cmd::DeviceVoltage, {"Device Voltage", Use::Read}},
    {cmd::RefreshDeviceState, {"Device State Refresh", Use::Action}},
    {cmd::LvdsReTraining, {"LVDS Re Training", Use::Action}},
    {cmd::Reset, {"Device Reset", Use::Action}},
    {cmd::WidthLimit, {"Width Max", Use::Read}},
    {cmd::FieldRset, {"Field Rset", Use::Action}},
    {cmd::MeasuredExposureTime, {"Measured Exposure Time", Use::Read}},
    {cmd::ExposureTimeMin, {"Exposure Time Min", Use::Read}},
    {cmd::ExposureTimeMax, {"Exposure Time Max", Use::Read}},
    {cmd::LinetimeMin, {"Linetime MIN", Use::Read}},
    {cmd::LinetimeMax, {"Linetime MAX", Use::Read}},
    {cmd::MeasuredLineRate, {"Measured Line Rate", Use::Read}},
    {cmd::MeasuredExtTriggerRate, {"Measured Ext Trigger Rate", Use::Read}},
    {cmd::ExtTriggerDropped, {"Ext Trigger Dropped", Use::Read}},
    {cmd::ExtTriggerDroppedClear, {"Ext Trigger Dropped Clear", Use::Action}},
    {cmd::ExtTriggerCount, {"Ext Trigger Count", Use::Read}},
    {cmd::ExtTriggerCountClear, {"Ext Trigger Count Clear", Use::Action}},
    {cmd::InputExtTriggerCount, {"Input Ext Trigger Count", Use::Read}},
    {cmd::SolCount, {"SOL Count", Use::Read}},
    {cmd::EolCount, {"EOL Count", Use::Read}},
    {cmd::AxidgtvalidCount, {"axidgtvalid Count", Use::Read}},
    {cmd::CameratvalidCount, {"Cameratvalid Count", Use::Read}},
    {cmd::FfcUserSetLoad, {"FFC User Set Load", Use::Action}},
    {cmd::FfcCalFpn, {"FFC Cal FPN", Use::Action}},
    {cmd::FfcCalPrnu, {"FFC Cal PRNU", Use::Action}},
    {*CmdFromNumber(92), {"Reserved", Use::Read}},
    {cmd::LutLoad, {"LUT Load", Use::Action}},
    {cmd::LutSave, {"LUT Save", Use::Action}},
    {cmd::FlashArea, {"User Set Selector", Use::Setting}},
    {cmd::FlashLoad, {"User Set Load", Use::Action}},
    {cmd::FlashStore, {"User Set Save", Use::Action}},
};

// Commands that name another command's register on purpose: the hidden "Data Size", "Parity"
// and "Stop Bits" controls sit on the user set registers, and one register divides the line
// trigger on the 8k cameras and pre-divides it on the 16k camera.
CmdId OwnerOf(CmdId cmdId, CameraFamily family) {
    switch (cmdId) {
        case cmd::DataSize:
            return cmd::FlashLoad;
        case cmd::Parity:
            return cmd::FlashStore;
        case cmd::StopBits:
            return cmd::UserSetDefaultSelector;
        case cmd::LineTriggerDivider:
            return family == CameraFamily::Mono16K ? cmd::LineTriggerPreDivider : cmdId;
        case cmd::LineTriggerPreDivider:
            return family != CameraFamily::Mono16K ? cmd::LineTriggerDivider : cmdId;
        default:
            return cmdId;
    }
}

Meaning MeaningOf(CmdId cmdId) {
    for (const BindingRow& row : BindingRows())
        if (row.cmdId == cmdId) return {row.caption, Use::Setting};
    const auto it = kUnboundCommands.find(cmdId);
    return it == kUnboundCommands.end() ? Meaning{"?", Use::Read} : it->second;
}

Use UseOf(CmdKind kind) {
    switch (kind) {
        case CmdKind::Reading:
            return Use::Read;
        case CmdKind::Action:
            return Use::Action;
        case CmdKind::Text:
            return Use::Text;
        default:
            return Use::Setting;
    }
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
    for (const CommandInfo& command : Commands()) {
        const CmdId cmdId = command.id;
        const uint32_t address = test::ToolAddress(cmdId, family);
        const SimRegister* reg = sim::FindSimRegister(address, family);
        ASSERT_NE(reg, nullptr) << "command " << CmdNumber(cmdId) << ": no register at 0x"
                                << std::hex << address << " on a " << FamilyName(family)
                                << " camera";
        const Meaning meaning = MeaningOf(OwnerOf(cmdId, family));
        EXPECT_STREQ(reg->name, meaning.name) << "command " << CmdNumber(cmdId);
        EXPECT_EQ(reg->address, address)
            << "command " << CmdNumber(cmdId) << " points inside a text";
        EXPECT_TRUE(KindServes(reg->kind, meaning.use))
            << "command " << CmdNumber(cmdId) << " " << reg->name;
    }
}

// The kind the command table gives a command is what its register does on the camera; a command
// that names another's register on purpose is judged by that one's kind.
TEST_P(ToolTablesAgainstCamera, CommandKindMatchesTheRegister) {
    const CameraFamily family = GetParam();
    for (const CommandInfo& command : Commands()) {
        const CmdKind kind = CommandInfoOf(OwnerOf(command.id, family)).kind;
        if (kind == CmdKind::Unknown) continue;
        const SimRegister* reg =
            sim::FindSimRegister(test::ToolAddress(command.id, family), family);
        ASSERT_NE(reg, nullptr) << "command " << CmdNumber(command.id);
        EXPECT_TRUE(KindServes(reg->kind, UseOf(kind)))
            << "command " << command.name << " " << reg->name;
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
