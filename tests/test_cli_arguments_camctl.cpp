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

// A run that tries to open this path ends with status 3, so a status of 2 shows that the arguments
// were judged first.
constexpr const char* kNoSuchPort = "/dev/no-such-camera";

// One refused command line. The test puts the options before the command, and the name becomes
// part of the gtest name, so it must be unique and hold only letters and digits.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> options;  // before the command, beside the port and the trace
    std::vector<std::string> command;  // the command and its arguments
    // Compared as the start of the message after "camctl <command>: ", so a case may give just the
    // beginning of a long reason.
    const char* why;                   // the reason the usage line gives
};

// Needs no set-up: a refused command never gets as far as a camera, so none is simulated.
class CamctlArguments : public testing::TestWithParam<ArgumentCase> {};

// Builds the line as trace and port, then the case's options, then the command with its arguments.
// For SerialTooLong that gives --trace, --port, --factory, serial, ABCDEFGHIJK. Trace and port are
// always present, so a run that went too far would have a port to fail on and a trace file to
// leave behind.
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
    // Fatal on purpose: the checks below read the whole of stderr as one message, which makes
    // sense only when it is a single line.
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    // The command must not be empty, since front() of an empty vector is undefined.
    const std::string& name = c.command.front();
    // For GetWithoutFeature the line must begin "camctl get: no feature given".
    EXPECT_TRUE(r.err.starts_with("camctl " + name + ": " + c.why)) << r.err;
    // The usage hint must name the same command as the prefix, which catches a message that shows
    // the usage of another one.
    EXPECT_NE(r.err.find("(usage: camctl [options] " + name), std::string::npos) << r.err;
    // The folder is new for this test, so a file here could come only from this run.
    EXPECT_FALSE(std::filesystem::exists(trace));
}

// Many cases sit just past a limit: ID 124 where 123 is the last, 65 characters where a user ID
// holds 64, 11 where a serial number holds 10. Surplus words are counted after the command has
// taken its own: "write 0x10 1 2 3" uses an address and one value, which leaves "2 values too
// many: 2 3". In "set Exposure Time 5000" the word Time is taken as the value, so 5000 is the
// surplus and the message points to the missing quotes. A new limit or wording in camctl must be
// carried over here.
INSTANTIATE_TEST_SUITE_P(
    Commands, CamctlArguments,
    testing::Values(
        ArgumentCase{"GetWithoutFeature", {}, {"get"}, "no feature given"},
        ArgumentCase{"GetTwoWordsOfACaption",
                     {},
                     {"get", "Exposure", "Time"},
                     "one argument too many: Time; a caption with blanks goes in quotes: "
                     "\"Exposure Time\""},
        ArgumentCase{"GetUnknownFeature",
                     {},
                     {"get", "Expo Time"},
                     "no feature \"Expo Time\" (give a caption or a command ID 0 to 123); the "
                     "closest captions are \"Exposure Time\""},
        ArgumentCase{"GetCommandIdPastTheTable", {}, {"get", "124"}, "no feature \"124\""},
        ArgumentCase{"SetWithoutFeature", {}, {"set"}, "no feature given"},
        ArgumentCase{"SetWithoutValue", {}, {"set", "Gamma"}, "no value given"},
        ArgumentCase{
            "SetOneValueTooMany", {}, {"set", "Gamma", "5", "extra"}, "one value too many: extra"},
        ArgumentCase{"SetCaptionWithoutQuotes",
                     {},
                     {"set", "Exposure", "Time", "5000"},
                     "one value too many: 5000; a caption with blanks goes in quotes: "
                     "\"Exposure Time\""},
        ArgumentCase{"SetWordForValue", {}, {"set", "Gamma", "high"}, "the value is not a number"},
        ArgumentCase{
            "ReadBadAddress", {}, {"read", "0xZZ"}, "needs one register address, not \"0xZZ\""},
        ArgumentCase{"ReadWithoutAddress", {}, {"read"}, "no register address given"},
        ArgumentCase{
            "ReadTwoAddresses", {}, {"read", "0x10", "0x20"}, "one argument too many: 0x20"},
        ArgumentCase{"WriteWithoutValue", {}, {"write", "0x10"}, "no value given"},
        ArgumentCase{"WriteTwoValuesTooMany",
                     {},
                     {"write", "0x10", "1", "2", "3"},
                     "2 values too many: 2 3"},
        ArgumentCase{"WriteNegativeAddress",
                     {},
                     {"write", "-5", "1"},
                     "needs a register address, not \"-5\""},
        ArgumentCase{"WriteValuePast32Bits",
                     {},
                     {"write", "0x10", "99999999999"},
                     "the value is not a 32-bit number"},
        ArgumentCase{"ReadTextPastTheTable",
                     {},
                     {"read-text", "124"},
                     "needs a command ID from 0 to 123, not \"124\""},
        ArgumentCase{"ReadTextWithoutId", {}, {"read-text"}, "no command ID given"},
        ArgumentCase{"UsersetWithoutAnything", {}, {"userset"}, "no load or store given"},
        ArgumentCase{"UsersetWithoutArea", {}, {"userset", "load"}, "no area given"},
        ArgumentCase{
            "UsersetOneTooMany", {}, {"userset", "load", "1", "2"}, "one argument too many: 2"},
        ArgumentCase{"UsersetWord", {}, {"userset", "swap", "1"}, "first say load or store"},
        ArgumentCase{
            "UsersetArea4", {}, {"userset", "load", "4"}, "the area is 0 (Factory), 1, 2 or 3"},
        ArgumentCase{"UsersetStoreFactoryArea",
                     {},
                     {"userset", "store", "0"},
                     "the Factory area cannot be stored into"},
        ArgumentCase{"SaveWithoutFile", {}, {"save", "--shipping"}, "no file given"},
        ArgumentCase{
            "LoadOtherCommandsFlag", {}, {"load", "line.cam", "--clamp"}, "unknown option --clamp"},
        ArgumentCase{
            "LutWriteTwoFiles", {}, {"lut-write", "a.csv", "b.csv"}, "one file too many: b.csv"},
        ArgumentCase{"SaveFlagTwice",
                     {},
                     {"save", "--shipping", "a.cam", "--shipping"},
                     "--shipping is given twice"},
        ArgumentCase{"UnknownOptionAfterTheCommand",
                     {},
                     {"get", "Gamma", "--gama"},
                     "unknown option --gama"},
        ArgumentCase{"VerifyWithoutFile", {}, {"verify"}, "no file given"},
        ArgumentCase{"DumpWithArgument", {}, {"dump", "all"}, "one argument too many: all"},
        ArgumentCase{
            "ArgumentWithABlankIsQuoted", {}, {"dump", "a b"}, "one argument too many: \"a b\""},
        ArgumentCase{"IdentifyWithArgument", {}, {"identify", "now"}, "one argument too many: now"},
        ArgumentCase{"InfoWithUnknownOption", {}, {"info", "--all"}, "unknown option --all"},
        ArgumentCase{"TerminalWithArgument", {}, {"terminal", "x"}, "one argument too many: x"},
        ArgumentCase{
            "DiffCameraTwice", {}, {"diff", "camera", "camera"}, "compares the camera once"},
        ArgumentCase{"DiffWithoutSides", {}, {"diff"}, "no side given"},
        ArgumentCase{
            "DiffThreeSides", {}, {"diff", "a.cam", "b.cam", "c.cam"}, "one side too many: c.cam"},
        ArgumentCase{"UserIdWithoutQuotes",
                     {},
                     {"user-id", "Line", "3", "left"},
                     "2 arguments too many: 3 left; a text with blanks goes in quotes"},
        ArgumentCase{"SerialOneTooMany",
                     {"--factory"},
                     {"serial", "AB12", "CD"},
                     "one argument too many: CD; a text with blanks goes in quotes"},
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
        ArgumentCase{
            "DoctorOtherCommandsFlag", {}, {"doctor", "--probe"}, "unknown option --probe"},
        ArgumentCase{"DoctorStrayArgument", {}, {"doctor", "now"}, "one argument too many: now"},
        ArgumentCase{"DoctorPortWithoutValue", {}, {"doctor", "--port"}, "--port needs P"},
        ArgumentCase{
            "PortsOtherCommandsFlag", {}, {"ports", "--verify"}, "unknown option --verify"},
        ArgumentCase{"ReportWithoutFile", {}, {"report"}, "no file given"},
        ArgumentCase{"ReportTwoFiles",
                     {},
                     {"report", "a.tar.gz", "b.tar.gz"},
                     "one file too many: b.tar.gz"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- where options stand ------------------------------------------------------------------------

struct PlaceCase {
    // Also the gtest name, so it must be unique and hold only letters and digits.
    const char* name;               // the fault a wrong run would hide
    std::vector<std::string> args;  // {port} is the camera's terminal, {folder} the test's
    int exitCode;
    // Matched as a part of the output, not as the whole. An empty text is found in any output, so
    // a case that gives one leaves the stream unchecked; the same holds for err.
    const char* out;  // found on stdout
    const char* err;  // found on stderr
};

// gtest prints a parameter through this operator when a test fails; without it the report would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
    return out << c.name;
}

// A simulated camera and a setting file saved from it.
class CamctlOptionPlaces : public testing::TestWithParam<PlaceCase> {
  protected:
    // A fatal failure here makes gtest skip the test body, so a camera that did not start or a
    // file that was not saved is reported once, not as a puzzling mismatch later.
    void SetUp() override {
        ASSERT_TRUE(sim_.Ready());
        ASSERT_EQ(sim_.Camctl({"save", folder_ / "line.cam"}).exitCode, 0);
    }
    // Puts the real port and folder in place of the placeholders: with the folder /tmp/t,
    // "{folder}/line.cam" becomes "/tmp/t/line.cam". The word is taken by value, so the case's own
    // text stays as it was. A word without placeholders comes back unchanged.
    std::string Filled(std::string word) const {
        // Each search starts again at the beginning of the word until the placeholder is gone, so
        // a value must not contain its own placeholder or the loop would not end.
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"{port}", sim_.port()},
              {"{folder}", folder_.path()}})
            for (size_t at = word.find(name); at != std::string::npos; at = word.find(name))
                word.replace(at, name.size(), value);
        return word;
    }

    // gtest builds a new fixture for each case, so a value that one case sets in the camera is not
    // seen by the next, and the order of the cases does not matter.
    test::CamctlSim sim_;
    test::TempFolder folder_;
};

// The place of every word is what is tested, so the case spells out the full line, with its
// connection options where it wants them. Nothing but the placeholders is changed before the run.
TEST_P(CamctlOptionPlaces, OptionsFollowTheCommandAndDoubleDashEndsThem) {
    const PlaceCase& c = GetParam();
    std::vector<std::string> args;
    for (const std::string& word : c.args) args.push_back(Filled(word));
    const ProcessResult r = test::RunCamctl(args, {{"CAMCTL_TRACE", ""}});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // The expected text is filled in as well, because messages quote the path as it was given:
    // "settings of {folder}/line.cam compared" has to name the real folder.
    EXPECT_NE(r.out.find(Filled(c.out)), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(Filled(c.err)), std::string::npos) << r.err;
}

// Each case fails in its own way if a word is read wrongly. A dash before a digit makes a value:
// -5 is accepted for Black Level, and -1 reaches the camera as 4294967295, the same 32 bits
// unsigned, which the camera refuses with status 1. In "load --verify FILE" the flag must not
// swallow the file name. After "--" the word --verify is a file name, so the load ends with status
// 4 for a file it cannot open, and --json is an unknown feature with status 2. The diff compares
// two files and so names no port.
INSTANTIATE_TEST_SUITE_P(
    Places, CamctlOptionPlaces,
    testing::Values(
        PlaceCase{"ConnectionAndJsonAfterTheCommand",
                  {"get", "Width", "--port", "{port}", "--baud", "460800", "--json"},
                  0,
                  "{\"feature\":\"Width\",",
                  ""},
        PlaceCase{
            "OptionsBetweenTheArguments",
            {"--port", "{port}", "set", "Exposure Time", "--baud", "460800", "5000", "--verbose"},
            0,
            "",
            "Tx: wr 0x01001010 5000"},
        PlaceCase{"NegativeValueIsAnArgument",
                  {"--port", "{port}", "--baud", "460800", "set", "Black Level", "-5"},
                  0,
                  "",
                  ""},
        PlaceCase{"NegativeRawValueReachesTheCamera",
                  {"--port", "{port}", "--baud", "460800", "write", "0x01001010", "-1"},
                  1,
                  "",
                  "refused \"wr 0x01001010 4294967295\""},
        PlaceCase{"VerifyAfterTheFileStaysLoads",
                  {"--port", "{port}", "--baud", "460800", "load", "{folder}/line.cam", "--verify"},
                  0,
                  "settings of {folder}/line.cam compared, 0 differ",
                  ""},
        PlaceCase{"VerifyBeforeTheFileStaysLoads",
                  {"load", "--verify", "{folder}/line.cam", "--port", "{port}", "--baud", "460800"},
                  0,
                  "settings of {folder}/line.cam compared, 0 differ",
                  ""},
        PlaceCase{"DoubleDashMakesAFlagAFileName",
                  {"--port", "{port}", "--baud", "460800", "load", "--", "--verify"},
                  4,
                  "",
                  "camctl load: --verify: Couldn't open this file"},
        PlaceCase{"DoubleDashMakesAnOptionAnArgument",
                  {"--port", "{port}", "--baud", "460800", "get", "--", "--json"},
                  2,
                  "",
                  "camctl get: no feature \"--json\""},
        PlaceCase{
            "ShippingAfterTheFileStaysSaves",
            {"--port", "{port}", "--baud", "460800", "save", "{folder}/ship.cam", "--shipping"},
            0,
            "",
            ""},
        PlaceCase{"JsonAfterTheFilesOfADiff",
                  {"diff", "{folder}/line.cam", "{folder}/line.cam", "--json"},
                  0,
                  "[]",
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam
