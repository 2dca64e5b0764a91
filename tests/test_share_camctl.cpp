// camctl serve: a camera held and served without a window, reached by other camctl runs, until
// SIGTERM removes the socket.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "comm/ShareSocket.h"
#include "support/CamctlSim.h"

namespace cam::test {
namespace {

bool WaitForSocket(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!IsSocket(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return IsSocket(path);
}

TEST(ServeCamctl, ServesTheCameraUntilTerminated) {
    CamctlSim sim;
    std::string error;
    const std::string folder = ShareFolder(error);
    ASSERT_FALSE(folder.empty()) << error;
    const std::string socket = ShareSocketPath(folder, sim.port());
    ChildProcess serve(CAMTEST_CAMCTL, {"--port", sim.port(), "serve"});
    ASSERT_TRUE(WaitForSocket(socket));

    // The port is held: a run on it goes through the server, with or without being told.
    for (const char* via : {"--verbose", "--via-window"}) {
        const ProcessResult get = RunCamctl({"--port", sim.port(), via, "get", "Exposure Time"});
        EXPECT_EQ(get.exitCode, 0) << via << ": " << get.err;
        EXPECT_EQ(get.out, "4000\n") << via;
    }
    // A failure names the port as given, not the socket it went through.
    const ProcessResult refused = RunCamctl({"--port", sim.port(), "read", "0x00000001"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(sim.port() + " (through the program that holds it)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.err.find(socket), std::string::npos) << refused.err;
    const ProcessResult set = RunCamctl({"--port", sim.port(), "set", "Exposure Time", "2500"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(sim.server().camera().Get(ToolAddress(sim.server().camera(), cmd::ExposureTime)),
              2500);
    // A second server for the same camera is refused.
    const ProcessResult twice = RunCamctl({"--port", sim.port(), "serve"});
    EXPECT_EQ(twice.exitCode, 3);
    EXPECT_NE(twice.err.find("another program already serves this camera"), std::string::npos)
        << twice.err;

    serve.Signal(SIGTERM);
    const ProcessResult ended = serve.Wait(std::chrono::seconds(10));
    EXPECT_EQ(ended.exitCode, 128 + SIGTERM) << ended.err;
    EXPECT_EQ(ended.out, "serving " + sim.port() + " on " + socket + "\n");
    EXPECT_FALSE(IsSocket(socket)) << "the socket is removed";
    // Without a server, --via-window says that nothing serves the port.
    const ProcessResult alone = RunCamctl({"--port", sim.port(), "--via-window", "identify"});
    EXPECT_EQ(alone.exitCode, 3);
    EXPECT_NE(alone.err.find("no program of this user serves this port"), std::string::npos)
        << alone.err;
}

TEST(ServeCamctl, NeedsADevicePort) {
    const ProcessResult result = RunCamctl({"--simulate", "color8k", "serve"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("serves a device given with --port"), std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace cam::test
