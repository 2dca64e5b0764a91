/*
 * Checks how serial devices are found, ordered, numbered as COM ports and described, without
 * touching the machine's real ones. Each fixture builds a small device folder and a sysfs folder
 * in a temporary place and passes both paths to the code under test through SerialDeviceDirs. The
 * first part covers order, numbering and pinned ports; the second follows the links from a device
 * name to its USB details and driver. The trees must be built before a lookup, as the functions
 * read them from disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "comm/SerialDeviceInfo.h"
#include "comm/SerialDevices.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

// A fake /dev and /sys/class/tty with the given device names; ttyS ports get a UART type.
class DeviceDirs : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "dev");
        fs::create_directories(root_ / "sys");
        dirs_.dev = (root_ / "dev").string();
        dirs_.sysTty = (root_ / "sys").string();
    }
    // A negative type leaves the device without a sysfs entry; 0 does write one, which is how a
    // port without hardware is made.
    void Add(const std::string& name, int uartType = -1) {
        std::ofstream(root_ / "dev" / name).put('\n');
        if (uartType >= 0) {
            fs::create_directories(root_ / "sys" / name);
            std::ofstream(root_ / "sys" / name / "type") << uartType << "\n";
        }
    }
    std::string Dev(const std::string& name) const { return dirs_.dev + "/" + name; }

    // Must stay above root_, which is initialised from it.
    test::TempFolder folder_;
    const fs::path root_ = folder_.path();
    SerialDeviceDirs dirs_;
};

// Plain text order would put ttyUSB10 before ttyUSB2, as '1' sorts before '2'. Equal names are not
// less than each other, which sorting requires of a comparison.
TEST(NaturalOrder, NumbersCompareByValue) {
    EXPECT_TRUE(NaturalLess("ttyUSB2", "ttyUSB10"));
    EXPECT_FALSE(NaturalLess("ttyUSB10", "ttyUSB2"));
    EXPECT_TRUE(NaturalLess("ttyACM0", "ttyUSB0"));
    EXPECT_FALSE(NaturalLess("ttyUSB1", "ttyUSB1"));
}

// COM numbers count along the list from 1: with four devices kept, COM1 is ttyACM0, COM4 is ttyS0
// and COM5 is empty. ttyS0 comes last although its name sorts before ttyUSB2, and tty0 is left
// out.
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
    // The std::string in the first branch makes the whole expression a string, so the plain
    // literals are converted. An empty result means the number is not pinned.
    auto pins = [](int n) { return n == 1 ? std::string("/dev/camera") : n == 9 ? "/dev/x" : ""; };
    EXPECT_EQ(ResolveComDevice(1, pins, dirs_), "/dev/camera");
    auto ports = ListComPorts(pins, dirs_);
    // The pin takes COM1 from ttyUSB0, which does not move on to COM2 but drops out of the list;
    // only the two pinned ports remain.
    ASSERT_EQ(ports.size(), 1u + 1u);
    EXPECT_EQ(ports[0], std::make_pair(1, std::string("/dev/camera")));
    EXPECT_EQ(ports[1], std::make_pair(9, std::string("/dev/x")));
    EXPECT_EQ(ResolveComDevice(2, pins, dirs_), "") << "COM2 has no second device here";
}

}  // namespace
}  // namespace cam

namespace cam {
namespace {

// A fake /dev and sysfs holding a USB adapter behind a by-id link, a built-in port and a device
// the system knows nothing about.
class DeviceDescription : public ::testing::Test {
  protected:
    // Folders come before the files and links in them, because Write creates no folders. The USB
    // details sit two levels above the ttyUSB0 port folder, so they are found only by climbing
    // from the target of the "device" link.
    void SetUp() override {
        dirs_.dev = (root_ / "dev").string();
        dirs_.sysTty = (root_ / "class-tty").string();
        const fs::path usb = root_ / "devices/pci0/usb1/1-1";
        const fs::path port = usb / "1-1:1.0/ttyUSB0";
        fs::create_directories(port);
        fs::create_directories(root_ / "drivers/ftdi_sio");
        fs::create_directories(root_ / "drivers/serial8250");
        fs::create_directories(root_ / "devices/platform/serial8250/tty/ttyS0");
        Write(usb / "idVendor", "0403\n");
        Write(usb / "idProduct", "6001\n");
        Write(usb / "manufacturer", "FTDI\n");
        Write(usb / "product", "FT232R USB UART\n");
        Write(usb / "serial", "A1B2C3\n");
        // The driver's name is the last part of this link's target, here ftdi_sio.
        fs::create_directory_symlink(root_ / "drivers/ftdi_sio", port / "driver");
        fs::create_directory_symlink(root_ / "drivers/serial8250",
                                     root_ / "devices/platform/serial8250/driver");
        fs::create_directories(root_ / "class-tty/ttyUSB0");
        fs::create_directory_symlink(port, root_ / "class-tty/ttyUSB0/device");
        fs::create_directories(root_ / "class-tty/ttyS0");
        fs::create_directory_symlink(root_ / "devices/platform/serial8250",
                                     root_ / "class-tty/ttyS0/device");
        fs::create_directories(root_ / "dev/serial/by-id");
        // pts7 gets a device file but no entry under class-tty, so nothing can be learnt about it.
        for (const char* name : {"ttyUSB0", "ttyS0", "pts7"}) Write(root_ / "dev" / name, "");
        // The relative target is resolved from the by-id folder: two levels up is dev, where
        // ttyUSB0 lies.
        fs::create_symlink("../../ttyUSB0", root_ / "dev/serial/by-id" / kById);
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file) << text;
    }
    std::string Dev(const std::string& name) const { return dirs_.dev + "/" + name; }

    static constexpr const char* kById = "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    test::TempFolder folder_;
    const fs::path root_ = folder_.path();
    SerialDeviceDirs dirs_;
};

// The files end in a line break, as in sysfs, yet the values must come back without it. The
// summary joins maker and product, then the USB id and driver in brackets.
TEST_F(DeviceDescription, UsbAdapterShowsItsStableNameMakerProductAndDriver) {
    const SerialDeviceInfo info = DescribeSerialDevice(Dev("ttyUSB0"), dirs_);
    EXPECT_EQ(info.byIdPath, Dev(std::string("serial/by-id/") + kById));
    EXPECT_EQ(info.maker, "FTDI");
    EXPECT_EQ(info.product, "FT232R USB UART");
    EXPECT_EQ(info.usbId, "0403:6001");
    EXPECT_EQ(info.serial, "A1B2C3");
    EXPECT_EQ(info.driver, "ftdi_sio");
    EXPECT_EQ(info.Summary(), "FTDI FT232R USB UART (0403:6001, ftdi_sio)");
    // Named by its stable link, the same device is found.
    EXPECT_EQ(DescribeSerialDevice(info.byIdPath, dirs_).Summary(), info.Summary());
}

// Missing parts are left out along with their separators: a driver alone gives just the brackets,
// and an unknown or absent device gives an empty summary rather than an error.
TEST_F(DeviceDescription, OtherDevicesTellWhatIsKnown) {
    const SerialDeviceInfo builtIn = DescribeSerialDevice(Dev("ttyS0"), dirs_);
    EXPECT_EQ(builtIn.Summary(), "(serial8250)");
    EXPECT_EQ(builtIn.byIdPath, "");
    EXPECT_EQ(DescribeSerialDevice(Dev("pts7"), dirs_).Summary(), "");
    EXPECT_EQ(DescribeSerialDevice(Dev("gone"), dirs_).Summary(), "");
}

}  // namespace
}  // namespace cam
