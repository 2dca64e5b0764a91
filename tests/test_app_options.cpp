// Command-line options of the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ToolOptions.h"

namespace cam::test {
namespace {

// Runs the parser on a table of command lines, each row pairing the words typed with the values
// expected back. The row's words pass through Parse, which shapes them like the arguments of main,
// and one test body compares the result field by field.
struct OptionCase {
    std::vector<std::string> args;
    std::string simulate;
    std::string port;
    int pace;
    bool help;
    bool error;
    bool runOnly;
};

ToolOptions Parse(std::vector<std::string> args) {
    // The program name takes slot 0, so {"--help"} becomes two arguments. It goes in before the
    // pointers are collected, since an insertion can move the strings and leave earlier pointers
    // dangling.
    args.insert(args.begin(), "camtool");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseToolOptions(static_cast<int>(argv.size()), argv.data());
}

class ToolOptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(ToolOptionsTest, Parses) {
    const OptionCase& c = GetParam();
    const ToolOptions o = Parse(c.args);
    EXPECT_EQ(o.simulate, c.simulate);
    EXPECT_EQ(o.port, c.port);
    EXPECT_EQ(o.pace, c.pace);
    EXPECT_EQ(o.help, c.help);
    // Only the presence of an error is checked; its text is printed when the check fails.
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
    // In rows that expect an error, runOnly is never compared, so its value there has no effect.
    if (!c.error) {
        EXPECT_EQ(o.RunOnly(), c.runOnly);
    }
}

// Refused rows still pin the other fields: "--pace -5" must report an error and also leave pace at
// -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolOptionsTest,
    testing::Values(
        // no options: the stored settings, which the run may change
        OptionCase{{}, "", "", 0, false, false, false},
        OptionCase{{"--simulate", "color8k"}, "color8k", "", 0, false, false, true},
        OptionCase{{"--simulate=mono16k@2.0.0", "--pace", "115200"},
                   "mono16k@2.0.0",
                   "",
                   115200,
                   false,
                   false,
                   true},
        OptionCase{{"--port", "/dev/ttyUSB0"}, "", "/dev/ttyUSB0", 0, false, false, true},
        OptionCase{{"--help"}, "", "", 0, true, false, false},
        // an unknown family is refused before anything opens
        OptionCase{{"--simulate", "infrared"}, "infrared", "", 0, false, true, true},
        OptionCase{{"--simulate", "color8k", "--port", "/dev/ttyS0"},
                   "color8k",
                   "/dev/ttyS0",
                   0,
                   false,
                   true,
                   true},
        OptionCase{{"--colour"}, "", "", 0, false, true, false},
        OptionCase{{"--pace", "-5", "--simulate", "mono8k"}, "mono8k", "", -5, false, true, true}));

}  // namespace
}  // namespace cam::test
