// camctl refuses a command's arguments before it opens anything: a typo is a usage error (2), said
// once, even when the port does not exist; no trace file is made and no line is opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CamctlSim.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

using test::Lines;
using test::ProcessResult;

constexpr const char* kNoSuchPort = "/dev/no-such-camera";

struct ArgumentCase {
    const char* name;
    std::vector<std::string> options;  // before the command, beside the port and the trace
    std::vector<std::string> command;  // the command and its arguments
    const char* why;                   // the reason the usage line gives
};

class CamctlArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(CamctlArguments, AreRefusedBeforeThePortIsOpened) {
    const ArgumentCase& c = GetParam();
    test::TempFolder folder;
    const std::string trace = folder / "trace.txt";
    std::vector<std::string> args = {"--trace", trace, "--port", kNoSuchPort};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), c.command.begin(), c.command.end());
    const ProcessResult r = test::RunCamctl(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    const std::string& name = c.command.front();
    EXPECT_TRUE(r.err.starts_with("camctl " + name + ": " + c.why)) << r.err;
    EXPECT_NE(r.err.find("(usage: camctl [options] " + name), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(trace));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CamctlArguments,
    testing::Values(
        ArgumentCase{"GetWithoutFeature", {}, {"get"}, "needs a feature caption or a command ID"},
        ArgumentCase{"GetUnknownFeature",
                     {},
                     {"get", "Expo Time"},
                     "no feature \"Expo Time\" (give a caption or a command ID 0 to 123); the "
                     "closest captions are \"Exposure Time\""},
        ArgumentCase{"GetCommandIdPastTheTable", {}, {"get", "124"}, "no feature \"124\""},
        ArgumentCase{"SetWithoutValue",
                     {},
                     {"set", "Gamma"},
                     "needs a feature caption or a command ID, and a value"},
        ArgumentCase{"SetWordForValue", {}, {"set", "Gamma", "high"}, "the value is not a number"},
        ArgumentCase{
            "ReadBadAddress", {}, {"read", "0xZZ"}, "needs one register address, not \"0xZZ\""},
        ArgumentCase{"WriteNegativeAddress",
                     {},
                     {"write", "-5", "1"},
                     "needs a register address, not \"-5\""},
        ArgumentCase{"WriteValuePast32Bits",
                     {},
                     {"write", "0x10", "99999999999"},
                     "the value is not a 32-bit number"},
        ArgumentCase{
            "ReadTextPastTheTable", {}, {"read-text", "124"}, "needs a command ID from 0 to 123"},
        ArgumentCase{"UsersetWord", {}, {"userset", "swap", "1"}, "first say load or store"},
        ArgumentCase{
            "UsersetArea4", {}, {"userset", "load", "4"}, "the area is 0 (Factory), 1, 2 or 3"},
        ArgumentCase{"UsersetStoreFactoryArea",
                     {},
                     {"userset", "store", "0"},
                     "the Factory area cannot be stored into"},
        ArgumentCase{"SaveWithoutFile", {}, {"save", "--shipping"}, "no file given"},
        ArgumentCase{
            "LoadOtherFlag", {}, {"load", "line.cam", "--clamp"}, "unexpected argument --clamp"},
        ArgumentCase{
            "LutWriteTwoFiles", {}, {"lut-write", "a.csv", "b.csv"}, "unexpected argument b.csv"},
        ArgumentCase{"VerifyWithoutFile", {}, {"verify"}, "no file given"},
        ArgumentCase{"DumpWithArgument", {}, {"dump", "all"}, "takes no arguments"},
        ArgumentCase{"IdentifyWithArgument", {}, {"identify", "now"}, "takes no arguments"},
        ArgumentCase{"InfoWithArgument", {}, {"info", "--all"}, "takes no arguments"},
        ArgumentCase{"TerminalWithArgument", {}, {"terminal", "x"}, "takes no arguments"},
        ArgumentCase{
            "DiffCameraTwice", {}, {"diff", "camera", "camera"}, "compares the camera once"},
        ArgumentCase{"DiffWithoutSides", {}, {"diff"}, "needs one or two sides"},
        ArgumentCase{"UserIdTooLong",
                     {},
                     {"user-id", std::string(65, 'u')},
                     "the user ID is too long: at most 64 characters, not 65"},
        ArgumentCase{"SerialWithoutFactory",
                     {},
                     {"serial", "AB12"},
                     "the serial number is written only in factory mode (--factory)"},
        ArgumentCase{"SerialTooLong",
                     {"--factory"},
                     {"serial", "ABCDEFGHIJK"},
                     "a serial number has at most 10 characters"},
        ArgumentCase{
            "UserIdOutsideLatin1",
            {},
            {"user-id", "Line \u03a9"},
            "Couldn't write the User ID. The character \"\u03a9\" (U+03A9) cannot be stored"},
        ArgumentCase{"SerialOutsideLatin1",
                     {"--factory"},
                     {"serial", "AB\u20ac"},
                     "Couldn't save the Device Serial ID. The character \"\u20ac\" (U+20AC) cannot "
                     "be stored"},
        ArgumentCase{"ServeOnTheWindowsLine",
                     {"--via-window"},
                     {"serve"},
                     "serves a device given with --port"},
        ArgumentCase{"DoctorOtherFlag", {}, {"doctor", "--probe"}, "takes only --port P"},
        ArgumentCase{"PortsOtherFlag", {}, {"ports", "--port"}, "takes only --probe"},
        ArgumentCase{"ReportWithoutFile", {}, {"report"}, "takes one FILE"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam
