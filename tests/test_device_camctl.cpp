// camctl info, user-id and serial as a user runs them against one simulated camera on its
// pseudo-terminal: what they print, what they leave in the camera and their exit status.

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "protocol/DeviceInfo.h"
#include "sim/SimServer.h"
#include "support/CamctlSim.h"
#include "support/ChildProcess.h"

namespace cam {
namespace {

using test::ProcessResult;

// Text registers of the simulated camera. The tests set and inspect them at these addresses
// directly, so a value checked after a run does not pass through camctl's own reading code.
constexpr uint32_t kSerialAddress = 0x00000144;
constexpr uint32_t kUserIdAddress = 0x00000184;

// Compared whole, so the order of the lines, their labels and the spacing all count. The simulated
// camera starts with an empty user ID, and its line then ends at the colon with no space after it.
const char* const kColorInfo =
    "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool\n"
    "Version: 0.10\n"
    "Device Vendor Name: CamSim\n"
    "Device Model Name: LQ-4100TZ-QLK\n"
    "Device Serial Number: SIM0000001\n"
    "Device Type: Transmitter\n"
    "Device Scan Type: Linescan\n"
    "Sensor ID: SIM-8K-C\n"
    "Device Version: 1.0.0\n"
    "FPGA Version: 2.1.0.4\n"
    "Device Firmware Version: 1.0.2.0\n"
    "XML Version: 1.0.0.1\n"
    "Device User ID:\n";

// The colour camera's info with the Device Type unknown: the text and the --json document.
const char* const kColorInfoWithoutType =
    "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool\n"
    "Version: 0.10\n"
    "Device Vendor Name: CamSim\n"
    "Device Model Name: LQ-4100TZ-QLK\n"
    "Device Serial Number: SIM0000001\n"
    "Device Type: ?\n"
    "Device Scan Type: Linescan\n"
    "Sensor ID: SIM-8K-C\n"
    "Device Version: 1.0.0\n"
    "FPGA Version: 2.1.0.4\n"
    "Device Firmware Version: 1.0.2.0\n"
    "XML Version: 1.0.0.1\n"
    "Device User ID:\n";

// An unread field and an empty one differ here: deviceType is null because its read failed, while
// userId is "" because the camera answered with an empty text.
const char* const kColorJsonWithoutType =
    "{\"title\":\"LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool\",\"toolVersion\":\"0.10\","
    "\"vendor\":\"CamSim\",\"model\":\"LQ-4100TZ-QLK\",\"serialNumber\":\"SIM0000001\","
    "\"deviceType\":null,\"scanType\":\"Linescan\",\"sensorId\":\"SIM-8K-C\",\"version\":\"1.0.0\","
    "\"fpgaVersion\":\"2.1.0.4\",\"firmwareVersion\":\"1.0.2.0\",\"xmlVersion\":\"1.0.0.1\","
    "\"userId\":\"\"}\n";

// The title and toolVersion keep their values because they do not come from the camera. The
// camera's fields stay in the document as null, so a reader of the JSON finds the same keys
// whether or not the camera answered.
const char* const kJsonWithoutCamera =
    "{\"title\":\"LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool\",\"toolVersion\":\"0.10\","
    "\"vendor\":null,\"model\":null,\"serialNumber\":null,\"deviceType\":null,"
    "\"scanType\":null,\"sensorId\":null,\"version\":null,\"fpgaVersion\":null,"
    "\"firmwareVersion\":null,\"xmlVersion\":null,\"userId\":null}\n";

// Turns the command into its address on this camera and refuses reads there alone. The remaining
// fields still answer, which is why the cases using it expect "1 field(s)" and not the
// all-placeholder output.
void RefuseReadsOf(sim::SimServer& s, CmdId cmdId) {
    s.camera().RefuseReadsOf(test::ToolAddress(s.camera(), cmdId));
}

// One camctl run and what must hold after it. The rows fill it by position, so a new member
// belongs at the end or every row has to change. In the text members a null pointer skips the
// check, while "" demands an empty value.
struct Case {
    // Becomes the end of the test's name, so it must be unique in the suite and consist of
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;  // after the connection options
    // Brings the camera into the state the case needs before camctl starts; null leaves it as the
    // fixture made it.
    std::function<void(sim::SimServer&)> prepare;
    int exitCode;
    const char* out;      // exact standard output; null: not checked
    const char* err;      // text standard error contains; null: not checked
    const char* userId;   // the camera's user ID afterwards (bytes); null: not checked
    const char* serial;   // the camera's serial number afterwards; null: not checked
    // False means the count is not checked; it does not demand that a write took place.
    bool nothingWritten;  // no write request reached the camera
};

// The fixture base is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class CamctlIdentity : public test::CamctlSimTest, public testing::WithParamInterface<Case> {};

// Prepares the camera, runs camctl once to its end, then checks what the process printed and after
// that what the camera holds.
TEST_P(CamctlIdentity, PrintsWritesAndExits) {
    const Case& c = GetParam();
    sim::SimCamera& camera = sim_.camera();
    if (c.prepare) c.prepare(sim_.server());
    // Sampled after prepare, so anything the preparation does to the counter stays out of the
    // comparison at the end.
    const int writesBefore = camera.WriteCount();
    const ProcessResult r = sim_.Camctl(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // The pointer is tested, not the text: "" still runs the comparison and so demands that a
    // successful write prints nothing on standard output.
    if (c.out) {
        EXPECT_EQ(r.out, c.out);
    }
    if (c.err) {
        // A substring is enough because messages can carry parts that change from run to run, such
        // as the number after /dev/pts/.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // camctl has exited by now, so ending the fault cannot alter the run being judged.
    sim_.server().SetFault(sim::Fault::None);
    if (c.userId) {
        // Compares register bytes, not UTF-8: the argument "M\xC3\xBCller" has seven bytes and
        // must be stored as the six bytes "M\xFCller".
        EXPECT_EQ(camera.GetText(kUserIdAddress), c.userId);
    }
    if (c.serial) {
        EXPECT_EQ(camera.GetText(kSerialAddress), c.serial);
    }
    if (c.nothingWritten) {
        // A write that the camera refuses does not raise the count either: UserIdCameraRefuses
        // attempts one under Fault::NoEquals and still expects the number from before.
        EXPECT_EQ(camera.WriteCount(), writesBefore);
    }
}

// Puts the bytes into the camera as they are, with no conversion from UTF-8, so a case can store
// 0xFC or an escape character exactly as a camera might hold it.
void UserIdIs(sim::SimServer& s, const char* text) {
    s.camera().SetText(kUserIdAddress, text);
}

// The longest user ID accepted. A Case keeps just the pointer from c_str(), so this string must
// outlive the cases, which it does at namespace scope.
const std::string k64(64, 'u');
const std::string k65(65, 'u');

// The exit codes follow one pattern: 0 when the command succeeded, 1 when the camera refused a
// request, 2 when camctl rejected the arguments, in which case nothing may be written. Control
// characters are printed as \x and two hex digits and a backslash is doubled, so ESC becomes the
// four characters \x1b and cannot be confused with the same characters stored as text.
INSTANTIATE_TEST_SUITE_P(
    Commands, CamctlIdentity,
    testing::Values(
        Case{"InfoPrintsEveryField",
             {"info"},
             nullptr,
             0,
             kColorInfo,
             nullptr,
             nullptr,
             nullptr,
             true},
        Case{"InfoRefusedShowsPlaceholders",
             {"info"},
             [](sim::SimServer& s) { s.SetFault(sim::Fault::NoEquals); },
             1,
             "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool\nVersion: 0.10\n"
             "Device Vendor Name: ?\nDevice Model Name: ?\nDevice Serial Number: ?\n"
             "Device Type: ?\nDevice Scan Type: ?\nSensor ID: ?\nDevice Version: ?.?.?.?\n"
             "FPGA Version: ?.?.?.?\nDevice Firmware Version: ?.?.?.?\nXML Version: ?.?.?.?\n"
             "Device User ID: ?\n",
             "firmware version",
             nullptr,
             nullptr,
             true},
        // A failed read is unknown: "?" in the text, null in the document, never a code's text.
        Case{"InfoUnreadTypeIsUnknown",
             {"info"},
             [](sim::SimServer& s) { RefuseReadsOf(s, cmd::DeviceType); },
             1,
             kColorInfoWithoutType,
             "1 field(s) could not be read from the camera on /dev/pts/",
             nullptr,
             nullptr,
             true},
        Case{"InfoJsonUnreadTypeIsNull",
             {"--json", "info"},
             [](sim::SimServer& s) { RefuseReadsOf(s, cmd::DeviceType); },
             1,
             kColorJsonWithoutType,
             "; they are null",
             nullptr,
             nullptr,
             true},
        Case{"InfoJsonWithoutFirmwareIsAllNull",
             {"--json", "info"},
             [](sim::SimServer& s) { s.SetFault(sim::Fault::NoEquals); },
             1,
             kJsonWithoutCamera,
             "firmware version",
             nullptr,
             nullptr,
             true},
        // A camera's text cannot reach the terminal as escape sequences.
        Case{"UserIdWritesOutControlCharacters",
             {"user-id"},
             [](sim::SimServer& s) { UserIdIs(s, "\x1b]0;owned\x07\\"); },
             0,
             "\\x1b]0;owned\\x07\\\\\n",
             nullptr,
             nullptr,
             nullptr,
             true},
        Case{"SerialWritesOutControlCharacters",
             {"serial"},
             [](sim::SimServer& s) { s.camera().SetText(kSerialAddress, "SN\rX\x1b"); },
             0,
             "SN\\x0dX\\x1b\n",
             nullptr,
             nullptr,
             nullptr,
             true},
        Case{"UserIdRead",
             {"user-id"},
             [](sim::SimServer& s) { UserIdIs(s, "Line 3 left"); },
             0,
             "Line 3 left\n",
             nullptr,
             nullptr,
             nullptr,
             true},
        Case{"UserIdReadLatin1AsUtf8",
             {"user-id"},
             [](sim::SimServer& s) { UserIdIs(s, "M\xFCller"); },
             0,
             "M\xC3\xBCller\n",
             nullptr,
             nullptr,
             nullptr,
             true},
        // The success notice is printed with --verbose only.
        Case{"UserIdWrite",
             {"--verbose", "user-id", "Line 4"},
             nullptr,
             0,
             "",
             "Writing the User ID \"Line 4\" has been completed.",
             "Line 4",
             nullptr,
             false},
        Case{"UserIdWriteLatin1",
             {"user-id", "M\xC3\xBCller"},
             nullptr,
             0,
             "",
             nullptr,
             "M\xFCller",
             nullptr,
             false},
        Case{"UserIdOf64Bytes",
             {"user-id", k64},
             nullptr,
             0,
             "",
             nullptr,
             k64.c_str(),
             nullptr,
             false},
        Case{"UserIdOf65BytesRefused",
             {"user-id", k65},
             nullptr,
             2,
             "",
             "the user ID is too long: at most 64 characters, not 65",
             "",
             nullptr,
             true},
        Case{"UserIdWithoutSingleByteRefused",
             {"user-id", "Cam \xE2\x82\xAC"},
             nullptr,
             2,
             "",
             "Couldn't write the User ID.",
             "",
             nullptr,
             true},
        Case{"UserIdCameraRefuses",
             {"user-id", "Line 4"},
             [](sim::SimServer& s) { s.SetFault(sim::Fault::NoEquals); },
             1,
             "",
             "Couldn't write the User ID.",
             "",
             nullptr,
             true},
        Case{"SerialRead", {"serial"}, nullptr, 0, "SIM0000001\n", nullptr, nullptr, nullptr, true},
        Case{"SerialWriteNeedsFactory",
             {"serial", "AB12"},
             nullptr,
             2,
             "",
             "--factory",
             nullptr,
             "SIM0000001",
             true},
        // The success notice is printed with --verbose only.
        Case{"SerialWriteInFactoryMode",
             {"--verbose", "--factory", "serial", "AB12"},
             nullptr,
             0,
             "",
             "Completed saving Device Serial ID: AB12.",
             nullptr,
             "AB12",
             false},
        Case{"SerialOfElevenCharactersRefused",
             {"--factory", "serial", "ABCDEFGHIJK"},
             nullptr,
             2,
             "",
             "at most 10",
             nullptr,
             "SIM0000001",
             true},
        Case{"SerialTakesOneText",
             {"serial", "A", "B"},
             nullptr,
             2,
             "",
             nullptr,
             nullptr,
             "SIM0000001",
             true}),
    [](const auto& info) { return std::string(info.param.name); });

// A code the camera gave that names no type is shown as that code, not as a made-up name.
TEST(CamctlIdentityRun, InfoCodedFieldsName7And2) {
    test::CamctlSim sim;
    ASSERT_TRUE(sim.Ready());
    // Type codes with a name run from 0 to 3, so 7 has none, while scan type 2 does. Both reads
    // succeed, hence exit status 0 even though one code is unknown.
    sim.camera().Set(sim.Address(cmd::DeviceType), 7);
    sim.camera().Set(sim.Address(cmd::ScanType), 2);
    const ProcessResult r = test::RunCamctl({"--port", sim.port(), "info"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The newlines on both sides tie the match to a whole line, so extra text after the code would
    // fail the test.
    EXPECT_NE(r.out.find("\nDevice Type: code 7\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nDevice Scan Type: Areascan3D\n"), std::string::npos) << r.out;
}

// The user ID holds ESC, a backslash written as text and the one-byte CSI (0x9B). Fault caught:
// the camera's bytes printed as they stand, where the terminal would clear the screen.
TEST(CamctlIdentityRun, InfoWritesOutTheCameraControlCharacters) {
    test::CamctlSim sim;
    ASSERT_TRUE(sim.Ready());
    // Nine bytes: ESC [ 2 J, then the four plain characters \x1b, then 0x9B. The middle part looks
    // just like an escaped ESC and shows whether the output keeps the two apart.
    sim.camera().SetText(kUserIdAddress, "\x1b[2J\\x1b\x9b");
    const ProcessResult text = sim.Camctl({"info"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    // The real ESC gets one backslash and the stored backslash gets two, so the output can be read
    // back without doubt.
    EXPECT_NE(text.out.find("\nDevice User ID: \\x1b[2J\\\\x1b\\x9b\n"), std::string::npos)
        << text.out;
    const ProcessResult json = sim.Camctl({"--json", "info"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"userId\":\"\\u001B[2J\\\\x1b\\u009B\"}"), std::string::npos)
        << json.out;
}

TEST(CamctlIdentityRun, InfoWithoutACameraExitsOneAfterTheTimeout) {
    int master = -1, slave = -1;
    // openpty takes no buffer size, so the array must be large enough for the device path by
    // itself.
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // camctl opens the terminal by name. The master stays open with nobody answering on it, which
    // makes the port exist but stay silent.
    close(slave);
    const ProcessResult r = test::RunCamctl({"--port", name, "info"});
    // Closed after the child has exited; closing it earlier would hang up the line, and the run
    // would no longer be one that waits for a silent camera.
    close(master);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Device Firmware Version: ?.?.?.?\n"), std::string::npos) << r.out;
}

// Needs no simulated camera: --help must succeed without a port.
TEST(CamctlIdentityRun, HelpListsTheCommandsAndFactoryMode) {
    const ProcessResult r = test::RunCamctl({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* text : {"info", "user-id [TEXT]", "serial [TEXT]", "--factory",
                             "--factory --port /dev/ttyUSB0 serial"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace cam
