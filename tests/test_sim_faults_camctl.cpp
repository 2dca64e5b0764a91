// camsim --fault as an integrator uses it: the stand-alone simulated camera misbehaves on its
// pseudo-terminal, and camctl, run against it as a script would, fails with its exit status and
// one line on stderr that says what went wrong and where.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/AsNobody.h"
#include "support/CamctlSim.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

using test::Lines;
using test::ProcessResult;

struct FaultCase {
    const char* fault;
    std::vector<std::string> command;
    int exitCode;
    const char* out;
    const char* err;  // the one line on stderr after "camctl CMD: "; "" for none
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.fault;
}

class CamsimFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CamsimFault, CamctlFailsWithOneLineThatSaysWhatAndWhere) {
    const FaultCase& c = GetParam();
    test::CamctlSim camera(test::CamsimProgram{{c.fault}});
    ASSERT_TRUE(camera.Ready());
    ProcessResult r = camera.Camctl(c.command);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, c.out);
    if (*c.err == '\0') {
        EXPECT_EQ(r.err, "");
        return;
    }
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    std::string expected = "camctl " + c.command[0] + ": " + c.err;
    const size_t at = expected.find("PORT");
    if (at != std::string::npos) expected.replace(at, 4, camera.port());
    EXPECT_EQ(lines[0], expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CamsimFault,
    ::testing::Values(
        FaultCase{"silent",
                  {"read", "0x01001010"},
                  1,
                  "",
                  "no answer from the camera on PORT to \"rd 0x01001010\""},
        FaultCase{"no-equals",
                  {"read", "0x01001010"},
                  1,
                  "",
                  "the camera on PORT refused \"rd 0x01001010\": Error: no value"},
        FaultCase{"bad-prompt",
                  {"read", "0x01001010"},
                  1,
                  "",
                  "the camera on PORT ended its answer to \"rd 0x01001010\" with \"OK?\" "
                  "instead of \"OK>\""},
        FaultCase{"split-lines", {"read", "0x01001010"}, 0, "4000\n", ""},
        FaultCase{"long-line",
                  {"read", "0x01001010"},
                  1,
                  "",
                  "RS-232C receiving buffer overflowed: no answer from the camera on PORT to "
                  "\"rd 0x01001010\""},
        FaultCase{"garbage",
                  {"write", "0x01001010", "5000"},
                  1,
                  "",
                  "no answer from the camera on PORT to \"wr 0x01001010 5000\""},
        FaultCase{"refuse-writes=0x01001010",
                  {"set", "Exposure Time", "5000"},
                  1,
                  "",
                  "writing \"Exposure Time\" (0x01001010): the camera on PORT refused "
                  "\"wr 0x01001010 5000\": Error: register 0x01001010 is locked"},
        FaultCase{"refuse-writes=0x01001010", {"get", "Exposure Time"}, 0, "4000\n", ""},
        FaultCase{"refuse-reads=0x00000144",
                  {"serial"},
                  1,
                  "",
                  "reading the serial number: the camera on PORT refused \"rd 0x00000144\": "
                  "Error: register 0x00000144 cannot be read"},
        // One missed reply (request 12 reads Width) fails the commands that print everything:
        // nothing is printed, not the table's initial value in its place.
        FaultCase{"drop=12",
                  {"dump"},
                  1,
                  "",
                  "reading Width (0x01303040), nothing printed: no answer from the camera on "
                  "PORT to \"rd 0x01303040\""},
        FaultCase{"no-equals",
                  {"dump"},
                  1,
                  "",
                  "identifying the camera: the camera on PORT "
                  "refused \"rd 0x00000044\": Error: no value"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The line drops after the requests a script has made so far: the camctl whose request meets
// the hang-up says in one line that the line was lost, not that the camera was silent, and exits
// with the port's status, as does every later one, which finds no terminal to open.
TEST(CamsimFaults, HangUpAfterAnsweringSomeRequests) {
    test::CamctlSim camera(test::CamsimProgram{{"hang-up-after=2"}});
    ASSERT_TRUE(camera.Ready());
    EXPECT_EQ(camera.Camctl({"read", "0x01001010"}).out, "4000\n");
    EXPECT_EQ(camera.Camctl({"write", "0x01001010", "5000"}).exitCode, 0);
    const ProcessResult dropped = camera.Camctl({"dump"});
    EXPECT_EQ(dropped.exitCode, 3) << dropped.err;
    EXPECT_EQ(dropped.out, "");
    const std::vector<std::string> lines = Lines(dropped.err);
    ASSERT_EQ(lines.size(), 1u) << dropped.err;
    EXPECT_EQ(lines[0].rfind("camctl dump: identifying the camera: Lost the line to the camera", 0),
              0u)
        << lines[0];
    EXPECT_NE(lines[0].find(camera.port()), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("COM1"), std::string::npos) << "a --port path is named alone";
    EXPECT_EQ(lines[0].find("no answer"), std::string::npos) << lines[0];
    const ProcessResult later = camera.Camctl({"read", "0x01001010"});
    EXPECT_EQ(later.exitCode, 3) << later.err;
    EXPECT_EQ(Lines(later.err).size(), 1u) << later.err;
}

// A camera that answers the first request 6 s late, after camctl's 5 s gave up: that camctl
// fails, and the next one, whose request meets the late answer, reads its own register's value.
TEST(CamsimFaults, LateAnswerIsNeverTakenForTheNextRequest) {
    test::CamctlSim camera(test::CamsimProgram{{"late=1:6000"}});
    ASSERT_TRUE(camera.Ready());
    const ProcessResult first = camera.Camctl({"read", "0x01001010"});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.err, "camctl read: no answer from the camera on " + camera.port() +
                             " to \"rd 0x01001010\"\n");
    const ProcessResult next = camera.Camctl({"read", "0x01001080"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.out, "0\n") << "the late answer (4000) was taken";
    EXPECT_EQ(camera.Camctl({"read", "0x01001010"}).out, "4000\n");
}

// A camera that misses one reply during a save: the command fails naming the feature, and the
// file that was there stays as it was.
TEST(CamsimFaults, MissedReplyDuringASaveWritesNoFile) {
    test::CamctlSim camera(test::CamsimProgram{{"drop=12"}});
    ASSERT_TRUE(camera.Ready());
    test::TempFolder folder;
    const std::string path = folder / "line3.cam";
    test::WriteBytes(path, "0x01303040=4096\r\n");
    const ProcessResult r = camera.Camctl({"save", path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "camctl save: reading Width (0x01303040), nothing saved: no answer from the "
              "camera on " +
                  camera.port() + " to \"rd 0x01303040\"\n");
    EXPECT_EQ(test::ReadBytes(path), "0x01303040=4096\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left behind";
    // The camera answers again: the same command saves.
    const ProcessResult again = camera.Camctl({"save", path});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(test::ReadBytes(path).find("0x01303040=8192\r\n"), std::string::npos);
}

// camctl leaves the terminal as it found it: a user without root opens it after the run.
TEST(CamsimFaults, TerminalIsOpenToUsersAfterARun) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to try the terminal as another user";
    test::CamctlSim camera(test::CamsimProgram{});
    ASSERT_TRUE(camera.Ready());
    const std::string terminal = std::filesystem::read_symlink(camera.port());
    ASSERT_EQ(chmod(terminal.c_str(), 0666), 0);
    ASSERT_EQ(camera.Camctl({"read", "0x01001010"}).exitCode, 0);
    const int opened = test::RunAsNobody([&terminal] {
        const int fd = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        return fd >= 0 ? 0 : errno == EBUSY ? 1 : 2;
    });
    EXPECT_EQ(opened, 0) << "1: busy, the terminal stayed exclusive; 2: other failure";
    // The link lies in the test's own folder, which only root may enter.
    ProcessResult r =
        test::RunProgramAsNobody(CAMTEST_CAMCTL, {"--port", terminal, "read", "0x01001010"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "4000\n");
}

TEST(CamsimFaults, UnknownModeIsAUsageError) {
    ProcessResult r = test::RunProcess(CAMTEST_CAMSIM, {"--fault", "sulk", "color8k"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown fault \"sulk\""), std::string::npos) << r.err;
    for (const char* bad : {"late=3", "late=0:100", "late=2:x", "drop=0", "drop=-1"}) {
        ProcessResult refused = test::RunProcess(CAMTEST_CAMSIM, {"--fault", bad, "color8k"});
        EXPECT_EQ(refused.exitCode, 2) << bad;
    }
    ProcessResult help = test::RunProcess(CAMTEST_CAMSIM, {"--help"});
    for (const char* mode : {"hang-up-after=N", "late=N:MS", "drop=N"})
        EXPECT_NE(help.out.find(mode), std::string::npos) << mode;
}

}  // namespace
}  // namespace cam
