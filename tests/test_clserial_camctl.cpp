// camctl reaching the simulated camera through the simulated grabber libraries, the way a user
// would: CLSERIALPATH names the library folder, CAMTEST_CL_PTY the camera's terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cllibs/ClTestSupport.h"
#include "sim/SimServer.h"

extern char** environ;

namespace cam {
namespace {

using test::ClLibDir;

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The environment of this process with `changes` applied; an empty value removes the variable.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('=')))) result.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) result.push_back(name + "=" + value);
    return result;
}

// Runs camctl with `args`, collecting its output; gives up after 20 s.
RunResult RunCamctl(const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env) {
    RunResult result;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<std::string> argStrings{CAMTEST_CAMCTL};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = Environment(env);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, CAMTEST_CAMCTL, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        std::string* sinks[2] = {&result.out, &result.err};
        int open = 2;
        while (open > 0 && std::chrono::steady_clock::now() < deadline) {
            if (poll(fds, 2, 100) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !fds[i].revents) continue;
                char chunk[512];
                ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
                if (n > 0)
                    sinks[i]->append(chunk, static_cast<size_t>(n));
                else
                    fds[i].fd = -1, --open;
            }
        }
        if (open > 0) kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
}

class CamctlCl : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::SimConfig config;
        config.family = CameraFamily::Color8K;
        server = std::make_unique<sim::SimServer>(config);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override { server->Stop(); }

    RunResult Run(const std::string& clSerialPath, const std::vector<std::string>& args,
                  const std::string& ldLibraryPath = "") {
        return RunCamctl(args, {{"CLSERIALPATH", clSerialPath},
                                {"CAMTEST_CL_PTY", server->SlavePath()},
                                {"LD_LIBRARY_PATH", ldLibraryPath}});
    }

    std::unique_ptr<sim::SimServer> server;
};

struct IdentifyCase {
    const char* name;
    const char* folder;
    std::vector<std::string> args;
};

class CamctlClIdentify : public CamctlCl, public ::testing::WithParamInterface<IdentifyCase> {};

TEST_P(CamctlClIdentify, IdentifiesTheSimulatedCamera) {
    RunResult r = Run(ClLibDir(GetParam().folder), GetParam().args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("family: Color8K"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Generations, CamctlClIdentify,
    ::testing::Values(
        IdentifyCase{"V11Port0", "v11", {"--cl11", "0", "identify"}},
        IdentifyCase{"Cl2001Manufacturer1", "2001", {"--cl2001", "1", "identify"}},
        IdentifyCase{"Cl2000Library0", "2000", {"--cl2000", "0", "identify"}},
        IdentifyCase{"Cl2001At460800", "2001", {"--cl2001", "0", "--baud", "460800", "identify"}}),
    [](const ::testing::TestParamInfo<IdentifyCase>& info) { return info.param.name; });

TEST_F(CamctlCl, WritesAndReadsARegister) {
    RunResult w = Run(ClLibDir("2000"), {"--cl2000", "1", "write", "0x01001010", "4321"});
    ASSERT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(server->camera().Get(0x01001010), 4321);
    RunResult r = Run(ClLibDir("v11"), {"--cl11", "1", "read", "0x01001010"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "4321\n");
}

TEST_F(CamctlCl, FindsTheLibraryThroughTheLoaderSearchPath) {
    RunResult r = Run("/nonexistent", {"--cl2001", "0", "identify"}, ClLibDir("2001"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CamctlCl, RefusedRateIsReportedAndFails) {
    RunResult r = Run(ClLibDir("2000"), {"--cl2000", "0", "--baud", "115200", "identify"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("Selected baud rate is not supported."), std::string::npos) << r.err;
}

TEST_F(CamctlCl, IncompleteLibraryIsNamedWithTheMissingFunction) {
    RunResult r = Run(ClLibDir("v11-broken"), {"--cl11", "0", "identify"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("undefined symbol: clFlushPort"), std::string::npos) << r.err;
}

TEST_F(CamctlCl, PortsListsEveryGenerationWithIndices) {
    std::string path = ClLibDir("2000") + ":" + ClLibDir("v11") + ":" + ClLibDir("2001");
    RunResult r = Run(path, {"ports"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line :
         {"  0      clsersima.so\n", "  1      libclsersimb.so\n", "  1      SimGrabber Beta\n",
          "  1      SimGrabber Beta - CL1\n", "Camera Link spec. ver.1.1 (--cl11 N)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " missing from\n" << r.out;
}

}  // namespace
}  // namespace cam
