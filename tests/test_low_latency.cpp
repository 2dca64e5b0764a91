// Low latency on serial adapters: the driver flag is set on open and put back on close where
// the driver has it, left alone where it has not, and the adapter's latency timer is read from
// sysfs for the operator.

#include <gtest/gtest.h>
#include <linux/serial.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "comm/LowLatency.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

// A driver's serial flags behind the ioctl seam; `error` makes both calls fail with it.
struct FakeDriver {
    int flags = 0;
    int error = 0;
    // Counts only the writes that succeed, because a set call that fails returns before the
    // increment.
    int sets = 0;
    // Both lambdas capture this, so the driver has to outlive the LowLatency built from it and
    // must not be moved meanwhile. In the tests it is declared first and therefore destroyed last.
    SerialFlagsIo Io() {
        return SerialFlagsIo{[this](int, serial_struct& out) {
                                 // The comma expression stores the error in errno and then yields
                                 // -1, which is how a failing ioctl reports.
                                 if (error) return errno = error, -1;
                                 out.flags = flags;
                                 return 0;
                             },
                             [this](int, const serial_struct& in) {
                                 if (error) return errno = error, -1;
                                 flags = in.flags;
                                 ++sets;
                                 return 0;
                             }};
    }
};

TEST(LowLatency, SetOnEnableAndTheOldFlagsBackOnRestore) {
    FakeDriver driver;
    // Starting with an unrelated flag shows that Enable adds its bit to the old flags instead of
    // replacing them.
    driver.flags = ASYNC_SPD_HI;
    LowLatency low(driver.Io());
    EXPECT_TRUE(low.Enable(3));
    EXPECT_EQ(driver.flags, ASYNC_SPD_HI | ASYNC_LOW_LATENCY);
    low.Restore(3);
    EXPECT_EQ(driver.flags, ASYNC_SPD_HI);
    low.Restore(3);
    // One write comes from Enable and one from the first Restore, which makes 2.
    EXPECT_EQ(driver.sets, 2) << "a second restore changes nothing";
}

TEST(LowLatency, AFlagAlreadyOnStaysOnAfterClose) {
    FakeDriver driver;
    driver.flags = ASYNC_LOW_LATENCY;
    LowLatency low(driver.Io());
    EXPECT_TRUE(low.Enable(3));
    low.Restore(3);
    EXPECT_EQ(driver.flags, ASYNC_LOW_LATENCY);
    // Enable still answers true here, but with the bit already on there is nothing to write and so
    // nothing to undo.
    EXPECT_EQ(driver.sets, 0);
}

class NoSuchFlag : public testing::TestWithParam<int> {};

TEST_P(NoSuchFlag, IsQuietAndChangesNothing) {
    FakeDriver driver;
    driver.error = GetParam();
    LowLatency low(driver.Io());
    EXPECT_FALSE(low.Enable(3));
    low.Restore(3);
    EXPECT_EQ(driver.sets, 0);
}

INSTANTIATE_TEST_SUITE_P(DriverAnswers, NoSuchFlag, testing::Values(ENOTTY, EINVAL, EPERM));

// The real ioctls on a pseudo-terminal: no such flag, and the terminal still works.
TEST(LowLatency, PseudoTerminalIsLeftAsItIs) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    LowLatency low;
    low.Enable(slave);
    low.Restore(slave);
    // A byte written to the slave side comes out at the master side; a plain letter passes the
    // terminal's output processing unchanged.
    ASSERT_EQ(write(slave, "x", 1), 1);
    char c = 0;
    EXPECT_EQ(read(master, &c, 1), 1);
    EXPECT_EQ(c, 'x');
    close(master);
    close(slave);
}

class LatencyTimer : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "dev");
        std::filesystem::create_directories(root_ / "sys" / "ttyUSB0" / "device");
        // ttyS0 gets no device folder, so it stands for a port without a latency timer.
        std::filesystem::create_directories(root_ / "sys" / "ttyS0");
        std::ofstream(root_ / "dev" / "ttyUSB0");
        std::ofstream(root_ / "dev" / "ttyS0");
        // The link's own name has no entry under sys, so its timer can only be found through the
        // link's target.
        std::filesystem::create_symlink(root_ / "dev" / "ttyUSB0", root_ / "dev" / "by-id-cam");
    }
    void SetTimer(const char* text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(root_ / "sys" / "ttyUSB0" / "device" / "latency_timer") << text;
    }
    std::string Dev(const char* name) const { return (root_ / "dev" / name).string(); }
    std::string Sys() const { return (root_ / "sys").string(); }

    test::TempFolder folder_;
    // Members are initialised in the order of declaration, so folder_ has to stay above root_.
    const std::filesystem::path root_ = folder_.path();
};

TEST_F(LatencyTimer, ReadThroughTheDeviceAndItsLinks) {
    SetTimer("16\n");
    EXPECT_EQ(LatencyTimerMs(Dev("ttyUSB0"), Sys()), 16);
    EXPECT_EQ(LatencyTimerMs(Dev("by-id-cam"), Sys()), 16);
    EXPECT_NE(LatencyWarning(Dev("by-id-cam"), Sys()).find("16 ms"), std::string::npos);
}

TEST_F(LatencyTimer, NoWarningAtOneMillisecondOrWithoutATimer) {
    SetTimer("1\n");
    EXPECT_EQ(LatencyWarning(Dev("ttyUSB0"), Sys()), "");
    // ttyS0 exists without a timer and "missing" does not exist at all; both give -1.
    EXPECT_EQ(LatencyTimerMs(Dev("ttyS0"), Sys()), -1);
    EXPECT_EQ(LatencyWarning(Dev("ttyS0"), Sys()), "");
    EXPECT_EQ(LatencyTimerMs(Dev("missing"), Sys()), -1);
}

}  // namespace
}  // namespace cam
