// camctl reaching the simulated camera through the simulated grabber libraries, the way a user
// would: CLSERIALPATH names the library folder, CAMTEST_CL_PTY the camera's terminal.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cllibs/ClTestSupport.h"
#include "sim/SimServer.h"
#include "support/CamctlSim.h"
#include "support/ChildProcess.h"

namespace cam {
namespace {

using test::ClLibDir;
using test::RunCamctl;
using RunResult = test::ProcessResult;

// camctl reaching the simulated colour camera through the grabber libraries of a folder.
class CamctlCl : public test::CamctlSimTest {
  protected:
    // LD_LIBRARY_PATH is handed over in every run and stays empty unless a test wants the dynamic
    // loader's own search to find the library. The terminal is that of sim_, so two runs within
    // one test talk to the same camera and see the same registers.
    RunResult Run(const std::string& clSerialPath, const std::vector<std::string>& args,
                  const std::string& ldLibraryPath = "") {
        return RunCamctl(args, {{"CLSERIALPATH", clSerialPath},
                                {"CAMTEST_CL_PTY", sim_.port()},
                                {"LD_LIBRARY_PATH", ldLibraryPath}});
    }
};

struct IdentifyCase {
    // Becomes the last part of the test name, so it must be unique here and hold nothing but
    // letters, digits and underscores.
    const char* name;
    const char* folder;
    // Passed to camctl as it stands: the generation option with its port index, then an optional
    // rate, then the command.
    std::vector<std::string> args;
};

class CamctlClIdentify : public CamctlCl, public ::testing::WithParamInterface<IdentifyCase> {};

TEST_P(CamctlClIdentify, IdentifiesTheSimulatedCamera) {
    // The folder only matters because the option in args picks the matching generation; a folder
    // of another generation holds no file that option would look for.
    RunResult r = Run(ClLibDir(GetParam().folder), GetParam().args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("family: Color8K"), std::string::npos) << r.out;
}

// The rows reach all three generations and both index 0 and index 1. The last row adds a rate,
// 460800, which the 2001 library offers, so the answer has to arrive after a rate change.
INSTANTIATE_TEST_SUITE_P(
    Generations, CamctlClIdentify,
    ::testing::Values(
        IdentifyCase{"V11Port0", "v11", {"--cl11", "0", "identify"}},
        IdentifyCase{"Cl2001Manufacturer1", "2001", {"--cl2001", "1", "identify"}},
        IdentifyCase{"Cl2000Library0", "2000", {"--cl2000", "0", "identify"}},
        IdentifyCase{"Cl2001At460800", "2001", {"--cl2001", "0", "--baud", "460800", "identify"}}),
    [](const ::testing::TestParamInfo<IdentifyCase>& info) { return info.param.name; });

TEST_F(CamctlCl, WritesAndReadsARegister) {
    // The write goes through the 2000 library and the read through the 1.1 library, in two
    // separate processes. The value can therefore only come back from the camera, not from
    // anything a library or camctl remembered.
    RunResult w = Run(ClLibDir("2000"), {"--cl2000", "1", "write", "0x01001010", "4321"});
    ASSERT_EQ(w.exitCode, 0) << w.err;
    // Looking into the camera between the two runs tells a failed write from a failed read.
    EXPECT_EQ(sim_.camera().Get(0x01001010), 4321);
    RunResult r = Run(ClLibDir("v11"), {"--cl11", "1", "read", "0x01001010"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The whole output is compared: the decimal value and a newline, so that a script can use it
    // directly.
    EXPECT_EQ(r.out, "4321\n");
}

TEST_F(CamctlCl, FindsTheLibraryThroughTheLoaderSearchPath) {
    // CLSERIALPATH names a folder that does not exist, which leaves LD_LIBRARY_PATH as the one way
    // to the library.
    RunResult r = Run("/nonexistent", {"--cl2001", "0", "identify"}, ClLibDir("2001"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CamctlCl, RefusedRateIsReportedAndFails) {
    // The 2000 transport accepts 9600 and refuses 115200, so this run opens the port and fails at
    // the rate.
    RunResult r = Run(ClLibDir("2000"), {"--cl2000", "0", "--baud", "115200", "identify"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("Selected baud rate is not supported."), std::string::npos) << r.err;
    // A search for the text would also succeed if it were printed twice; counting newlines holds
    // the error to a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(CamctlCl, IncompleteLibraryIsNamedWithTheMissingFunction) {
    RunResult r = Run(ClLibDir("v11-broken"), {"--cl11", "0", "identify"});
    EXPECT_EQ(r.exitCode, 3);
    // The words before the function name are the dynamic loader's, passed on unchanged.
    EXPECT_NE(r.err.find("undefined symbol: clFlushPort"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// A library that loads but cannot open its port says nothing itself; camctl still does.
TEST_F(CamctlCl, PortTheLibraryCannotOpenIsNamed) {
    // Calls RunCamctl directly because Run would put in the working terminal of sim_.
    RunResult r = RunCamctl({"--cl11", "0", "identify"}, {{"CLSERIALPATH", ClLibDir("v11")},
                                                          {"CAMTEST_CL_PTY", "/nonexistent"}});
    EXPECT_EQ(r.exitCode, 3);
    // Compared as a whole, so command name, port index and line end are all part of what must not
    // change.
    EXPECT_EQ(r.err, "camctl identify: the Camera Link library cannot open its port 0\n");
}

TEST_F(CamctlCl, PortsListsEveryGenerationWithIndices) {
    // The folders are given in another order than the generations. That does no harm, since a
    // generation picks out its own file names.
    std::string path = ClLibDir("2000") + ":" + ClLibDir("v11") + ":" + ClLibDir("2001");
    RunResult r = Run(path, {"ports"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Indices start again at 0 in each generation, which is why index 1 appears three times. The
    // newline ending "SimGrabber Beta\n" keeps that text from matching inside the "SimGrabber Beta
    // - CL1" line.
    for (const char* line :
         {"  0      clsersima.so\n", "  1      libclsersimb.so\n", "  1      SimGrabber Beta\n",
          "  1      SimGrabber Beta - CL1\n", "Camera Link spec. ver.1.1 (--cl11 N)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " missing from\n" << r.out;
}

// A library that lacks a function its generation needs is listed as unusable and names the
// function; the 2000 file keeps its index, so the indices of the others stay as they are.
TEST_F(CamctlCl, PortsNamesTheFunctionAnIncompleteLibraryLacks) {
    const std::string path =
        ClLibDir("2000-broken") + ":" + ClLibDir("2001-broken") + ":" + ClLibDir("v11-broken");
    RunResult r = Run(path, {"ports"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Strings rather than char pointers, because two of the lines are joined from a folder path.
    // Only the 2000 line carries an index: its list is made of file names, while the others come
    // from inside the library.
    for (const std::string& line : std::vector<std::string>{
             "  0      clsernoread.so  unusable: lacks clSerialRead\n",
             "  unusable: " + ClLibDir("2001-broken") + "/libclserial.so: lacks clGetErrorText\n",
             "  unusable: " + ClLibDir("v11-broken") + "/libclallserial.so: lacks clFlushPort\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " missing from\n" << r.out;
    // A grabber name at index 0 would mean that a library was listed as usable in spite of its
    // missing function.
    EXPECT_EQ(r.out.find("  0      SimGrabber"), std::string::npos) << r.out;

    RunResult json = Run(path, {"--json", "ports"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // An empty loadError beside a filled missing list says that the file did load and only the
    // lookup of clSerialRead failed.
    EXPECT_NE(json.out.find("\"usable\":false,\"loadError\":\"\",\"missing\":[\"clSerialRead\"]"),
              std::string::npos)
        << json.out;
}

TEST_F(CamctlCl, PortsLeavesCompleteLibrariesUnmarked) {
    // The counterpart of the test above: complete libraries must not be marked by mistake.
    RunResult r = Run(ClLibDir("2000") + ":" + ClLibDir("v11"), {"ports"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("unusable"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace cam
