// A port camctl cannot open is named as it was given, with the system's reason, in one line and
// exit status 3: never in words of another system's calls. A device only root may open gets that
// fact and the udev rule as its fix, from the open and from the doctor alike.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comm/DeviceAccess.h"
#include "config/ToolSettings.h"
#include "sim/SimServer.h"
#include "support/AsNobody.h"
#include "support/CamctlSim.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

using test::Lines;
using test::ProcessResult;

struct OpenCase {
    const char* name;                     // the fault a wrong line would hide
    std::vector<std::string> connection;  // "{folder}" stands for the test's folder
    const char* line;                     // the whole line, "{folder}" likewise
};

std::ostream& operator<<(std::ostream& out, const OpenCase& c) {
    return out << c.name;
}

std::string Filled(std::string text, const std::string& folder) {
    for (size_t at = text.find("{folder}"); at != std::string::npos; at = text.find("{folder}"))
        text.replace(at, 8, folder);
    return text;
}

class CamctlPortOpen : public testing::TestWithParam<OpenCase> {
  protected:
    void SetUp() override {
        std::ofstream(folder_ / "notes.txt") << "not a camera\n";
        folder_.MakeFolder("sub");
        // The file camctl reads below its XDG_CONFIG_HOME, written here by its path: this
        // process found its own user settings file once, wherever its environment pointed then.
        const std::string name = std::filesystem::path(ToolSettingsFilePath()).filename();
        ToolSettings settings(folder_ / ("config/QOR/" + name));
        ASSERT_TRUE(settings.SetComDevice(2, folder_ / "gone"));
    }

    test::TempFolder folder_;
};

TEST_P(CamctlPortOpen, NamesThePortAsGivenWithTheReason) {
    const OpenCase& c = GetParam();
    std::vector<std::string> args;
    for (const std::string& word : c.connection) args.push_back(Filled(word, folder_.path()));
    args.push_back("identify");
    const ProcessResult r =
        test::RunCamctl(args, {{"XDG_CONFIG_HOME", folder_ / "config"}, {"CAMCTL_TRACE", ""}});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, Filled(c.line, folder_.path()) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ports, CamctlPortOpen,
    testing::Values(
        OpenCase{"MissingDevice",
                 {"--port", "/dev/camtest-absent"},
                 "camctl identify: cannot open /dev/camtest-absent: No such file or directory"},
        OpenCase{"RegularFile",
                 {"--port", "{folder}/notes.txt"},
                 "camctl identify: cannot open {folder}/notes.txt: not a serial device (a regular "
                 "file)"},
        OpenCase{"Folder",
                 {"--port", "{folder}/sub"},
                 "camctl identify: cannot open {folder}/sub: not a serial device (a folder)"},
        OpenCase{"DeviceThatIsNoTerminal",
                 {"--port", "/dev/null"},
                 "camctl identify: cannot open /dev/null: not a serial device (a character "
                 "device, no terminal)"},
        OpenCase{"PinnedComPortNamesTheComPortAndItsDevice",
                 {"--com", "2"},
                 "camctl identify: cannot open COM2 ({folder}/gone): No such file or directory"},
        OpenCase{"NetworkPortWithoutPort",
                 {"--port", "rfc2217://line3-pc"},
                 "camctl identify: cannot open rfc2217://line3-pc: needs a host and a TCP port "
                 "from 1 to 65535, e.g. rfc2217://camera-pc:4001"}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal only root may open, tried by a user without root.
class RootOnlyTerminal : public testing::TestWithParam<mode_t> {
  protected:
    void SetUp() override {
        if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to hand the terminal to root";
        ASSERT_TRUE(server_.Start());
        ASSERT_EQ(chown(server_.SlavePath().c_str(), 0, 0), 0);
        ASSERT_EQ(chmod(server_.SlavePath().c_str(), GetParam()), 0);
    }
    void TearDown() override { server_.Stop(); }

    // "only root may open it (owner root, group root, mode 0600)"
    std::string OnlyRoot() const {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(GetParam()));
        return std::string("only root may open it (owner root, group root, mode ") + mode + ")";
    }

    sim::SimServer server_{sim::SimConfig{}};
};

TEST_P(RootOnlyTerminal, OpenNamesTheUdevRuleNotRootsGroup) {
    const ProcessResult r =
        test::RunProgramAsNobody(CAMTEST_CAMCTL, {"--port", server_.SlavePath(), "identify"});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(r.err.starts_with("camctl identify: cannot open " + server_.SlavePath() +
                                  ": Permission denied: " + OnlyRoot() +
                                  "; fix: install the udev rule " + kUdevRulePath))
        << r.err;
    EXPECT_EQ(r.err.find("usermod"), std::string::npos) << r.err;
}

TEST_P(RootOnlyTerminal, DoctorNamesTheUdevRuleNotRootsGroup) {
    const ProcessResult r =
        test::RunProgramAsNobody(CAMTEST_CAMCTL, {"doctor", "--port", server_.SlavePath()});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    const std::string access = "problem " + server_.SlavePath() + "  access: " + OnlyRoot() +
                               "; fix: install the udev rule " + kUdevRulePath;
    EXPECT_NE(r.out.find(access), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("usermod"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Modes, RootOnlyTerminal, testing::Values(0600, 0660),
                         [](const auto& info) {
                             return info.param == 0600 ? "Mode0600" : "Mode0660";
                         });

}  // namespace
}  // namespace cam
