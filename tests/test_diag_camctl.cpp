// camctl doctor and camctl report as a user runs them: against the built-in camera, a simulated
// camera on a pseudo-terminal, and a port with nothing behind it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/SimServer.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

// Runs the camctl program as a child process and judges it by its exit status, its output and the
// archive it writes. A fixture gives each test a temporary home folder, a table drives the doctor
// command over several ports, and the remaining tests look at a simulated terminal, the JSON
// output and the report command. Archives are checked by their tar listing. The tar binary is
// looked up folder by folder along PATH, the first executable one winning, with the bare name as
// the last resort.
std::string Tar() {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    for (std::string folder; std::getline(path, folder, ':');)
        if (access((folder + "/tar").c_str(), X_OK) == 0) return folder + "/tar";
    return "tar";
}

// GoogleTest builds a new fixture object for each test, so files written to the home folder by one
// test are not seen by the next.
class CamctlSupport : public ::testing::Test {
  protected:
    // camctl with a home of its own, so the settings file in the report is this test's.
    test::ProcessResult Camctl(const std::vector<std::string>& args) {
        return test::RunProcess(
            CAMTEST_CAMCTL, args,
            {{"HOME", home.path()}, {"XDG_CONFIG_HOME", home / "config"}, {"CAMCTL_TRACE", ""}});
    }
    // Returns tar's standard output only. An unreadable archive therefore looks like one without
    // entries, so a test that expects an entry to be absent should also expect another to be
    // present.
    std::string Listing(const std::string& archive) {
        return test::RunProcess(Tar(), {"-tzf", archive}).out;
    }

    test::TempFolder home;
};

struct DoctorCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* line;  // a line start the output must have
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DoctorCase& c) {
    return out << c.name;
}

// CamctlSupport already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class CamctlDoctor : public CamctlSupport, public ::testing::WithParamInterface<DoctorCase> {};

TEST_P(CamctlDoctor, OneLinePerCheckAndTheCameraDecidesTheStatus) {
    const test::ProcessResult r = Camctl(GetParam().args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.out << r.err;
    // The newline put before both the output and the expected text ties the match to a line start,
    // and lets the first line of output match too.
    EXPECT_NE(("\n" + r.out).find(std::string("\n") + GetParam().line), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Ports, CamctlDoctor,
    ::testing::Values(DoctorCase{"BuiltInCamera",
                                 {"--simulate", "color8k", "doctor"},
                                 0,
                                 "ok      simulated color8k  camera: answered: "},
                      DoctorCase{
                          "MissingDevice",
                          {"doctor", "--port", "/dev/camtest-absent"},
                          1,
                          "problem /dev/camtest-absent  device: No such file or directory; fix: "},
                      DoctorCase{"MissingDeviceAsConnectionOption",
                                 {"--port", "/dev/camtest-absent", "doctor"},
                                 1,
                                 "problem /dev/camtest-absent  device: "},
                      DoctorCase{"RefusedNetworkPort",
                                 {"doctor", "--port", "socket://127.0.0.1:1"},
                                 1,
                                 "problem socket://127.0.0.1:1  connect: "},
                      DoctorCase{"StrayArgument", {"doctor", "now"}, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CamctlSupport, DoctorFindsTheCameraOnATerminal) {
    sim::SimConfig config;
    config.family = CameraFamily::Mono8K;
    // The server has to be started before its terminal path is asked for, and it must run until
    // the child has exited, since doctor talks to the camera during the call.
    sim::SimServer server(config);
    ASSERT_TRUE(server.Start());
    const test::ProcessResult r = Camctl({"doctor", "--port", server.SlavePath()});
    server.Stop();
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // Only the device and camera results are fixed here. The other checks depend on the machine
    // running the test, so just their labels are looked for.
    for (const char* check : {"  device: present\n", "  in use: ", "  udev rule: ",
                              "  ModemManager: ", "  latency timer: ", "  camera: answered: "})
        EXPECT_NE(r.out.find(check), std::string::npos) << check << " missing from\n" << r.out;
}

TEST_F(CamctlSupport, DoctorJsonIsOneDocument) {
    const test::ProcessResult r = Camctl({"--json", "--simulate", "mono16k", "doctor"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.out.rfind("{\"cameraAnswered\":true,\"checks\":[{\"port\":\"simulated mono16k\","
                          "\"check\":\"camera\",\"ok\":true,",
                          0),
              0u)
        << r.out;
}

TEST_F(CamctlSupport, ReportWithTheBuiltInCameraHoldsItsSettings) {
    { std::ofstream(home / "trace") << "12:00:00.000001 Tx rd 0x00000044\n"; }
    // Calls RunProcess directly because Camctl sets CAMCTL_TRACE itself. The trace file's stream
    // was closed by its own block, so the child reads a complete file.
    const test::ProcessResult r =
        test::RunProcess(CAMTEST_CAMCTL, {"--simulate", "color8k", "report", home / "r.tar.gz"},
                         {{"HOME", home.path()},
                          {"XDG_CONFIG_HOME", home / "config"},
                          {"CAMCTL_TRACE", home / "trace"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string listing = Listing(home / "r.tar.gz");
    // The newline at the end of each entry makes the whole name match, not just the beginning of a
    // longer one.
    for (const char* entry : {"camtool-report/camera.txt\n", "camtool-report/dump.cam\n",
                              "camtool-report/doctor.txt\n", "camtool-report/trace.txt\n"})
        EXPECT_NE(listing.find(entry), std::string::npos) << entry << " missing from\n" << listing;
}

TEST_F(CamctlSupport, ReportWithoutACameraSaysSoInside) {
    const test::ProcessResult r =
        Camctl({"--port", "/dev/camtest-absent", "report", home / "r.tar.gz"});
    // A missing camera is no failure of the report: the archive is still written and the status
    // stays 0.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string listing = Listing(home / "r.tar.gz");
    EXPECT_NE(listing.find("camtool-report/no-camera.txt\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("dump.cam"), std::string::npos) << listing;
}

TEST_F(CamctlSupport, ReportIntoAFolderThatIsNotThereFailsWithStatus4) {
    const test::ProcessResult r =
        Camctl({"--simulate", "color8k", "report", home / "absent/r.tar.gz"});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.err.find("absent/r.tar.gz"), std::string::npos) << r.err;
    // The failed run must not have created the missing folder either.
    EXPECT_EQ(access((home / "absent").c_str(), F_OK), -1);
}

}  // namespace
}  // namespace cam
