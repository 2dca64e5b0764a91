// A camera that answers one request 6 s late, after camctl's 5 s time-out: every command gets
// the right value or fails saying so, and no file or camera ends up with a value shifted by one
// request. The late request is found by a first run of the same command on a camera that
// answers in time: camctl asks in the same order every time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "comm/ShareSocket.h"
#include "lut/LutTable.h"
#include "support/CamctlSim.h"
#include "support/FileBytes.h"
#include "support/ToolAddress.h"

namespace cam::test {
namespace {

constexpr int kLateMs = 6000;

// The place (from 1) of the `nth` request equal to `request` among those `run` makes, given the
// extra camctl options of a trace, on a camera of its own that answers in time.
int PlaceOf(const std::function<void(CamctlSim&, const std::vector<std::string>&)>& run,
            const std::string& request, int nth) {
    CamctlSim sim(CameraFamily::Mono8K);
    const std::string trace = sim.Path("trace.txt");
    run(sim, {"--trace", trace});
    std::istringstream lines(ReadBytes(trace));
    int place = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tx = line.find(" Tx ");
        if (tx == std::string::npos) continue;
        ++place;
        if (line.substr(tx + 4) == request && --nth == 0) return place;
    }
    ADD_FAILURE() << "no such request: " << request;
    return 1;
}

// `args` after `options`.
std::vector<std::string> With(std::vector<std::string> options,
                              const std::vector<std::string>& args) {
    options.insert(options.end(), args.begin(), args.end());
    return options;
}

std::string Hex(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", address);
    return text;
}

// A table whose entry i holds 4095 - i: a shift by one entry shows in every entry.
std::string DescendingTable() {
    std::string text = "GammaData\r\n";
    for (int i = 0; i < 4096; ++i) text += std::to_string(4095 - i) + "\r\n";
    return text;
}

TEST(LateAnswerCamctl, LutReadKeepsEveryEntryInItsPlace) {
    const auto run = [](CamctlSim& sim, const std::vector<std::string>& trace) {
        EXPECT_EQ(sim.Camctl(With(trace, {"lut-read", sim.Path("t.csv")})).exitCode, 0);
    };
    const std::string entry100 = "rd " + Hex(ToolAddress(cmd::LutValue, CameraFamily::Mono8K));
    const int late = PlaceOf(run, entry100, 101);
    CamctlSim sim(CameraFamily::Mono8K);
    sim.server().AddLateAnswer({late, kLateMs});
    const ProcessResult r = sim.Camctl({"lut-read", sim.Path("t.csv")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream file(sim.Path("t.csv"));
    std::string line;
    std::getline(file, line);
    for (int i = 0; std::getline(file, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ASSERT_EQ(line, std::to_string(i)) << "entry " << i << " of the identity table";
    }
}

TEST(LateAnswerCamctl, LutWriteGetsEveryEntryIntoTheCamera) {
    const auto run = [](CamctlSim& sim, const std::vector<std::string>& trace) {
        WriteBytes(sim.Path("in.csv"), DescendingTable());
        EXPECT_EQ(sim.Camctl(With(trace, {"lut-write", sim.Path("in.csv")})).exitCode, 0);
    };
    const std::string entry100 =
        "wr " + Hex(ToolAddress(cmd::LutValue, CameraFamily::Mono8K)) + " 3995";
    const int late = PlaceOf(run, entry100, 1);
    CamctlSim sim(CameraFamily::Mono8K);
    sim.server().AddLateAnswer({late, kLateMs});
    WriteBytes(sim.Path("in.csv"), DescendingTable());
    const ProcessResult r = sim.Camctl({"lut-write", sim.Path("in.csv")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const int32_t table = LutSelectorValue(LutChannel::Green);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(sim.camera().LutEntry(table, i), 4095 - i) << "entry " << i;
}

// The first write of a register named twice is answered late: its echo must not confirm the
// second write, which the camera then holds.
TEST(LateAnswerCamctl, LoadOfARegisterNamedTwiceEndsWithTheFilesLastValue) {
    const std::string file = "0x01001010=5000\r\n0x01001010=6000\r\n";
    const auto run = [&file](CamctlSim& sim, const std::vector<std::string>& trace) {
        WriteBytes(sim.Path("f.cam"), file);
        const ProcessResult r = sim.Camctl(With(trace, {"load", sim.Path("f.cam")}));
        EXPECT_EQ(r.exitCode, 0) << r.err;
    };
    const int late = PlaceOf(run, "wr 0x01001010 5000", 1);
    CamctlSim sim(CameraFamily::Mono8K);
    sim.server().AddLateAnswer({late, kLateMs});
    WriteBytes(sim.Path("f.cam"), file);
    const ProcessResult r = sim.Camctl({"load", sim.Path("f.cam")});
    EXPECT_EQ(r.exitCode, 1) << "line 1 was not confirmed: " << r.err;
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
    EXPECT_EQ(sim.camera().Get(0x01001010), 6000);
}

// Through a program that serves the camera: one client's late answer never reaches another.
TEST(LateAnswerCamctl, ShareClientsEachGetTheirOwnAnswer) {
    CamctlSim sim(CameraFamily::Mono8K);
    std::string error;
    const std::string socket = ShareSocketPath(ShareFolder(error), sim.port());
    ChildProcess serve(CAMTEST_CAMCTL, {"--port", sim.port(), "serve"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!IsSocket(socket) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(IsSocket(socket));
    const int heard = sim.camera().ReadCount() + sim.camera().WriteCount();
    sim.server().AddLateAnswer({heard + 1, kLateMs});
    const ProcessResult first = RunCamctl({"--port", sim.port(), "read", "0x01001010"});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.out, "");
    EXPECT_NE(first.err.find("no answer"), std::string::npos) << first.err;
    sim.camera().Set(0x01001010, 7777);
    const ProcessResult second = RunCamctl({"--port", sim.port(), "read", "0x01001010"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "7777\n") << "the first client's late answer (4000) was handed on";
    serve.Signal(SIGTERM);
    serve.Wait(std::chrono::seconds(10));
}

}  // namespace
}  // namespace cam::test
