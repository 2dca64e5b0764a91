#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "comm/SerialDevices.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

// A fake /dev and /sys/class/tty with the given device names; ttyS ports get a UART type.
class DeviceDirs : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("camtest-dev-" + std::to_string(getpid()));
        fs::create_directories(root_ / "dev");
        fs::create_directories(root_ / "sys");
        dirs_.dev = (root_ / "dev").string();
        dirs_.sysTty = (root_ / "sys").string();
    }
    void TearDown() override { fs::remove_all(root_); }

    void Add(const std::string& name, int uartType = -1) {
        std::ofstream(root_ / "dev" / name).put('\n');
        if (uartType >= 0) {
            fs::create_directories(root_ / "sys" / name);
            std::ofstream(root_ / "sys" / name / "type") << uartType << "\n";
        }
    }
    std::string Dev(const std::string& name) const { return dirs_.dev + "/" + name; }

    fs::path root_;
    SerialDeviceDirs dirs_;
};

TEST(NaturalOrder, NumbersCompareByValue) {
    EXPECT_TRUE(NaturalLess("ttyUSB2", "ttyUSB10"));
    EXPECT_FALSE(NaturalLess("ttyUSB10", "ttyUSB2"));
    EXPECT_TRUE(NaturalLess("ttyACM0", "ttyUSB0"));
    EXPECT_FALSE(NaturalLess("ttyUSB1", "ttyUSB1"));
}

TEST_F(DeviceDirs, AdaptersFirstThenPortsWithHardware) {
    Add("ttyS0", 4);
    Add("ttyS1", 0);  // no UART behind it
    Add("ttyUSB10");
    Add("ttyUSB2");
    Add("ttyACM0");
    Add("tty0");
    std::vector<std::string> expect = {Dev("ttyACM0"), Dev("ttyUSB2"), Dev("ttyUSB10"),
                                       Dev("ttyS0")};
    EXPECT_EQ(ListSerialDevices(dirs_), expect);
    EXPECT_EQ(ResolveComDevice(1, ComPinLookup(), dirs_), Dev("ttyACM0"));
    EXPECT_EQ(ResolveComDevice(4, ComPinLookup(), dirs_), Dev("ttyS0"));
    EXPECT_EQ(ResolveComDevice(5, ComPinLookup(), dirs_), "");
    EXPECT_EQ(ResolveComDevice(17, ComPinLookup(), dirs_), "");
}

TEST_F(DeviceDirs, PinnedDeviceWins) {
    Add("ttyUSB0");
    auto pins = [](int n) { return n == 1 ? std::string("/dev/camera") : n == 9 ? "/dev/x" : ""; };
    EXPECT_EQ(ResolveComDevice(1, pins, dirs_), "/dev/camera");
    auto ports = ListComPorts(pins, dirs_);
    ASSERT_EQ(ports.size(), 1u + 1u);
    EXPECT_EQ(ports[0], std::make_pair(1, std::string("/dev/camera")));
    EXPECT_EQ(ports[1], std::make_pair(9, std::string("/dev/x")));
    EXPECT_EQ(ResolveComDevice(2, pins, dirs_), "") << "COM2 has no second device here";
}

}  // namespace
}  // namespace cam
