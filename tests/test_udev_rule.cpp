// The udev rule for USB serial adapters: it parses, it reaches the adapters of the four chips and
// nothing else, and the checker it is held to rejects what udev would reject.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/UdevRules.h"

namespace cam::test {
namespace {

std::string ShippedRule() {
    std::ifstream in(CAMTEST_UDEV_RULE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DeviceCase {
    const char* name;
    UdevDevice device;
    std::map<std::string, std::string> expected;  // what the rule must set; empty: nothing
};

std::ostream& operator<<(std::ostream& out, const DeviceCase& c) {
    return out << c.name;
}

const std::map<std::string, std::string> kSerialPort = {
    {"GROUP", CAMTEST_SERIAL_GROUP}, {"MODE", "0660"}, {"ENV{ID_MM_DEVICE_IGNORE}", "1"}};

UdevDevice Tty(const char* action, const char* kernel, const char* driver) {
    return {{"ACTION", action}, {"SUBSYSTEM", "tty"}, {"KERNEL", kernel}, {"DRIVERS", driver}};
}

UdevDevice UsbSerial(const char* driver) {
    return {
        {"ACTION", "add"}, {"SUBSYSTEM", "usb-serial"}, {"KERNEL", "ttyUSB0"}, {"DRIVER", driver}};
}

class UdevRuleDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(UdevRuleDevices, SetsExactlyWhatTheDeviceNeeds) {
    const UdevParseResult parsed = ParseUdevRules(ShippedRule());
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(UdevAssignments(parsed.rules, GetParam().device), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, UdevRuleDevices,
    ::testing::Values(
        // Each of the four chips gets the group and is hidden from ModemManager.
        DeviceCase{"Ftdi", Tty("add", "ttyUSB0", "ftdi_sio"), kSerialPort},
        DeviceCase{"Cp210x", Tty("add", "ttyUSB1", "cp210x"), kSerialPort},
        DeviceCase{"Ch34x", Tty("add", "ttyUSB2", "ch341"), kSerialPort},
        DeviceCase{"Pl2303", Tty("add", "ttyUSB3", "pl2303"), kSerialPort},
        // A change event (udevadm trigger) applies them to an adapter already plugged in.
        DeviceCase{"ChangeEvent", Tty("change", "ttyUSB0", "cp210x"), kSerialPort},
        // A removed adapter is left to udev.
        DeviceCase{"RemoveEvent", Tty("remove", "ttyUSB0", "ftdi_sio"), {}},
        // A USB modem must stay visible to ModemManager.
        DeviceCase{"ModemDriver", Tty("add", "ttyUSB0", "option"), {}},
        DeviceCase{"AcmDevice", Tty("add", "ttyACM0", "cdc_acm"), {}},
        DeviceCase{"BuiltInPort", Tty("add", "ttyS0", "serial8250"), {}},
        // Only FTDI adapters have a latency timer to lower.
        DeviceCase{"FtdiLatency", UsbSerial("ftdi_sio"), {{"ATTR{latency_timer}", "1"}}},
        DeviceCase{"Cp210xNoLatency", UsbSerial("cp210x"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UdevRuleFile, IsValidAndEndsEachLineAsUdevReadsIt) {
    const std::string text = ShippedRule();
    ASSERT_FALSE(text.empty()) << "cannot read " << CAMTEST_UDEV_RULE;
    const UdevParseResult parsed = ParseUdevRules(text);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.rules.size(), 2u);
    EXPECT_EQ(text.find("@"), std::string::npos) << "a placeholder was left unfilled";
    EXPECT_EQ(text.back(), '\n');
}

struct SyntaxCase {
    const char* name;
    const char* text;
    const char* error;  // expected start of the error; empty when the text is valid
};

std::ostream& operator<<(std::ostream& out, const SyntaxCase& c) {
    return out << c.name;
}

class UdevRuleSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(UdevRuleSyntax, CheckerReportsTheFaultAndItsLine) {
    const std::string error = ParseUdevRules(GetParam().text).error;
    if (*GetParam().error == '\0')
        EXPECT_EQ(error, "");
    else
        EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UdevRuleSyntax,
    ::testing::Values(
        SyntaxCase{"Valid", "# c\n\nSUBSYSTEM==\"tty\", GROUP=\"dialout\"\n", ""},
        SyntaxCase{"Continued", "SUBSYSTEM==\"tty\", \\\n  MODE=\"0660\"\n", ""},
        SyntaxCase{"GotoWithLabel",
                   "ACTION!=\"add\", GOTO=\"end\"\nSUBSYSTEM==\"tty\", MODE=\"0660\"\n"
                   "LABEL=\"end\"\n",
                   ""},
        SyntaxCase{"UnknownKey", "\nSUBSYSTM==\"tty\", GROUP=\"dialout\"\n", "line 2: unknown"},
        SyntaxCase{"LowerCaseKey", "subsystem==\"tty\", GROUP=\"dialout\"\n", "line 1: expected"},
        SyntaxCase{"MatchOnAssignKey", "GROUP==\"dialout\", MODE=\"0660\"\n", "line 1: GROUP"},
        SyntaxCase{"AssignOnMatchKey", "DRIVERS=\"ftdi_sio\", MODE=\"0660\"\n", "line 1: DRIVERS"},
        SyntaxCase{"MissingQuotes", "SUBSYSTEM==tty, GROUP=\"dialout\"\n", "line 1: the value"},
        SyntaxCase{"Unterminated", "SUBSYSTEM==\"tty\", GROUP=\"dialout\n", "line 1: unterminated"},
        SyntaxCase{"MissingComma", "SUBSYSTEM==\"tty\" GROUP=\"dialout\"\n",
                   "line 1: expected ','"},
        SyntaxCase{"AttrWithoutName", "SUBSYSTEM==\"usb\", ATTR=\"1\"\n", "line 1: ATTR needs"},
        SyntaxCase{"UnclosedAttr", "ATTR{latency_timer=\"1\"\n", "line 1: unclosed"},
        SyntaxCase{"BadMode", "SUBSYSTEM==\"tty\", MODE=\"rw\"\n", "line 1: MODE"},
        SyntaxCase{"NoEffect", "SUBSYSTEM==\"tty\", DRIVERS==\"cp210x\"\n", "line 1: the rule"},
        SyntaxCase{"GotoWithoutLabel", "ACTION!=\"add\", GOTO=\"end\"\n", "line 1: GOTO"},
        SyntaxCase{"TrailingBackslash", "SUBSYSTEM==\"tty\", \\\n", "line 1: ends with"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam::test
