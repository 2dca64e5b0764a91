#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "comm/ByteRing.h"
#include "comm/SerialPort.h"
#include "support/AsNobody.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

// A pseudo-terminal pair: the port under test opens the slave path, the test plays the far end
// on the master.
class Pty {
  public:
    Pty() {
        int slave = -1;
        char name[128];
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            path = name;
            close(slave);
        }
    }
    ~Pty() {
        if (master >= 0) close(master);
    }
    void Send(const std::string& bytes) const {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string Receive(size_t n) const {
        std::string got;
        while (got.size() < n) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            char buf[256];
            ssize_t r = read(master, buf, sizeof buf);
            if (r <= 0) break;
            got.append(buf, static_cast<size_t>(r));
        }
        return got;
    }
    int master = -1;
    std::string path;
};

class SerialPortTest : public ::testing::Test {
  protected:
    static SerialPort Port(const std::string& path) {
        return SerialPort([path](int) { return path; });
    }
    // Reads until `n` bytes have come or a second passes without one; returns the reads it took.
    int ReadAll(SerialPort& port, std::string& out, size_t n) {
        char buf[2048];
        int reads = 0;
        while (out.size() < n) {
            int got = port.Read(buf, sizeof buf, 1000);
            if (got == 0) break;
            out.append(buf, static_cast<size_t>(got));
            ++reads;
        }
        return reads;
    }

    Pty pty;
};

TEST(ByteRingTest, KeepsUnreadBytesWhenFull) {
    ByteRing ring;
    std::string in(1100, 'a');
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(ring.Push(in.data(), 1100), 1023);
    EXPECT_EQ(ring.Available(), 1023);
    char out[2048];
    ASSERT_EQ(ring.Pop(out, 2048), 1023);
    EXPECT_EQ(std::string(out, 1023), in.substr(0, 1023)) << "oldest bytes survive";
    EXPECT_EQ(ring.Push("xy", 2), 2);
    EXPECT_EQ(ring.Pop(out, 1), 1);
    EXPECT_EQ(out[0], 'x');
    EXPECT_EQ(ring.Available(), 1);
}

// The byte at position `i` of the stress stream: varied enough that a lost, doubled or reordered
// run of bytes shows at once.
char StreamByte(uint64_t i) {
    return static_cast<char>((i * 2654435761u) >> 13);
}

// The ring takes no lock, so a producer and a consumer thread move 4 MB through it in random chunk
// sizes (thousands of wrap-arounds), and every byte arrives once and in order. Run under
// ThreadSanitizer by make test-tsan.
TEST(ByteRingTest, TwoThreadsMoveMegabytesInOrder) {
    constexpr uint64_t kTotal = 4u << 20;
    ByteRing ring;
    std::thread producer([&ring] {
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> chunk(1, 1500);
        char buffer[1500];
        for (uint64_t sent = 0; sent < kTotal;) {
            const int want = static_cast<int>(std::min<uint64_t>(chunk(rng), kTotal - sent));
            for (int k = 0; k < want; ++k) buffer[k] = StreamByte(sent + k);
            const int stored = ring.Push(buffer, want);  // a full ring takes only part
            sent += static_cast<uint64_t>(stored);
            if (stored == 0) std::this_thread::yield();
        }
    });
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> chunk(1, 1500);
    char buffer[1500];
    uint64_t received = 0, mismatches = 0, pops = 0;
    while (received < kTotal) {
        const int got = ring.Pop(buffer, chunk(rng));
        for (int k = 0; k < got; ++k) mismatches += buffer[k] != StreamByte(received + k);
        received += static_cast<uint64_t>(got);
        pops += got > 0;
        if (got == 0) std::this_thread::yield();
    }
    producer.join();
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(received, kTotal);
    EXPECT_TRUE(ring.Empty());
    EXPECT_GT(pops, kTotal / ByteRing::kSize) << "too few pops to wrap around often";
}

TEST_F(SerialPortTest, DeliversBytesInOrderAndWritesThrough) {
    ASSERT_FALSE(pty.path.empty());
    SerialPort port = Port(pty.path);
    ASSERT_TRUE(port.Open("COM1", 115200, 8, 0, 0, 0));
    EXPECT_TRUE(port.Write("rd 0x00000044\r\n", 15));
    EXPECT_EQ(pty.Receive(15), "rd 0x00000044\r\n");
    std::string in(1023, 0);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<char>(i * 7);
    pty.Send(in);
    std::string out;
    ReadAll(port, out, in.size());
    EXPECT_EQ(out, in);
    pty.Send("AB");
    char c = 0;
    ASSERT_EQ(port.Read(&c, 1, 1000), 1);
    EXPECT_EQ(c, 'A');
    ASSERT_EQ(port.Read(&c, 1, 1000), 1);
    EXPECT_EQ(c, 'B');
}

// Nobody reads the far end, so the line stalls once the terminal's buffer is full: the write
// gives up and says so instead of reporting the request as sent.
TEST_F(SerialPortTest, StalledWriteReportsFailure) {
    ASSERT_FALSE(pty.path.empty());
    SerialPort port = Port(pty.path);
    ASSERT_TRUE(port.Open("COM1", 115200, 8, 0, 0, 0));
    const std::string flood(1 << 20, 'x');
    EXPECT_FALSE(port.Write(flood.data(), static_cast<int>(flood.size())));
}

TEST_F(SerialPortTest, ReadWakesWhenAByteArrives) {
    SerialPort port = Port(pty.path);
    ASSERT_TRUE(port.Open("COM1", 9600, 8, 0, 0, 0));
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.Send("Z");
    });
    auto t0 = std::chrono::steady_clock::now();
    char c = 0;
    int n = port.Read(&c, 1, 5000);
    auto waited = std::chrono::steady_clock::now() - t0;
    later.join();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(c, 'Z');
    EXPECT_LT(waited, std::chrono::milliseconds(4000)) << "did not wait out the timeout";
}

TEST_F(SerialPortTest, ClosedAndEmptyCases) {
    SerialPort port = Port(pty.path);
    char c;
    EXPECT_FALSE(port.Write("x", 1)) << "closed";
    EXPECT_EQ(port.Read(&c, 1, 10), 0);
    port.Close();  // harmless when closed
    ASSERT_TRUE(port.Open("COM1", 9600, 8, 0, 0, 0));
    EXPECT_FALSE(port.Write("x", 0)) << "count 0 sends nothing";
    EXPECT_EQ(port.Read(&c, 0, 10), 0);
    EXPECT_EQ(port.Read(&c, 1, 0), 0) << "nothing there, no wait";
    pty.Send("left over");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(port.Open("COM1", 9600, 8, 0, 0, 0)) << "open of an open port reopens";
    EXPECT_EQ(port.Read(&c, 1, 20), 0) << "bytes from before the reopen are gone";
    EXPECT_EQ(port.GetPortName(0), "COM1");
    EXPECT_EQ(port.GetPortName(15), "COM16");
    EXPECT_EQ(port.GetPortName(16), "ERROR");
    EXPECT_EQ(port.GetPortCount(), 16);
}

// The process's open file descriptors.
size_t OpenDescriptors() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// --- open failures ------------------------------------------------------------------------------

struct OpenFailureCase {
    const char* name;    // the fault a wrong answer would hide
    const char* device;  // a path, "" for none, or {pty}, {held} (the pty, open elsewhere),
                         // {file}, {folder}, {fifo} made for the case
    int baudRate;
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const OpenFailureCase& c) {
    return out << c.name;
}

class SerialPortOpenFailure : public testing::TestWithParam<OpenFailureCase> {
  protected:
    // The device the case names, made in the test's folder.
    std::string Device(const std::string& name) {
        if (name == "{pty}" || name == "{held}") return pty_.path;
        if (name == "{file}") {
            std::ofstream(folder_ / "notes.txt") << "rd 0x01001010\n";
            return folder_ / "notes.txt";
        }
        if (name == "{folder}") {
            folder_.MakeFolder("sub");
            return folder_ / "sub";
        }
        if (name == "{fifo}") {
            mkfifo((folder_ / "fifo").c_str(), 0600);
            return folder_ / "fifo";
        }
        return name;
    }

    test::TempFolder folder_;
    Pty pty_;
};

// The port says why in plain words, naming the device it led to (the COM name only when it led
// nowhere), and closes what it opened.
TEST_P(SerialPortOpenFailure, SaysWhyAndNamesTheDevice) {
    const OpenFailureCase& c = GetParam();
    const std::string device = Device(c.device);
    SerialPort holder([this](int) { return pty_.path; });
    if (std::string(c.device) == "{held}") {
        ASSERT_TRUE(holder.Open("COM1", 9600, 8, 0, 0, 0));
    }
    SerialPort port([&device](int) { return device; });
    const size_t descriptors = OpenDescriptors();
    EXPECT_FALSE(port.Open("COM3", c.baudRate, 8, 0, 0, 0));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a failed open keeps no descriptor";
    const PortOpenFailure& failure = port.OpenFailure();
    EXPECT_EQ(failure.port, "COM3");
    EXPECT_EQ(failure.reason, c.reason);
    EXPECT_EQ(failure.Text(),
              "cannot open " + (device.empty() ? "COM3" : device) + ": " + c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SerialPortOpenFailure,
    testing::Values(OpenFailureCase{"MissingDeviceGetsTheSystemsReason", "/dev/does-not-exist-cam",
                                    9600, "No such file or directory"},
                    OpenFailureCase{"UnassignedComPortIsNamedByItself", "", 9600,
                                    "no serial device is assigned to it"},
                    OpenFailureCase{"RegularFileIsNoSerialDevice", "{file}", 9600,
                                    "not a serial device (a regular file)"},
                    OpenFailureCase{"FolderIsNoSerialDevice", "{folder}", 9600,
                                    "not a serial device (a folder)"},
                    OpenFailureCase{"FifoIsNoSerialDevice", "{fifo}", 9600,
                                    "not a serial device (a FIFO)"},
                    OpenFailureCase{"CharacterDeviceWithoutTerminalIsNoSerialDevice", "/dev/null",
                                    9600, "not a serial device (a character device, no terminal)"},
                    OpenFailureCase{"PortHeldElsewhereIsInUse", "{held}", 9600,
                                    "the port is in use by another program"},
                    OpenFailureCase{"RateTheLineCannotRunIsNamed", "{pty}", 14400,
                                    "the line cannot be set to 14400 bit/s"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file given as the port by mistake is refused before it is opened: nothing is written to it.
TEST(SerialPortOpen, RegularFileIsLeftAsItWas) {
    test::TempFolder folder;
    const std::string file = folder / "line1.cam";
    std::ofstream(file) << "0x01001010=5000\n";
    SerialPort port([&file](int) { return file; });
    EXPECT_FALSE(port.Open("COM1", 9600, 8, 0, 0, 0));
    EXPECT_EQ(test::ReadBytes(file), "0x01001010=5000\n");
    EXPECT_FALSE(port.Write("rd 0x01001010\r\n", 15));
    EXPECT_EQ(test::ReadBytes(file), "0x01001010=5000\n");
}

// An open that succeeds forgets why the last one failed, so nobody reports a failure that is over.
TEST_F(SerialPortTest, SuccessfulOpenForgetsTheLastFailure) {
    std::string device = "/dev/does-not-exist-cam";
    SerialPort port([&device](int) { return device; });
    ASSERT_FALSE(port.Open("COM1", 9600, 8, 0, 0, 0));
    ASSERT_FALSE(port.OpenFailure().reason.empty());
    device = pty.path;
    ASSERT_TRUE(port.Open("COM1", 9600, 8, 0, 0, 0));
    EXPECT_EQ(port.OpenFailure().reason, "");
    EXPECT_EQ(port.OpenFailure().fix, "");
}

// 0 when a user without root may open `path`, 1 when it is in exclusive use, 2 otherwise.
int UserOpens(const std::string& path) {
    return test::RunAsNobody([&path] {
        const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        return fd >= 0 ? 0 : errno == EBUSY ? 1 : 2;
    });
}

// The port keeps the terminal to itself while open and gives it back as it found it: the next
// program of a user without root opens it.
TEST_F(SerialPortTest, ExclusiveWhileOpenAndGivenBackAtClose) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to try the terminal as another user";
    ASSERT_EQ(chmod(pty.path.c_str(), 0666), 0);
    ASSERT_EQ(UserOpens(pty.path), 0);
    SerialPort port = Port(pty.path);
    ASSERT_TRUE(port.Open("COM1", 9600, 8, 0, 0, 0));
    EXPECT_EQ(UserOpens(pty.path), 1) << "not exclusive while open";
    SerialPort refused = Port(pty.path);
    EXPECT_FALSE(refused.Open("COM1", 9600, 8, 0, 0, 0)) << "the lock keeps root out too";
    EXPECT_EQ(UserOpens(pty.path), 1) << "a refused open took the holder's exclusive mode away";
    port.Close();
    EXPECT_EQ(UserOpens(pty.path), 0) << "the terminal stayed exclusive after closing";
    {
        SerialPort scoped = Port(pty.path);
        ASSERT_TRUE(scoped.Open("COM1", 9600, 8, 0, 0, 0));
    }
    EXPECT_EQ(UserOpens(pty.path), 0) << "the terminal stayed exclusive after destruction";
}

TEST_F(SerialPortTest, HangUpEndsWaitsAtOnce) {
    SerialPort port = Port(pty.path);
    ASSERT_TRUE(port.Open("COM1", 9600, 8, 0, 0, 0));
    pty.Send("OK>\r\n");
    std::string got;
    ReadAll(port, got, 5);
    EXPECT_EQ(got, "OK>\r\n");
    EXPECT_FALSE(port.HungUp());
    close(pty.master);
    pty.master = -1;
    char c;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Read(&c, 1, 5000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "a hang-up is not waited out";
    EXPECT_TRUE(port.HungUp());
    EXPECT_TRUE(port.IsOpen()) << "the port stays open until closed";
    EXPECT_FALSE(port.Write("x", 1)) << "nothing goes out on a line that hung up";
    port.Close();
}

// The look made before every request (a read that must not wait) takes what came unasked and
// notices a device that went away, without waiting for either.
TEST_F(SerialPortTest, LookWithoutWaitTakesQueuedBytesAndSeesAHangUp) {
    SerialPort port = Port(pty.path);
    ASSERT_TRUE(port.Open("COM1", 9600, 8, 0, 0, 0));
    char buf[64];
    EXPECT_EQ(port.Read(buf, sizeof buf, 0), 0);
    pty.Send("unasked\r\n");
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (got.size() < 9 && std::chrono::steady_clock::now() < deadline) {
        const int n = port.Read(buf, sizeof buf, 0);
        got.append(buf, static_cast<size_t>(n));
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(got, "unasked\r\n");

    close(pty.master);
    pty.master = -1;
    EXPECT_EQ(port.Read(buf, sizeof buf, 0), 0);
    EXPECT_TRUE(port.HungUp()) << "the look without wait noticed the hang-up";
}

}  // namespace
}  // namespace cam
