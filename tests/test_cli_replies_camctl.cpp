// camctl against a camera that answers from a script: what it prints for each reply is exactly
// the value the camera gave, or nothing and one line that names the reply.

#include <gtest/gtest.h>

#include <string>

#include "support/CamctlSim.h"
#include "support/ScriptedCamera.h"

namespace cam::test {
namespace {

struct ReadCase {
    const char* reply;
    const char* address;
    const char* out;  // "" for a failure (exit 1)
    const char* what;
};

class CamctlReads : public testing::TestWithParam<ReadCase> {};

TEST_P(CamctlReads, PrintTheCamerasValueOrNameTheReply) {
    const ReadCase& c = GetParam();
    ScriptedCamera camera(AnswerEvery(c.reply));
    ASSERT_FALSE(camera.port().empty());
    const ProcessResult r = RunCamctl({"--port", camera.port(), "read", c.address});
    EXPECT_EQ(r.out, c.out) << c.what;
    if (*c.out) {
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_EQ(r.err, std::string("camctl read: bad reply from the camera on ") + camera.port() +
                             " to \"rd " + c.address + "\": \"" + c.address + "=" + c.reply +
                             "\"\n")
            << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CamctlReads,
    testing::Values(
        ReadCase{"0010", "0x01001010", "10\n", "a leading zero is decimal"},
        ReadCase{"4294967295", "0x01001010", "4294967295\n", "an unsigned register's top"},
        ReadCase{"-1", "0x01001010", "4294967295\n", "-1 is the same bits"},
        ReadCase{"3000000000", "0x01001010", "3000000000\n", "not clamped to the signed top"},
        ReadCase{"4294967295", "0x01209050", "-1\n", "Black Level takes negative values"},
        ReadCase{"99999999999", "0x01001010", "", "beyond 32 bits"},
        ReadCase{"5,abc", "0x01001010", "", "trailing characters"},
        ReadCase{"12 34", "0x01001010", "", "blanks inside"},
        ReadCase{"&H1F", "0x01001010", "", "no hexadecimal of another language"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A camera that keeps another value than the one written (it clamped it) fails the write and
// says what it kept.
TEST(CamctlWrites, CameraThatKeepsAnotherValueFailsTheWrite) {
    ScriptedCamera camera(AnswerEvery("0", "4095"));
    const ProcessResult r = RunCamctl({"--port", camera.port(), "write", "0x01001010", "5000"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "camctl write: the camera on " + camera.port() +
                         " kept 4095 (asked 5000) for \"wr 0x01001010 5000\"\n");
}

// A LUT read that fails names the exchange that failed, not the ones that put the camera's LUT
// selector and index back after it.
TEST(CamctlLut, FailedReadNamesTheExchangeThatFailed) {
    CamctlSim sim(CameraFamily::Mono8K);
    sim.camera().RefuseReadsOf(sim.Address(cmd::LutValue));
    const ProcessResult r = sim.Camctl({"lut-read", sim.Path("t.csv")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("camctl lut-read: nothing written: the camera on " + sim.port() +
                              " refused \"rd 0x01204C0C\": ",
                          0),
              0u)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(sim.Path("t.csv")));
}

}  // namespace
}  // namespace cam::test
