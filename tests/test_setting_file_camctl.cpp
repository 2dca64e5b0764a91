// camctl's file commands as a user runs them: a separate camctl process for every step, talking
// to one simulated camera over its pseudo-terminal, so what one command leaves in the camera the
// next one sees.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "lut/LutTable.h"
#include "sim/SimServer.h"
#include "support/AsNobody.h"
#include "support/CamctlSim.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using RunResult = test::ProcessResult;

// The simulated colour camera, camctl run against it, and a folder for the files.
class CamctlFiles : public test::CamctlSimTest {
  protected:
    RunResult Camera(const std::vector<std::string>& args) { return sim_.Camctl(args); }
    std::string Path(const char* name) const { return sim_.Path(name); }
    std::string Slurp(const std::string& path) const { return test::ReadBytes(path); }
    sim::SimCamera& camera() { return sim_.camera(); }
    uint32_t Address(CmdId cmdId) { return sim_.Address(cmdId); }
};

TEST_F(CamctlFiles, SaveVerifyLoadRoundTrip) {
    RunResult save = Camera({"save", Path("a.cam")});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    const std::string text = Slurp(Path("a.cam"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 51);  // colour matrix at "Default"

    camera().Set(Address(cmd::Width), 4096);  // Width
    RunResult verify = Camera({"verify", Path("a.cam")});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_EQ(verify.out, "0x01303040: file 8192, camera 4096\n51 settings of " + Path("a.cam") +
                              " compared, 1 differ\n");

    RunResult load = Camera({"load", Path("a.cam"), "--verify"});
    EXPECT_EQ(load.exitCode, 0) << load.err << load.out;
    EXPECT_EQ(load.out, "51 settings of " + Path("a.cam") + " compared, 0 differ\n");
    EXPECT_EQ(load.err, "");
    EXPECT_EQ(camera().Get(Address(cmd::Width)), 8192);
    EXPECT_EQ(Camera({"verify", Path("a.cam")}).exitCode, 0);
}

TEST_F(CamctlFiles, UsageAndMissingFiles) {
    EXPECT_EQ(Camera({"save"}).exitCode, 2);
    EXPECT_EQ(Camera({"userset", "store", "0"}).exitCode, 2);
    EXPECT_EQ(Camera({"userset", "fetch", "1"}).exitCode, 2);
    RunResult load = Camera({"load", Path("none.cam")});
    EXPECT_EQ(load.exitCode, 4);
    EXPECT_EQ(load.err, "camctl load: " + Path("none.cam") +
                            ": Couldn't open this file: No such file or directory\n");
    RunResult lut = Camera({"lut-write", Path("none.csv")});
    EXPECT_EQ(lut.exitCode, 4);
    EXPECT_EQ(lut.err, "camctl lut-write: " + Path("none.csv") +
                           ": Couldn't open this file: No such file or directory\n");
}

// Every line end a setting file may use: a lone CR ends a line like CR LF and LF.
TEST_F(CamctlFiles, EveryKindOfLineEndEndsASettingLine) {
    test::WriteBytes(Path("cr.cam"), "0x0100101C=7777\r0x01102048=4096\n0x01001010=5000\r\n");
    RunResult load = Camera({"load", Path("cr.cam"), "--verify"});
    EXPECT_EQ(load.exitCode, 0) << load.err;
    EXPECT_EQ(camera().Get(Address(cmd::InternalLineRate)), 7777);
    EXPECT_EQ(camera().Get(Address(cmd::FfcCalAreaWidth)), 4096);
    EXPECT_EQ(camera().Get(Address(cmd::ExposureTime)), 5000);
    EXPECT_EQ(load.out, "3 settings of " + Path("cr.cam") + " compared, 0 differ\n");
}

// Files that are no setting files are refused by load and verify alike, with one line that names
// the file, and nothing is written.
TEST_F(CamctlFiles, FilesWithoutSettingLinesAreRefused) {
    const std::pair<const char*, std::string> files[] = {
        {"empty.cam", ""},
        {"comments.cam", "# line 3\r\n# saved by hand\r\n"},
        {"utf16.cam", test::Bytes("\xFF\xFE"
                                  "0\0x\0"
                                  "1\0=\0"
                                  "5\0\r\0\n\0")},
        {"binary.cam", test::Bytes("\x7F"
                                   "ELF\0\x01=\xFE")},
        {"endless.cam", std::string(2 << 20, 'x')},
    };
    const int writes = camera().WriteCount();
    for (const auto& [name, bytes] : files) {
        test::WriteBytes(Path(name), bytes);
        for (const char* command : {"load", "verify"}) {
            RunResult run = Camera({command, Path(name)});
            EXPECT_EQ(run.exitCode, 4) << command << " " << name;
            EXPECT_EQ(run.err, std::string("camctl ") + command + ": no setting lines in " +
                                   Path(name) + "\n");
            EXPECT_EQ(run.out, "") << command << " " << name;
        }
    }
    EXPECT_EQ(camera().WriteCount(), writes);
}

TEST_F(CamctlFiles, FileOfAnotherFamilyAppliesNothingAndSaysSo) {
    // Field Count and the trigger multiplier: Mono16K only.
    test::WriteBytes(Path("16k.cam"), "0x01208000=2\r\n0x01006060=2\r\n");
    for (const char* command : {"load", "verify"}) {
        RunResult run = Camera({command, Path("16k.cam")});
        EXPECT_EQ(run.exitCode, 4) << command;
        EXPECT_EQ(run.err, std::string("camctl ") + command + ": none of the 2 setting lines in " +
                               Path("16k.cam") +
                               " applies to a Color8K camera outside factory "
                               "mode\n");
    }
}

// A value no register holds refuses the whole file before the first write.
TEST_F(CamctlFiles, ValueThatIsNoNumberRefusesTheFile) {
    test::WriteBytes(Path("bad.cam"), "0x01303040=4096\r\n0x01001010=abc\r\n");
    RunResult load = Camera({"load", Path("bad.cam")});
    EXPECT_EQ(load.exitCode, 4);
    EXPECT_EQ(load.err, "camctl load: " + Path("bad.cam") +
                            " line 2: abc is not a value for Exposure Time: Nothing was written\n");
    EXPECT_EQ(camera().Get(Address(cmd::Width)), 8192);
}

// A value outside the family's range is skipped and named; the rest is written.
TEST_F(CamctlFiles, LineOutsideTheFamilysRangeIsSkipped) {
    test::WriteBytes(Path("wide.cam"), "0x01303040=16384\r\n0x01001010=5000\r\n");
    RunResult load = Camera({"load", Path("wide.cam")});
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_EQ(load.err,
              "camctl load: line 1: Width 16384 is outside 32..8192\n"
              "camctl load: 1 applied, 1 skipped\n");
    EXPECT_EQ(camera().Get(Address(cmd::Width)), 8192);
    EXPECT_EQ(camera().Get(Address(cmd::ExposureTime)), 5000);
}

struct LineReportCase {
    const char* fault;
    std::vector<std::string> args;  // "{f}" stands for the file
    std::string text;
    int exitCode;
    std::string err;  // "{f}" stands for the file
    std::string out;
};

class CamctlLineReport : public CamctlFiles, public testing::WithParamInterface<LineReportCase> {
  protected:
    std::string WithFile(std::string text) {
        for (size_t at = text.find("{f}"); at != std::string::npos; at = text.find("{f}"))
            text.replace(at, 3, Path("f.cam"));
        return text;
    }
};

// No setting line is dropped or invented in silence: a line without "=" refuses the file, a line
// that names no register or holds a value outside its range is named and makes the run end with
// status 1, and verify counts the lines diff counts.
TEST_P(CamctlLineReport, TellsEveryLineThatIsNotWritten) {
    const LineReportCase& c = GetParam();
    test::WriteBytes(Path("f.cam"), c.text);
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(WithFile(arg));
    const RunResult run = Camera(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.fault << ": " << run.err;
    EXPECT_EQ(run.err, WithFile(c.err)) << c.fault;
    EXPECT_EQ(run.out, WithFile(c.out)) << c.fault;
}

constexpr const char* kNoEquals =
    " has no \"=\" (a setting line is 0xADDRESS=VALUE): Nothing was "
    "written\n";

INSTANTIATE_TEST_SUITE_P(
    Files, CamctlLineReport,
    testing::Values(
        LineReportCase{"a question mark was written as 0",
                       {"load", "{f}"},
                       "0x01303040=4096\r\n0x01001010?abc\r\n",
                       4,
                       std::string("camctl load: {f} line 2: \"0x01001010?abc\"") + kNoEquals,
                       ""},
        LineReportCase{"a blank instead of = was passed over",
                       {"load", "{f}"},
                       "0x01303040=4096\r\n0x01001010 5000\r\n",
                       4,
                       std::string("camctl load: {f} line 2: \"0x01001010 5000\"") + kNoEquals,
                       ""},
        LineReportCase{"verify refuses it alike",
                       {"verify", "{f}"},
                       "0x01001010 5000\r\n",
                       4,
                       std::string("camctl verify: {f} line 1: \"0x01001010 5000\"") + kNoEquals,
                       ""},
        LineReportCase{"addresses of no register",
                       {"load", "{f}"},
                       "0x01303040=4096\r\n0x0BADF00D=1\r\n0x0100101c=9000\r\n",
                       1,
                       "camctl load: line 2: no register 0x0BADF00D\n"
                       "camctl load: line 3: no register 0x0100101c (addresses are written in "
                       "upper case: 0x0100101C)\n"
                       "camctl load: 1 applied, 2 skipped\n",
                       ""},
        LineReportCase{"every line outside its range",
                       {"load", "{f}"},
                       "0x01303040=16384\r\n",
                       1,
                       "camctl load: line 1: Width 16384 is outside 32..8192\n"
                       "camctl load: 0 applied, 1 skipped\n",
                       ""},
        LineReportCase{"3000000000 is no negative number",
                       {"load", "{f}"},
                       "0x01001010=3000000000\r\n0x01303040=4096\r\n",
                       1,
                       "camctl load: line 1: Exposure Time 3000000000 is outside 0..2147483647\n"
                       "camctl load: 1 applied, 1 skipped\n",
                       ""},
        LineReportCase{"verify names a line outside its range",
                       {"verify", "{f}"},
                       "0x01303040=16384\r\n0x01001010=4000\r\n",
                       1,
                       "camctl verify: line 1: Width 16384 is outside 32..8192\n",
                       "1 settings of {f} compared, 0 differ, 1 skipped\n"},
        LineReportCase{"verify names a line of no register",
                       {"verify", "{f}"},
                       "0x0BADF00D=1\r\n0x01001010=4000\r\n",
                       1,
                       "camctl verify: line 1: no register 0x0BADF00D\n",
                       "1 settings of {f} compared, 0 differ, 1 skipped\n"},
        LineReportCase{"diff names a line of no register",
                       {"diff", "{f}", "{f}"},
                       "0x0BADF00D=1\r\n0x01001010=4000\r\n",
                       1,
                       "camctl diff: {f} line 1: no register 0x0BADF00D\n"
                       "camctl diff: {f} line 1: no register 0x0BADF00D\n",
                       ""},
        LineReportCase{"verify --json lists the lines passed over",
                       {"--json", "verify", "{f}"},
                       "0x0BADF00D=1\r\n0x01001010=4000\r\n",
                       1,
                       "camctl verify: line 1: no register 0x0BADF00D\n",
                       "{\"file\":\"{f}\",\"compared\":1,\"differences\":[],\"skipped\":[{\"line\":"
                       "1,\"note\":\"line 1: no register 0x0BADF00D\"}]}\n"}),
    [](const testing::TestParamInfo<LineReportCase>& info) {
        return "Case" + std::to_string(info.index);
    });

// diff of the camera with a file shows the line verify names as outside its range as the
// difference it is: both end with status 1.
TEST_F(CamctlFiles, DiffShowsTheLineVerifyNames) {
    test::WriteBytes(Path("wide.cam"), "0x01303040=16384\r\n");
    const RunResult run = Camera({"diff", Path("wide.cam")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("Width (0x01303040): 8192, 16384\n"), std::string::npos) << run.out;
}

// The count after a load with refused writes holds the writes the camera confirmed, and the
// refused ones are named as well as the lines passed over.
TEST_F(CamctlFiles, CountsOnlyConfirmedWritesAsApplied) {
    camera().RefuseWritesTo(Address(cmd::ExposureTime));
    test::WriteBytes(Path("x.cam"),
                     "0x01303040=4096\r\n0x01001010=5000\r\n0x01001010=6000\r\n"
                     "0x01303040=16384\r\n");
    const RunResult load = Camera({"load", Path("x.cam")});
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_EQ(load.err,
              "camctl load: line 4: Width 16384 is outside 32..8192\n"
              "camctl load: 1 applied, 1 skipped\n"
              "camctl load: 2 of 3 settings from " +
                  Path("x.cam") + " were not confirmed by the camera on " + sim_.port() +
                  ", the first on line 2\n");
}

// A camera that stops answering during a load: one line says where, and how many writes it
// confirmed before.
TEST_F(CamctlFiles, CameraThatStopsAnsweringNamesTheLineAndTheConfirmedWrites) {
    auto requests = [this] { return camera().ReadCount() + camera().WriteCount(); };
    test::WriteBytes(Path("one.cam"), "0x01303040=4096\r\n");
    int before = requests();
    ASSERT_EQ(Camera({"load", Path("one.cam")}).exitCode, 0);
    const int identify = requests() - before - 1;  // the one write aside
    test::WriteBytes(Path("x.cam"),
                     "0x0100101C=7777\r\n0x01303040=2048\r\n0x01001010=5000\r\n"
                     "0x01203C00=200\r\n");
    sim_.server().SetSilentAfter(requests() + identify + 1);
    const RunResult load = Camera({"load", Path("x.cam")});
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_EQ(load.err, "camctl load: stopped at Exposure Time (0x01001010), line 3 of " +
                            Path("x.cam") +
                            "; 1 applied, the rest of the file was not written: no answer from "
                            "the camera on " +
                            sim_.port() +
                            ": it has been silent since an earlier request, so \"wr 0x01001010 "
                            "5000\" was not sent\n");
    EXPECT_EQ(camera().Get(Address(cmd::InternalLineRate)), 7777);
}

// Lines for registers of another family are named; the file's other lines are applied.
TEST_F(CamctlFiles, LinesOfAnotherFamilyAreNamed) {
    test::WriteBytes(Path("mixed.cam"), "0x01208000=2\r\n0x01303040=4096\r\n");
    RunResult load = Camera({"load", Path("mixed.cam")});
    EXPECT_EQ(load.exitCode, 0) << load.err;
    EXPECT_EQ(load.err, "camctl load: 1 line of " + Path("mixed.cam") +
                            " names registers a Color8K camera does not have (line 1); the file "
                            "is for another camera\n");
    EXPECT_EQ(camera().Get(Address(cmd::Width)), 4096);
}

// A register no feature is bound to is skipped; camctl says so in one line that names the line
// of the file.
TEST_F(CamctlFiles, UnboundRegisterIsSkippedInOneLine) {
    test::WriteBytes(Path("area.cam"), "0x01303040=4096\r\n0x01600310=2\r\n");
    RunResult load = Camera({"load", Path("area.cam")});
    EXPECT_EQ(load.exitCode, 0) << load.err;
    EXPECT_EQ(
        load.err,
        "camctl load: Unexpected error occurred in ToCtrlId(): Command id is 110: command 110 "
        "(FlashArea) is bound to no control (line 2 of " +
            Path("area.cam") + ")\n");
    EXPECT_EQ(camera().Get(Address(cmd::Width)), 4096);
}

TEST_F(CamctlFiles, RefusedWritesNameTheirCountPortAndLine) {
    camera().RefuseWritesTo(Address(cmd::ExposureTime));  // Exposure Time
    test::WriteBytes(Path("x.cam"), "0x01303040=4096\r\n0x01001010=5000\r\n0x01001010=6000\r\n");
    RunResult load = Camera({"load", Path("x.cam")});
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_EQ(load.err, "camctl load: 2 of 3 settings from " + Path("x.cam") +
                            " were not confirmed by the camera on " + sim_.port() +
                            ", the first on line 2\n");
    EXPECT_EQ(camera().Get(Address(cmd::Width)), 4096);
}

// Commands that write a file find out that they cannot before they ask the camera anything.
TEST_F(CamctlFiles, UnwritableDestinationFailsBeforeTheCameraIsAsked) {
    const int reads = camera().ReadCount();
    const std::pair<const char*, std::string> runs[] = {
        {"save", Path("no/such/a.cam")}, {"lut-read", Path("")}, {"lut-read", "/dev/null"}};
    const char* reasons[] = {"No such file or directory", "Is a directory", "not a regular file"};
    for (size_t i = 0; i < std::size(runs); ++i) {
        RunResult run = Camera({runs[i].first, runs[i].second});
        EXPECT_EQ(run.exitCode, 4) << runs[i].second;
        EXPECT_EQ(run.err, std::string("camctl ") + runs[i].first + ": " + runs[i].second +
                               ": Couldn't open this file: " + reasons[i] + "\n");
    }
    EXPECT_EQ(camera().ReadCount(), reads);
}

TEST_F(CamctlFiles, LutReadAndWriteRoundTrip) {
    for (int i = 0; i < kLutEntries; ++i) camera().SetLutEntry(2, i, 4095 - i);  // Red
    camera().SetLutEntry(0, 3, -1);  // Green: all bits set
    RunResult read = Camera({"lut-read", Path("l.csv")});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    std::string text = Slurp(Path("l.csv"));
    ASSERT_TRUE(text.starts_with(
        "GammaData (R G B)\r\n4095,0,0\r\n4094,1,1\r\n4093,2,2\r\n4092,4095,3\r\n"))
        << text.substr(0, 80);

    // Change the second entry line in the file: a value above the range refuses the file.
    text.replace(text.find("4094,1,1"), 8, "7,8,9000");
    std::ofstream(Path("l.csv"), std::ios::binary) << text;
    const int writes = camera().WriteCount();
    RunResult refused = Camera({"lut-write", Path("l.csv")});
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_EQ(refused.err,
              "camctl lut-write: Invalid data value \"9000\": outside 0 to 4095: line 3 of " +
                  Path("l.csv") + "\n");
    EXPECT_EQ(camera().WriteCount(), writes) << "the camera was written";
    EXPECT_EQ(camera().LutEntry(2, 1), 4094);

    // With --clamp it is written as 4095.
    RunResult write = Camera({"lut-write", Path("l.csv"), "--clamp"});
    EXPECT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(write.err,
              "camctl lut-write: Invalid data value \"9000\": outside 0 to 4095, clamped "
              "to 4095: line 3 of " +
                  Path("l.csv") + "\n");
    EXPECT_EQ(camera().LutEntry(2, 1), 7);
    EXPECT_EQ(camera().LutEntry(0, 1), 8);
    EXPECT_EQ(camera().LutEntry(1, 1), 4095);
    EXPECT_EQ(camera().LutEntry(2, 2), 4093);
}

// Fault caught: the entry saved as 4095, a value the camera never reported, in a file that looks
// complete.
TEST_F(CamctlFiles, LutReadFailsOnAnEntryAboveTheRangeAndWritesNoFile) {
    camera().SetLutEntry(0, 100, 5000);  // Green
    test::WriteBytes(Path("l.csv"), "an older file\n");
    RunResult read = Camera({"lut-read", Path("l.csv")});
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_EQ(read.out, "");
    EXPECT_EQ(read.err,
              "camctl lut-read: LUT Green entry 100: the camera reported 5000, above "
              "4095 on " +
                  sim_.port() + "; nothing written\n");
    EXPECT_EQ(Slurp(Path("l.csv")), "an older file\n");
}

struct BadLutCase {
    const char* what;
    std::string text;
    const char* message;  // before ": line N of FILE"
    int line;
};

class CamctlBadLut : public CamctlFiles, public testing::WithParamInterface<BadLutCase> {};

// A LUT file is checked whole before the first write: a bad one is refused with its file and
// line, and the camera is not written.
TEST_P(CamctlBadLut, IsRefusedBeforeTheFirstWrite) {
    const BadLutCase& c = GetParam();
    test::WriteBytes(Path("bad.csv"), c.text);
    const int writes = camera().WriteCount();
    RunResult run = Camera({"lut-write", Path("bad.csv"), "--clamp"});
    EXPECT_EQ(run.exitCode, 4) << c.what;
    EXPECT_EQ(run.err, std::string("camctl lut-write: ") + c.message + ": line " +
                           std::to_string(c.line) + " of " + Path("bad.csv") + "\n")
        << c.what;
    EXPECT_EQ(camera().WriteCount(), writes) << c.what;
}

std::string LutRows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) rows += "1,2,3\r\n";
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CamctlBadLut,
    testing::Values(
        BadLutCase{"no header", LutRows(4096), "Missing header line (\"GammaData\")", 1},
        BadLutCase{"100 rows", "GammaData (R G B)\r\n" + LutRows(100),
                   "Too few data: 100 of 4096 entries", 102},
        BadLutCase{"a negative value",
                   "GammaData (R G B)\r\n" + LutRows(9) + "1,-1,3\r\n" + LutRows(4086),
                   "Invalid data value \"-1\"", 11},
        BadLutCase{"hexadecimal", "GammaData (R G B)\r\n0x10,2,3\r\n" + LutRows(4095),
                   "Invalid data value \"0x10\"", 2},
        BadLutCase{"a NUL byte",
                   "GammaData (R G B)\r\n" + LutRows(4095) + std::string("1\0,2,3\r\n", 8),
                   "Invalid data value \"1\\x00\"", 4097}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CamctlFiles, InterruptCancelsALutReadCleanly) {
    camera().Set(Address(cmd::LutSelector), 1);
    camera().Set(Address(cmd::LutIndex), 55);
    test::ChildProcess reading(CAMTEST_CAMCTL, {"--port", sim_.port(), "lut-read", Path("c.csv")});
    // Interrupt once a few hundred entries have gone by.
    const int start = camera().ReadCount();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (camera().ReadCount() - start < 300 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    reading.Interrupt();
    RunResult run = reading.Wait();
    EXPECT_EQ(run.exitCode, 130);  // 128 + SIGINT, as a shell reports an interrupted program
    EXPECT_NE(run.err.find("cancelled; nothing written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Path("c.csv")));
    EXPECT_EQ(camera().Get(Address(cmd::LutSelector)), 1);
    EXPECT_EQ(camera().Get(Address(cmd::LutIndex)), 55);
}

// A register the camera gives no value for during verify is no difference: one line names it.
TEST_F(CamctlFiles, VerifyNamesTheRegisterTheCameraDidNotAnswer) {
    ASSERT_EQ(Camera({"save", Path("v.cam")}).exitCode, 0);
    // Identification takes fewer requests: this one is a register read of verify.
    sim_.server().AddLateAnswer(
        {camera().ReadCount() + camera().WriteCount() + 30, sim::LateAnswer::kNever});
    RunResult verify = Camera({"verify", Path("v.cam")});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_EQ(verify.out, "");
    const std::vector<std::string> lines = test::Lines(verify.err);
    ASSERT_EQ(lines.size(), 1u) << verify.err;
    EXPECT_TRUE(lines[0].starts_with("camctl verify: reading ")) << lines[0];
    EXPECT_NE(lines[0].find(": no answer from the camera on " + sim_.port() + " to \"rd 0x"),
              std::string::npos)
        << lines[0];
}

// As a user without root, save and lut-read refuse a file they may not replace before they ask
// the camera anything: another user's read-only file, another user's file in a sticky folder.
TEST_F(CamctlFiles, FileOfAnotherUserIsRefusedBeforeTheCameraIsAsked) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to run camctl as another user";
    ASSERT_EQ(chmod(sim_.port().c_str(), 0666), 0);
    const struct {
        const char* command;
        fs::perms folder;
        fs::perms file;
        const char* reason;
    } runs[] = {
        {"save", fs::perms::all, fs::perms::owner_read | fs::perms::others_read,
         "Permission denied"},
        {"lut-read", fs::perms::all | fs::perms::sticky_bit, fs::perms::all,
         "Operation not permitted"},
    };
    for (const auto& run : runs) {
        test::TempFolder shared;
        const std::string path = shared / "root.file";
        test::WriteBytes(path, "root's");
        fs::permissions(path, run.file);
        fs::permissions(shared.path(), run.folder);
        const int reads = camera().ReadCount();
        RunResult r = test::RunProgramAsNobody(
            CAMTEST_CAMCTL, {"--port", sim_.port(), "--baud", "460800", run.command, path});
        EXPECT_EQ(r.exitCode, 4) << run.command << ": " << r.err;
        EXPECT_EQ(r.err, std::string("camctl ") + run.command + ": " + path +
                             ": Couldn't open this file: " + run.reason + "\n");
        EXPECT_EQ(camera().ReadCount(), reads) << run.command << " asked the camera";
        EXPECT_EQ(Slurp(path), "root's");
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << run.command << " changed the owner";
    }
}

TEST_F(CamctlFiles, UsersetStoreAndLoad) {
    camera().Set(Address(cmd::ExposureTime), 5000);  // Exposure Time
    ASSERT_EQ(Camera({"userset", "store", "2"}).exitCode, 0);
    camera().Set(Address(cmd::ExposureTime), 1234);
    ASSERT_EQ(Camera({"userset", "load", "2"}).exitCode, 0);
    EXPECT_EQ(camera().Get(Address(cmd::ExposureTime)), 5000);
    EXPECT_EQ(camera().Get(Address(cmd::FlashArea)), 2);
}

}  // namespace
}  // namespace cam
