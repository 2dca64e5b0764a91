#pragma once
// camctl run as a user runs it, a process for every command, against a simulated camera on a
// pseudo-terminal: what one command leaves in the camera, the next one sees. The camera is the
// simulator served in this process (its registers can be set and checked between commands) or
// camsim run as a program of its own, with its --fault options.
//
// For the tests that run the command-line tools: CAMTEST_CAMCTL and CAMTEST_CAMSIM name them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sim/SimServer.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/ToolAddress.h"

namespace cam::test {

// camctl with `args` as they stand, to its end.
inline ProcessResult RunCamctl(const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& envChanges = {},
                               const std::string& input = {}) {
    return RunProcess(CAMTEST_CAMCTL, args, envChanges, input);
}

// camsim as a program: `--fault F` for each of `faults`, on a colour camera.
struct CamsimProgram {
    std::vector<std::string> faults;
};

class CamctlSim {
  public:
    // The simulated camera of `family`, served in this process; camctl talks to it at 460800.
    explicit CamctlSim(CameraFamily family = CameraFamily::Color8K) {
        sim::SimConfig config;
        config.family = family;
        server_ = std::make_unique<sim::SimServer>(config);
        if (server_->Start()) port_ = server_->SlavePath();
        connection_ = {"--port", port_, "--baud", "460800"};
    }
    // camsim, reached through the link it makes in the temporary folder once its terminal is
    // served.
    explicit CamctlSim(const CamsimProgram& program) : port_(folder_ / "cam") {
        std::vector<std::string> args = {"--link", port_};
        for (const std::string& fault : program.faults) args.insert(args.end(), {"--fault", fault});
        args.push_back("color8k");
        camsim_ = std::make_unique<ChildProcess>(CAMTEST_CAMSIM, args);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Ready() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        connection_ = {"--port", port_};
    }
    ~CamctlSim() {
        if (camsim_) {
            camsim_->Interrupt();
            camsim_->Wait();
        }
        if (server_) server_->Stop();
    }
    CamctlSim(const CamctlSim&) = delete;
    CamctlSim& operator=(const CamctlSim&) = delete;

    bool Ready() const { return server_ ? !port_.empty() : std::filesystem::is_symlink(port_); }

    // camctl on the camera's terminal (--port, and --baud for the simulator in this process),
    // then `args`, to its end.
    ProcessResult Camctl(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& envChanges = {}) const {
        return RunCamctl(WithConnection(args), envChanges);
    }
    std::vector<std::string> WithConnection(const std::vector<std::string>& args) const {
        std::vector<std::string> all = connection_;
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    // The camera's terminal (or camsim's link to it).
    const std::string& port() const { return port_; }
    // The simulator served in this process.
    sim::SimServer& server() { return *server_; }
    sim::SimCamera& camera() { return server_->camera(); }
    // The camera's address of the tool's command `cmdId`.
    uint32_t Address(CmdId cmdId) { return ToolAddress(camera(), cmdId); }
    // `name` in a temporary folder of the camera's life.
    std::string Path(const std::string& name) const { return folder_ / name; }

  private:
    TempFolder folder_;
    std::string port_;
    std::unique_ptr<sim::SimServer> server_;
    std::unique_ptr<ChildProcess> camsim_;
    std::vector<std::string> connection_;
};

// A test with the simulated colour camera of a CamctlSim, ready before the test body runs.
class CamctlSimTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sim_.Ready()) << "no terminal for the simulated camera"; }

    CamctlSim sim_;
};

}  // namespace cam::test
