// The doctor's checks against a fake system tree in a temporary folder (each check's ok and
// problem case), the network checks against local sockets, and the support archive read back
// with tar, with a simulated camera and without one.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "diag/CameraChecks.h"
#include "diag/NetChecks.h"
#include "diag/SerialChecks.h"
#include "diag/SupportReport.h"
#include "support/ChildProcess.h"
#include "support/SimFixture.h"
#include "support/TempFolder.h"

namespace cam::diag {
namespace {

namespace fs = std::filesystem;

// Checks the doctor's serial and network checks and the support archive without needing real
// hardware. The serial checks read a fake system tree through a SystemView whose root is a
// temporary folder, so each table case first shapes the tree and the view, then runs one check on
// them. The network checks meet real loopback sockets. The archive tests fill a set of report
// sources, write the archive and read it back with tar, and they borrow the fake tree for the
// system's own files.
const std::string kDevice = "/dev/ttyUSB0";

// A system tree below a temporary folder: files are written at their absolute path below it.
class FakeSystem {
  public:
    // Starts from a device that exists with mode 0660 and belongs to a group without a name. The
    // device file must be written before chmod and stat can work on it, and the ids are read from
    // the real file because an ordinary user cannot give a file to another owner.
    FakeSystem() {
        Write(kDevice, "");
        // Set explicitly, as the umask would otherwise decide the mode that the access cases
        // expect in their messages.
        chmod((folder.path() + kDevice).c_str(), 0660);
        Write("/etc/group", "");
        fs::create_directories(folder.path() + "/proc");
        struct stat info {};
        stat((folder.path() + kDevice).c_str(), &info);
        deviceGid = info.st_gid;
        deviceUid = info.st_uid;
        view.root = folder.path();
        // Adding 1000 to the owner's uid keeps the two different even when the tests run as root:
        // owner 0 gives user 1000, owner 1000 gives user 2000.
        view.uid = info.st_uid + 1000;  // not the owner, not root
        view.userName = "operator";
        // The pid the checks take for their own process; the holder case puts an open device under
        // /proc/1 to use it.
        view.self = 1;
    }
    // The path must start with a slash, since it is appended as plain text. Joining with the
    // fs::path operator would drop the folder, because an absolute right-hand side replaces the
    // left. An existing file is overwritten, and the stream closes at the end of the statement, so
    // a check can read the text at once.
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories(fs::path(folder.path() + path).parent_path());
        std::ofstream(folder.path() + path) << text;
    }
    // The target is stored as given, without the temporary folder in front. A link to the fake
    // device therefore needs the folder path added by the caller, while /dev/null means the real
    // one.
    void Link(const std::string& path, const std::string& target) const {
        fs::create_directories(fs::path(folder.path() + path).parent_path());
        fs::create_symlink(target, folder.path() + path);
    }
    // /etc/group names the device's group `name`, with `members`.
    void NameDeviceGroup(const std::string& name, const std::string& members = "") const {
        // Replaces the whole file, so the device's group is the only one known afterwards. With
        // the name dialout and the members adm,operator the line reads dialout:x:GID:adm,operator.
        Write("/etc/group", name + ":x:" + std::to_string(deviceGid) + ":" + members + "\n");
    }
    // /etc/passwd names the device's owner `name`.
    void NameDeviceOwner(const std::string& name) const {
        // Seven fields as passwd has them: name, password mark, uid, gid 0, an empty comment, the
        // home folder and the shell.
        Write("/etc/passwd", name + ":x:" + std::to_string(deviceUid) + ":0::/:/bin/sh\n");
    }

    test::TempFolder folder;
    SystemView view;
    gid_t deviceGid = 0;
    uid_t deviceUid = 0;
};

struct CheckCase {
    const char* name;  // the fault a wrong result would hide
    // Gets the system by reference, as a case may change the view, such as the user's groups, as
    // well as the files.
    std::function<void(FakeSystem&)> setUp;
    // The single checks share this signature, so the table can name them directly.
    std::function<DoctorCheck(const SystemView&, const std::string&)> check;
    bool ok;
    const char* expected;  // found in the detail or the fix
};

// Lets GoogleTest show a failing case by its name; the struct holds std::function members whose
// raw bytes would tell nothing.
std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
    return out << c.name;
}

class SerialCheckTable : public ::testing::TestWithParam<CheckCase> {};

// Each case gets a new FakeSystem, so changes to modes, files or groups cannot leak into the next
// one.
TEST_P(SerialCheckTable, ReportsOkOrTheProblemWithItsFix) {
    FakeSystem system;
    GetParam().setUp(system);
    const DoctorCheck check = GetParam().check(system.view, kDevice);
    EXPECT_EQ(check.ok, GetParam().ok) << DoctorLine(check);
    // Detail and fix are joined with a bar between them, so an expected text may lie in either one
    // or, as in RootOnlyNamesOwnerGroupAndMode, span both.
    EXPECT_NE((check.detail + " | " + check.fix).find(GetParam().expected), std::string::npos)
        << DoctorLine(check);
    // Holds in both directions: a passed check carries no fix, and a failed one must have one.
    EXPECT_EQ(check.fix.empty(), check.ok) << "a problem always says how to fix it";
    // Asked of every case, not just those about root: joining root's group would give the user far
    // more than access to one serial port.
    EXPECT_EQ(check.fix.find("usermod -aG root"), std::string::npos) << DoctorLine(check);
}

// Leaves the tree as the FakeSystem constructor built it: the device is there, but no udev rule,
// no process and no latency timer file.
void Nothing(FakeSystem&) {}

// The access cases turn on three inputs: the group's entry in /etc/group, the groups the view says
// the user has, and the mode bits. The last argument turns each case's name into the test name, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Checks, SerialCheckTable,
    ::testing::Values(
        CheckCase{"DevicePresent", Nothing, CheckDeviceExists, true, "present"},
        CheckCase{"DeviceMissing", [](FakeSystem& s) { fs::remove(s.folder.path() + kDevice); },
                  CheckDeviceExists, false, "plug the adapter in"},
        CheckCase{"MemberOfTheGroup",
                  [](FakeSystem& s) {
                      s.NameDeviceGroup("dialout");
                      // Membership counts through the groups in the view. JoinedSinceLogin lists
                      // the user in /etc/group but leaves these empty, which is why it expects the
                      // advice to log in again.
                      s.view.groups = {s.deviceGid};
                  },
                  CheckDeviceAccess, true, "group dialout, mode 0660"},
        CheckCase{"NotInTheGroup", [](FakeSystem& s) { s.NameDeviceGroup("uucp"); },
                  CheckDeviceAccess, false, "sudo usermod -aG uucp operator"},
        CheckCase{"JoinedSinceLogin",
                  [](FakeSystem& s) { s.NameDeviceGroup("dialout", "adm,operator"); },
                  CheckDeviceAccess, false, "log out and in again"},
        CheckCase{"RootOnly",
                  [](FakeSystem& s) {
                      s.NameDeviceGroup("root");
                      // Mode 0600 takes the group's read and write bits away, so no membership
                      // could open the device.
                      chmod((s.folder.path() + kDevice).c_str(), 0600);
                  },
                  CheckDeviceAccess, false, "install the udev rule"},
        CheckCase{"RootOnlyNamesOwnerGroupAndMode",
                  [](FakeSystem& s) {
                      s.NameDeviceOwner("root");
                      s.NameDeviceGroup("root");
                      chmod((s.folder.path() + kDevice).c_str(), 0600);
                  },
                  CheckDeviceAccess, false,
                  "only root may open it (owner root, group root, mode 0600) | install the udev "
                  "rule /lib/udev/rules.d/60-camtool-serial.rules"},
        CheckCase{"RootsGroupIsNoGroupToJoin",
                  [](FakeSystem& s) {
                      s.NameDeviceOwner("root");
                      // The mode stays at the constructor's 0660, so the group could open the
                      // device. It is the group being root's that rules out joining it.
                      s.NameDeviceGroup("root");
                  },
                  CheckDeviceAccess, false,
                  "only root may open it (owner root, group root, mode 0660)"},
        CheckCase{"RootsGroupListingTheUserIsNoGroupToJoin",
                  [](FakeSystem& s) {
                      s.NameDeviceOwner("root");
                      // The user is listed in the group, as in JoinedSinceLogin, yet the answer
                      // must be the udev rule and not a new login.
                      s.NameDeviceGroup("root", "operator");
                  },
                  CheckDeviceAccess, false, "install the udev rule"},
        CheckCase{"GroupWithoutAccessIsNoGroupToJoin",
                  [](FakeSystem& s) {
                      s.NameDeviceOwner("root");
                      s.NameDeviceGroup("dialout");
                      // The group has an ordinary name here, but with mode 0600 joining it would
                      // not help, so the message must still say that only root may open the
                      // device.
                      chmod((s.folder.path() + kDevice).c_str(), 0600);
                  },
                  CheckDeviceAccess, false,
                  "only root may open it (owner root, group dialout, mode 0600)"},
        CheckCase{"NobodyHoldsIt",
                  [](FakeSystem& s) {
                      // Process 100 has a name but no open files. Process 1 does hold the device,
                      // but its pid equals view.self, so it must not be reported.
                      s.Write("/proc/100/comm", "bash\n");
                      fs::create_directories(s.folder.path() + "/proc/100/fd");
                      s.Link("/proc/1/fd/3", s.folder.path() + kDevice);  // ourselves
                  },
                  CheckDeviceHolders, true, "no other program"},
        CheckCase{"HeldByAnotherProgram",
                  [](FakeSystem& s) {
                      s.Write("/proc/4242/comm", "minicom\n");
                      // An unrelated open file comes first, so the check has to look past
                      // descriptor 0 to find the device on descriptor 3.
                      s.Link("/proc/4242/fd/0", "/dev/null");
                      s.Link("/proc/4242/fd/3", s.folder.path() + kDevice);
                  },
                  CheckDeviceHolders, false, "held by minicom (pid 4242)"},
        CheckCase{"RuleInstalled",
                  [](FakeSystem& s) { s.Write("/lib/udev/rules.d/60-camtool-serial.rules", ""); },
                  CheckUdevRule, true, "/lib/udev/rules.d/60-camtool-serial.rules"},
        CheckCase{"RuleInEtc",
                  [](FakeSystem& s) { s.Write("/etc/udev/rules.d/60-camtool-serial.rules", ""); },
                  CheckUdevRule, true, "/etc/udev/rules.d"},
        CheckCase{"RuleMissing", Nothing, CheckUdevRule, false, "udevadm control --reload"},
        CheckCase{"ModemManagerNotRunning", Nothing, CheckModemManager, true, "not running"},
        CheckCase{"ModemManagerToldToIgnore",
                  [](FakeSystem& s) {
                      s.Write("/proc/7/comm", "ModemManager\n");
                      // The device number links the two files: 188:0 for ttyUSB0 leads to the udev
                      // record c188:0, where the ignore flag stands.
                      s.Write("/sys/class/tty/ttyUSB0/dev", "188:0\n");
                      s.Write("/run/udev/data/c188:0",
                              "S:serial/by-id/x\nE:ID_MM_DEVICE_IGNORE=1\n");
                  },
                  CheckModemManager, true, "leave ttyUSB0 alone"},
        CheckCase{"ModemManagerProbes",
                  [](FakeSystem& s) {
                      s.Write("/proc/7/comm", "ModemManager\n");
                      s.Write("/sys/class/tty/ttyUSB0/dev", "188:0\n");
                      // The same chain as in the case before, but the udev record lacks the ignore
                      // flag, so the running ModemManager is a problem.
                      s.Write("/run/udev/data/c188:0", "E:ID_VENDOR=FTDI\n");
                  },
                  CheckModemManager, false, "systemctl stop ModemManager"},
        CheckCase{"NoLatencyTimer", Nothing, CheckLatencyTimer, true, "not an FTDI adapter"},
        CheckCase{"LatencyTimerLow",
                  [](FakeSystem& s) {
                      // 1 ms passes and the next case's 16 ms fails; the cases do not fix where
                      // between the two the limit lies.
                      s.Write("/sys/bus/usb-serial/devices/ttyUSB0/latency_timer", "1\n");
                  },
                  CheckLatencyTimer, true, "1 ms"},
        CheckCase{"LatencyTimerDefault",
                  [](FakeSystem& s) {
                      s.Write("/sys/bus/usb-serial/devices/ttyUSB0/latency_timer", "16\n");
                  },
                  CheckLatencyTimer, false, "16 ms"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerialChecks, MissingDeviceGetsOnlyTheChecksThatStillMeanSomething) {
    FakeSystem system;
    // The fake tree holds only ttyUSB0. For an absent device there is no owner, holder or timer to
    // look at, while the udev rule can be checked without it.
    const std::vector<DoctorCheck> checks = CheckSerialDevice(system.view, "/dev/ttyUSB9");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].name, "device");
    EXPECT_FALSE(checks[0].ok);
    EXPECT_EQ(checks[1].name, "udev rule");
}

// ---- network ports -------------------------------------------------------------------------

// A TCP socket on the loopback; listening or closed again, so its port refuses.
int LoopbackPort(bool listening, int& fd) {
    // The port in the address stays 0, so the kernel picks a free one at bind and getsockname
    // reads it back. Tests running side by side thus need no agreed number.
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (listening) {
        // No accept is needed: the kernel completes the connection for a listening socket by
        // itself.
        listen(fd, 1);
    } else {
        // The number was read before closing, so it can still be returned. The descriptor is set
        // to -1, as nothing is left for the caller to close.
        close(fd);
        fd = -1;
    }
    return ntohs(address.sin_port);
}

TEST(NetChecks, ListeningServerPassesBothChecks) {
    int fd = -1;
    // The call also fills fd, which the test then owns. It must stay open until CheckNetworkPort
    // has returned, or the connection would be refused.
    const std::string url = "rfc2217://127.0.0.1:" + std::to_string(LoopbackPort(true, fd));
    const std::vector<DoctorCheck> checks = CheckNetworkPort(url);
    close(fd);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_TRUE(checks[0].ok && checks[1].ok) << DoctorText(checks);
    EXPECT_EQ(checks[1].name, "connect");
}

TEST(NetChecks, RefusedConnectionNamesTheServerToStart) {
    int fd = -1;
    const std::string port = std::to_string(LoopbackPort(false, fd));
    // Uses the name localhost instead of the number, so that the name check has something to
    // resolve and the fix can be seen to repeat the host as given.
    const std::vector<DoctorCheck> checks = CheckNetworkPort("socket://localhost:" + port);
    ASSERT_EQ(checks.size(), 2u) << DoctorText(checks);
    EXPECT_TRUE(checks[0].ok) << "localhost resolves";
    EXPECT_FALSE(checks[1].ok);
    EXPECT_NE(checks[1].fix.find("ser2net on localhost with an accepter on port " + port),
              std::string::npos)
        << checks[1].fix;
}

TEST(NetChecks, NameThatDoesNotResolveStopsThere) {
    // The top-level domain .invalid is reserved and never resolves. Without an address there is
    // nothing to connect to, so the name check stands alone in the result.
    const std::vector<DoctorCheck> checks = CheckNetworkPort("rfc2217://camera.invalid:4001");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].name, "name");
    EXPECT_FALSE(checks[0].ok);
}

TEST(NetChecks, MalformedAddressIsAProblem) {
    // The address has a host but no port; the single problem returned must show the expected form.
    const std::vector<DoctorCheck> checks = CheckNetworkPort("rfc2217://line3-pc");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_FALSE(checks[0].ok);
    EXPECT_NE(checks[0].fix.find("rfc2217://HOST:PORT"), std::string::npos);
}

// ---- the support archive --------------------------------------------------------------------

// tar as the user has it, found along PATH.
std::string Tar() {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    for (std::string folder; std::getline(path, folder, ':');)
        if (access((folder + "/tar").c_str(), X_OK) == 0) return folder + "/tar";
    return "tar";
}

// A written archive: its path and the result of listing it, from which single members can be read
// on demand.
struct Archive {
    test::ProcessResult list;
    std::string Member(const std::string& name) const {
        // The O option sends the member to standard output, so nothing is unpacked to disk.
        // Members lie below the report folder inside the archive, hence the prefix.
        return test::RunProcess(Tar(), {"-xzOf", path, std::string(kReportFolder) + "/" + name})
            .out;
    }
    std::string path;
};

class ReportArchive : public ::testing::Test {
  protected:
    // Fills the sources with everything but a camera; each test then changes what it is about
    // before it calls Write.
    ReportArchive() {
        sources.tool = "camctl 0.10";
        sources.qtVersion = "6.4.2";
        sources.doctor = "ok      /dev/ttyUSB0  device: present\n";
        sources.ports = "Com Port (--com N, or --port DEVICE)\n";
        // Three keys hold secrets and one does not. They differ in spacing around the equals sign,
        // so the replacement is tried on both forms. The temporary stream is closed at the end of
        // the statement.
        std::ofstream(folder / "camtool.ini")
            << "[General]\nFactory Access Code=secret-sequence\nCOM1 Device=/dev/ttyUSB0\n"
               "Api Key = 1234\nPassword=hunter2\n";
        sources.settingsFile = folder / "camtool.ini";
        std::ofstream trace(folder / "trace");
        // Numbered lines, 500 more than the report keeps, so a test can tell which end was cut.
        // The stream closes when the constructor ends, before any test reads the file.
        for (int i = 1; i <= 1500; ++i) trace << "12:00:00.000000 Tx rd " << i << "\n";
        sources.traceFile = folder / "trace";
        // Goes into the fake system tree and not into the folder with the other sources, because
        // the report reads it through the view's root.
        system.Write("/etc/os-release", "PRETTY_NAME=\"Test Linux 1\"\n");
    }

    // Reads the sources as they are at the call, so tests must change them first. A failure is
    // noted with EXPECT, since ASSERT cannot be used in a function that returns a value.
    Archive Write() {
        Archive archive;
        archive.path = folder / "report.tar.gz";
        std::string error;
        EXPECT_TRUE(WriteSupportReport(archive.path, sources, system.view, error)) << error;
        archive.list = test::RunProcess(Tar(), {"-tzf", archive.path});
        return archive;
    }

    test::TempFolder folder;
    FakeSystem system;
    ReportSources sources;
};

// Builds the listing tar prints, one full path per line. Tests compare it as a whole, so an extra,
// missing or reordered member fails.
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += std::string(kReportFolder) + "/" + name + "\n";
    return text;
}

TEST_F(ReportArchive, WithACameraHoldsItsIdentityAndSettings) {
    test::SimFixture sim(CameraFamily::Mono16K);
    ASSERT_TRUE(sim.Open());
    // The camera is read while the simulator still runs; the report holds the result, so writing
    // the archive comes afterwards.
    sources.camera = ReadCameraReport(*sim.session, false);
    const Archive archive = Write();
    ASSERT_EQ(archive.list.exitCode, 0) << archive.list.err;
    EXPECT_EQ(archive.list.out, Listed({"versions.txt", "doctor.txt", "ports.txt", "camera.txt",
                                        "dump.cam", "trace.txt", "settings.ini", "README.txt"}));
    EXPECT_NE(archive.Member("camera.txt").find("family: Mono16K\r\n"), std::string::npos);
    EXPECT_NE(archive.Member("dump.cam").find("0x01001010="), std::string::npos)
        << "the exposure time register is among the settings";
    EXPECT_NE(archive.Member("versions.txt").find("Test Linux 1"), std::string::npos)
        << "os-release is read below the system root";
    EXPECT_NE(archive.Member("versions.txt").find("Qt: 6.4.2"), std::string::npos);
}

TEST_F(ReportArchive, WithoutACameraSaysSoInside) {
    // The camera in the sources stays unset, so the reason given here is what the archive states
    // in place of the camera's files.
    sources.noCameraReason = "no port was given";
    const Archive archive = Write();
    EXPECT_EQ(archive.list.out, Listed({"versions.txt", "doctor.txt", "ports.txt", "no-camera.txt",
                                        "trace.txt", "settings.ini", "README.txt"}));
    EXPECT_EQ(archive.Member("no-camera.txt"), "No camera was asked: no port was given\r\n");
}

TEST_F(ReportArchive, SilentCameraIsNamedAsNotAnswering) {
    test::SimFixture sim(CameraFamily::Color8K);
    ASSERT_TRUE(sim.Open());
    // Stopped after the session was opened, so the port is there but requests get no reply. This
    // differs from the test before, where no camera was asked at all.
    sim.server->Stop();
    sources.camera = ReadCameraReport(*sim.session, false);
    EXPECT_FALSE(sources.camera->answered);
    EXPECT_NE(Write().Member("no-camera.txt").find("No camera answered."), std::string::npos);
}

TEST_F(ReportArchive, SecretsAreReplacedAndTheRestKept) {
    const std::string settings = Write().Member("settings.ini");
    // Everything after the equals sign is replaced, including a leading space, while the key and
    // the space before the sign stay: "Api Key = 1234" becomes "Api Key =***". The comparison is
    // exact, so it also covers the untouched device line and the change from LF to CRLF line ends.
    EXPECT_EQ(settings,
              "[General]\r\nFactory Access Code=***\r\nCOM1 Device=/dev/ttyUSB0\r\n"
              "Api Key =***\r\nPassword=***\r\n");
}

TEST_F(ReportArchive, TraceIsCutToItsLastThousandLines) {
    const std::string trace = Write().Member("trace.txt");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1000);
    // Of 1500 lines the first 500 are dropped, so the text must begin with number 501 and still
    // contain number 1500.
    EXPECT_EQ(trace.rfind("12:00:00.000000 Tx rd 501\r\n", 0), 0u) << trace.substr(0, 60);
    EXPECT_NE(trace.find("Tx rd 1500\r\n"), std::string::npos);
}

TEST_F(ReportArchive, MissingFilesAreNamedInTheReadme) {
    // Two ways to lack a file: no path given, and a path that cannot be read. Each gets its own
    // note in the readme, and the archive is still written.
    sources.traceFile.clear();
    sources.settingsFile = folder / "absent.ini";
    const Archive archive = Write();
    EXPECT_EQ(archive.list.out.find("trace.txt"), std::string::npos);
    const std::string readme = archive.Member("README.txt");
    EXPECT_NE(readme.find("No trace file was given."), std::string::npos) << readme;
    EXPECT_NE(readme.find("absent.ini could not be read"), std::string::npos) << readme;
}

TEST_F(ReportArchive, UnwritableTargetFailsWithTheReasonAndLeavesNothing) {
    std::string error;
    // The parent folder does not exist, so the call must return false and put the reason into
    // error.
    EXPECT_FALSE(WriteSupportReport("/nonexistent/folder/r.tar.gz", sources, system.view, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace cam::diag
