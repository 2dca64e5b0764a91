// camctl's file commands as a user runs them: a separate camctl process for every step, talking
// to one simulated camera over its pseudo-terminal, so what one command leaves in the camera the
// next one sees.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "lut/LutTable.h"
#include "sim/SimServer.h"
#include "support/ChildProcess.h"
#include "support/ToolAddress.h"

namespace cam {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using RunResult = test::ProcessResult;

// A camctl process with stdout and stderr on pipes.
class Camctl : public test::ChildProcess {
  public:
    explicit Camctl(const std::vector<std::string>& args) : ChildProcess(CAMTEST_CAMCTL, args) {}
};

class CamctlFiles : public testing::Test {
  protected:
    void SetUp() override {
        sim::SimConfig config;
        config.family = CameraFamily::Color8K;
        server_ = std::make_unique<sim::SimServer>(config);
        ASSERT_TRUE(server_->Start());
        dir_ = fs::temp_directory_path() /
               ("camctl-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        server_->Stop();
        fs::remove_all(dir_);
    }

    RunResult Camera(std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", server_->SlavePath(), "--baud", "460800"});
        return Camctl(args).Wait();
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::string Slurp(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    sim::SimCamera& camera() { return server_->camera(); }
    uint32_t Address(int cmdId) { return test::ToolAddress(camera(), cmdId); }

    std::unique_ptr<sim::SimServer> server_;
    fs::path dir_;
};

TEST_F(CamctlFiles, SaveVerifyLoadRoundTrip) {
    RunResult save = Camera({"save", Path("a.cam")});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    const std::string text = Slurp(Path("a.cam"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 51);  // colour matrix at "Default"

    camera().Set(Address(22), 4096);  // Width
    RunResult verify = Camera({"verify", Path("a.cam")});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_EQ(verify.out, "0x01303040: file 8192, camera 4096\n");

    RunResult load = Camera({"load", Path("a.cam"), "--verify"});
    EXPECT_EQ(load.exitCode, 0) << load.err << load.out;
    EXPECT_EQ(load.out, "");
    EXPECT_EQ(camera().Get(Address(22)), 8192);
    EXPECT_EQ(Camera({"verify", Path("a.cam")}).exitCode, 0);
}

TEST_F(CamctlFiles, UsageAndMissingFiles) {
    EXPECT_EQ(Camera({"save"}).exitCode, 2);
    EXPECT_EQ(Camera({"userset", "store", "0"}).exitCode, 2);
    EXPECT_EQ(Camera({"userset", "fetch", "1"}).exitCode, 2);
    RunResult load = Camera({"load", Path("none.cam")});
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_NE(load.err.find("Couldn't open this file"), std::string::npos) << load.err;
    EXPECT_EQ(Camera({"lut-write", Path("none.csv")}).exitCode, 1);
}

TEST_F(CamctlFiles, LutReadAndWriteRoundTrip) {
    for (int i = 0; i < kLutEntries; ++i) camera().SetLutEntry(2, i, 4095 - i);  // Red
    RunResult read = Camera({"lut-read", Path("l.csv")});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    std::string text = Slurp(Path("l.csv"));
    ASSERT_TRUE(text.starts_with("GammaData (R G B)\r\n4095,0,0\r\n4094,1,1\r\n"))
        << text.substr(0, 60);

    // Change the second entry line in the file and write it back.
    text.replace(text.find("4094,1,1"), 8, "7,8,9000");
    std::ofstream(Path("l.csv"), std::ios::binary) << text;
    RunResult write = Camera({"lut-write", Path("l.csv")});
    EXPECT_EQ(write.exitCode, 0) << write.err;
    EXPECT_NE(write.err.find("Invalid data value: Line(1) : Value(9000)"), std::string::npos);
    EXPECT_EQ(camera().LutEntry(2, 1), 7);
    EXPECT_EQ(camera().LutEntry(0, 1), 8);
    EXPECT_EQ(camera().LutEntry(1, 1), 4095);
    EXPECT_EQ(camera().LutEntry(2, 2), 4093);
}

TEST_F(CamctlFiles, InterruptCancelsALutReadCleanly) {
    camera().Set(Address(kLutSelectorCmd), 1);
    camera().Set(Address(kLutIndexCmd), 55);
    Camctl reading({"--port", server_->SlavePath(), "lut-read", Path("c.csv")});
    // Interrupt once a few hundred entries have gone by.
    const int start = camera().ReadCount();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (camera().ReadCount() - start < 300 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    reading.Interrupt();
    RunResult run = reading.Wait();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cancelled; nothing written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Path("c.csv")));
    EXPECT_EQ(camera().Get(Address(kLutSelectorCmd)), 1);
    EXPECT_EQ(camera().Get(Address(kLutIndexCmd)), 55);
}

TEST_F(CamctlFiles, UsersetStoreAndLoad) {
    camera().Set(Address(30), 5000);  // Exposure Time
    ASSERT_EQ(Camera({"userset", "store", "2"}).exitCode, 0);
    camera().Set(Address(30), 1234);
    ASSERT_EQ(Camera({"userset", "load", "2"}).exitCode, 0);
    EXPECT_EQ(camera().Get(Address(30)), 5000);
    EXPECT_EQ(camera().Get(Address(110)), 2);
}

}  // namespace
}  // namespace cam
