// camctl on several cameras at once (--port A --port B ...): every camera on its own line,
// lines prefixed with the camera, one JSON array, file-name patterns, and a camera that fails
// (silent, unplugged) leaving the others to finish.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/FilePattern.h"
#include "cllibs/ClTestSupport.h"
#include "config/ToolSettings.h"
#include "support/CamctlSim.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

using cli::CameraLabel;
using test::CamctlSim;
using test::Lines;
using test::ProcessResult;
namespace fs = std::filesystem;

constexpr int kCameras = 4;
// A camera answers identification, its serial number and the first reads of a command within
// these many requests; the faulty ones fail after them, in the middle of the command.
constexpr int kFailAfterRequests = 20;

// Four simulated colour cameras, each behind its own pseudo-terminal, with serial numbers
// SN-1 to SN-4.
class SeveralCameras : public testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < kCameras; ++i) {
            cameras_[i] = std::make_unique<CamctlSim>();
            ASSERT_TRUE(cameras_[i]->Ready());
            sim::SimCamera& camera = cameras_[i]->camera();
            camera.SetText(camera.AddressOf("Device Serial Number"), Serial(i));
        }
    }

    static std::string Serial(int i) { return "SN-" + std::to_string(i + 1); }
    const std::string& Port(int i) const { return cameras_[i]->port(); }
    // "/dev/pts/N (serial SN-2): "
    std::string Prefix(int i) const { return Port(i) + " (serial " + Serial(i) + "): "; }
    sim::SimServer& Server(int i) { return cameras_[i]->server(); }

    // camctl with the first `count` cameras, then `args`.
    ProcessResult Camctl(const std::vector<std::string>& args, int count = kCameras) const {
        std::vector<std::string> all;
        for (int i = 0; i < count; ++i) all.insert(all.end(), {"--port", Port(i)});
        all.insert(all.end(), {"--baud", "460800"});
        all.insert(all.end(), args.begin(), args.end());
        return test::RunCamctl(all);
    }

    // Camera 3 stops answering and camera 4's line goes away, both in the middle of a command.
    void BreakTheLastTwo() {
        Server(2).SetSilentAfter(kFailAfterRequests);
        Server(3).SetHangUpAfter(kFailAfterRequests);
    }

    std::string Path(const std::string& name) const { return folder_ / name; }

    std::array<std::unique_ptr<CamctlSim>, kCameras> cameras_;
    test::TempFolder folder_;
};

// Whether `line` holds `port` as a whole: a line about /dev/pts/12 does not name /dev/pts/1.
bool NamesPort(const std::string& line, const std::string& port) {
    const auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = line.find(port); at != std::string::npos; at = line.find(port, at + 1)) {
        const size_t end = at + port.size();
        if (port.empty() || end == line.size() || !isAlnum(port.back()) || !isAlnum(line[end]))
            return true;
    }
    return false;
}

// The lines of `text` that name `port` (or start with a prefix that names it).
int LinesNaming(const std::string& text, const std::string& port) {
    const std::vector<std::string> lines = Lines(text);
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return NamesPort(l, port); }));
}

TEST_F(SeveralCameras, EveryLineOfTheReportStartsWithItsCamera) {
    const ProcessResult r = Camctl({"identify"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string expected;
    for (int i = 0; i < kCameras; ++i)
        expected += Prefix(i) + "model: LQ-4100TZ-QLK\n" + Prefix(i) + "family: Color8K\n" +
                    Prefix(i) + "version: 1.0.0\n";
    EXPECT_EQ(r.out, expected);
}

TEST_F(SeveralCameras, OneCameraPrintsAsItAlwaysDid) {
    const ProcessResult r = Camctl({"identify"}, 1);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "model: LQ-4100TZ-QLK\nfamily: Color8K\nversion: 1.0.0\n");
}

TEST_F(SeveralCameras, WritesReachEveryCamera) {
    const ProcessResult r = Camctl({"set", "Exposure Time", "5000"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (int i = 0; i < kCameras; ++i)
        EXPECT_EQ(cameras_[i]->camera().Get(0x01001010), 5000) << "camera " << i + 1;
}

// The run the integrator fears: one camera silent, one unplugged, during a save of all four.
// The two others save their files; the run exits with the port's status; each failure is one
// line that names its port.
TEST_F(SeveralCameras, SilentAndUnpluggedCamerasLeaveTheOthersToFinish) {
    BreakTheLastTwo();
    const ProcessResult r = Camctl({"save", Path("line-{serial}.cam")});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_TRUE(fs::exists(Path("line-SN-1.cam"))) << r.err;
    EXPECT_TRUE(fs::exists(Path("line-SN-2.cam"))) << r.err;
    EXPECT_FALSE(fs::exists(Path("line-SN-3.cam")));
    EXPECT_FALSE(fs::exists(Path("line-SN-4.cam")));
    EXPECT_EQ(test::CountLines(r.err), 2) << r.err;
    EXPECT_EQ(LinesNaming(r.err, Port(2)), 1) << r.err;
    EXPECT_EQ(LinesNaming(r.err, Port(3)), 1) << r.err;
    EXPECT_NE(r.err.find("unplugged or closed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no answer"), std::string::npos) << r.err;
}

// A silent camera alone makes the run a camera failure, not a port failure.
TEST_F(SeveralCameras, TheWorstStatusWins) {
    Server(1).SetSilentAfter(kFailAfterRequests);
    const ProcessResult r = Camctl({"dump"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(LinesNaming(r.err, Port(1)), 1) << r.err;
    EXPECT_EQ(LinesNaming(r.out, Prefix(0)), LinesNaming(r.out, Prefix(3))) << r.out;
    EXPECT_GT(LinesNaming(r.out, Prefix(0)), 40) << r.out;
}

// One object per camera, in the order given, each with its port, identity, exit status, the
// command's document or the failure.
TEST_F(SeveralCameras, JsonIsOneArrayWithAnObjectPerCamera) {
    BreakTheLastTwo();
    const ProcessResult r = Camctl({"--json", "dump"});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    ASSERT_TRUE(r.out.starts_with("[{\"port\":")) << r.out;
    ASSERT_TRUE(r.out.ends_with("}]\n")) << r.out;
    std::vector<size_t> objects;
    for (int i = 0; i < kCameras; ++i) {
        const std::string head = "{\"port\":\"" + Port(i) + "\",\"n\":" + std::to_string(i + 1) +
                                 ",\"identity\":{\"model\":\"LQ-4100TZ-QLK\",\"serialNumber\":\"" +
                                 Serial(i) + "\"},\"exit\":";
        objects.push_back(r.out.find(head));
        ASSERT_NE(objects.back(), std::string::npos) << head << "\n" << r.out;
    }
    ASSERT_TRUE(std::is_sorted(objects.begin(), objects.end()));
    objects.push_back(r.out.size());
    const auto object = [&](int i) {
        return r.out.substr(objects[i], objects[i + 1] - objects[i]);
    };
    for (int i : {0, 1}) {
        EXPECT_NE(object(i).find("\"exit\":0,\"result\":{\"family\":\"Color8K\""),
                  std::string::npos)
            << object(i);
        EXPECT_NE(object(i).find("\"error\":null}"), std::string::npos) << object(i);
    }
    EXPECT_NE(object(2).find("\"exit\":1,\"result\":null,\"error\":\""), std::string::npos);
    EXPECT_NE(object(3).find("\"exit\":3,\"result\":null,\"error\":\""), std::string::npos);
}

struct PatternCase {
    const char* name;
    const char* pattern;
    int exitCode;
    std::vector<std::string> files;  // the files written, by name in the folder
};

class SeveralCamerasPatterns : public SeveralCameras,
                               public testing::WithParamInterface<PatternCase> {};

// Two cameras save with a pattern; a pattern that would give both one name is refused before a
// setting is read, and nothing is written.
TEST_P(SeveralCamerasPatterns, GiveEveryCameraItsOwnFile) {
    const PatternCase& c = GetParam();
    const int readsBefore = cameras_[0]->camera().ReadCount();
    const ProcessResult r = Camctl({"save", Path(c.pattern)}, 2);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        written.push_back(entry.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.files);
    if (c.exitCode == 2) {
        // Identification and the serial number at most: no setting was read.
        EXPECT_LT(cameras_[0]->camera().ReadCount() - readsBefore, 20);
        EXPECT_EQ(test::CountLines(r.err), 1) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SeveralCamerasPatterns,
    testing::Values(PatternCase{"Serial", "{serial}.cam", 0, {"SN-1.cam", "SN-2.cam"}},
                    PatternCase{"Place", "cam{n}.cam", 0, {"cam1.cam", "cam2.cam"}},
                    PatternCase{"SerialAndModel",
                                "{model}_{serial}.cam",
                                0,
                                {"LQ-4100TZ-QLK_SN-1.cam", "LQ-4100TZ-QLK_SN-2.cam"}},
                    PatternCase{"NoPlaceholder", "line.cam", 2, {}},
                    PatternCase{"ModelOfTwoAlikeCameras", "{model}.cam", 2, {}},
                    PatternCase{"UnknownPlaceholder", "{name}.cam", 2, {}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

TEST_F(SeveralCameras, PortPatternNamesTheTerminal) {
    const ProcessResult r = Camctl({"lut-read", Path("{port}.csv")}, 2);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (int i : {0, 1}) {
        const std::string name = Port(i).substr(std::string("/dev/").size());
        std::string file = name;
        std::replace(file.begin(), file.end(), '/', '_');
        EXPECT_TRUE(fs::exists(Path(file + ".csv"))) << file;
    }
}

// Usage errors come before any line is opened: nothing reaches a camera.
TEST_F(SeveralCameras, UsageErrorsStopTheRunBeforeItStarts) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"terminal"},
                                                 {"report", Path("r.tar.gz")},
                                                 {"--trace", Path("t-{serial}.txt"), "identify"},
                                                 {"save", Path("same.cam")}}) {
        const ProcessResult r = Camctl(args, 2);
        EXPECT_EQ(r.exitCode, 2) << args[0] << ": " << r.err;
        EXPECT_EQ(test::CountLines(r.err), 1) << r.err;
    }
    EXPECT_EQ(cameras_[0]->camera().ReadCount(), 0);
    EXPECT_EQ(cameras_[1]->camera().ReadCount(), 0);
    const ProcessResult twice = test::RunCamctl({"--port", Port(0), "--port", Port(0), "identify"});
    EXPECT_EQ(twice.exitCode, 2) << twice.err;
}

// Arguments the command refuses are refused once for the whole run, before any camera (served,
// simulated or missing) is opened or asked anything.
TEST_F(SeveralCameras, BadArgumentsAreSaidOnceBeforeAnyCameraIsAsked) {
    const struct {
        std::vector<std::string> command;
        const char* why;
    } cases[] = {
        {{"get", "Expo Time"}, "camctl get: no feature \"Expo Time\""},
        {{"set", "Gamma", "high"}, "camctl set: the value is not a number"},
        {{"userset", "store", "0"}, "camctl userset: the Factory area cannot be stored into"},
        {{"save", "a-{n}.cam", "b-{n}.cam"}, "camctl save: one file too many: b-{n}.cam"},
        {{"diff", "camera", "camera"}, "camctl diff: compares the camera once"},
        {{"identify", "now"}, "camctl identify: one argument too many: now"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--port",     Port(0),  "--port",  Port(1),
                                         "--simulate", "mono8k", "--port",  "/dev/no-such",
                                         "--baud",     "460800", "--trace", Path("trace-{n}.txt")};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const ProcessResult r = test::RunCamctl(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(test::CountLines(r.err), 1) << r.err;
        EXPECT_TRUE(r.err.starts_with(c.why)) << r.err;
    }
    for (int i : {0, 1}) {
        EXPECT_EQ(cameras_[i]->camera().ReadCount(), 0) << "camera " << i + 1;
        EXPECT_EQ(cameras_[i]->camera().WriteCount(), 0) << "camera " << i + 1;
    }
    for (const char* name : {"trace-1.txt", "trace-2.txt", "trace-3.txt", "trace-4.txt"})
        EXPECT_FALSE(fs::exists(Path(name))) << name;
}

// A value outside one family's range is that camera's own usage error: its line starts with the
// camera, as every line about one camera does, its JSON object holds it, and the camera the value
// fits takes it.
TEST(SeveralFamilies, RangeErrorStartsWithItsCamera) {
    CamctlSim mono8k(CameraFamily::Mono8K), mono16k(CameraFamily::Mono16K);
    ASSERT_TRUE(mono8k.Ready() && mono16k.Ready());
    mono8k.camera().SetText(mono8k.camera().AddressOf("Device Serial Number"), "SN-8");
    const std::vector<std::string> args = {"--port",       mono8k.port(), "--port",
                                           mono16k.port(), "--baud",      "460800",
                                           "set",          "Width",       "16384"};
    const ProcessResult r = test::RunCamctl(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.err, "camctl set: " + mono8k.port() +
                         " (serial SN-8): \"Width\" takes 32 to 8192 on a Mono8K camera (usage: "
                         "camctl [options] set FEATURE VALUE)\n");
    const uint32_t width = mono16k.camera().AddressOf("Width");
    EXPECT_EQ(mono16k.camera().Get(width), 16384);
    EXPECT_NE(mono8k.camera().Get(mono8k.camera().AddressOf("Width")), 16384);

    std::vector<std::string> json = args;
    json.insert(json.begin(), "--json");
    const ProcessResult document = test::RunCamctl(json);
    EXPECT_EQ(document.exitCode, 2) << document.err;
    EXPECT_NE(document.out.find("\"exit\":2,\"result\":null,\"error\":\"\\\"Width\\\" takes 32 to "
                                "8192 on a Mono8K camera"),
              std::string::npos)
        << document.out;
}

// The same value outside every camera's range: one line per camera, each starting with it.
TEST_F(SeveralCameras, RangeErrorOfEveryCameraNamesEach) {
    const ProcessResult r = Camctl({"set", "Gamma", "5000"}, 2);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    for (int i : {0, 1})
        EXPECT_TRUE(lines[i].starts_with("camctl set: " + Prefix(i) + "\"Gamma\" takes "))
            << lines[i];
}

TEST_F(SeveralCameras, TraceFilePerCamera) {
    const ProcessResult r = Camctl({"--trace", Path("trace-{n}.txt"), "identify"}, 2);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"trace-1.txt", "trace-2.txt"})
        EXPECT_NE(test::ReadBytes(Path(name)).find("Tx rd 0x"), std::string::npos) << name;
}

// diff on several cameras: one column per camera (after the file's), one row per feature that
// is not the same on all of them; the run's status says whether anything differs.
TEST_F(SeveralCameras, DiffTableHasAColumnPerCameraAndOnlyTheRowsThatDiffer) {
    const ProcessResult same = Camctl({"diff"}, 3);
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "");
    cameras_[1]->camera().Set(0x01001010, 5000);
    const ProcessResult r = Camctl({"diff"}, 3);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_TRUE(lines[0].starts_with("Feature ")) << lines[0];
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        at = lines[0].find(Port(i) + " (serial " + Serial(i) + ")", at);
        EXPECT_NE(at, std::string::npos) << "camera " << i + 1 << " in " << lines[0];
    }
    EXPECT_TRUE(lines[1].starts_with("Exposure Time (0x01001010)")) << lines[1];
    std::istringstream values(lines[1].substr(lines[1].find(')') + 1));
    std::vector<std::string> cells{std::istream_iterator<std::string>(values), {}};
    EXPECT_EQ(cells, (std::vector<std::string>{"4000", "5000", "4000"}));
}

TEST_F(SeveralCameras, DiffWithAFileAddsItsColumnFirst) {
    ASSERT_EQ(Camctl({"save", Path("ref.cam")}, 1).exitCode, 0);
    cameras_[0]->camera().Set(0x01001010, 5000);
    const ProcessResult r = Camctl({"--json", "diff", Path("ref.cam")}, 2);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "{\"sides\":[\"" + Path("ref.cam") + "\",\"" + Port(0) +
                         " (serial SN-1)\",\"" + Port(1) +
                         " (serial SN-2)\"],\"differences\":[{\"feature\":\"Exposure Time\","
                         "\"register\":\"0x01001010\",\"values\":[4000,5000,4000]}]}\n");
}

// The file's column shows a value as its feature takes it, and a line of the file that names no
// register is named: the run ends with status 1.
TEST_F(SeveralCameras, DiffWithAFileNamesItsLinesOfNoRegister) {
    test::WriteBytes(Path("odd.cam"), "0x0BADF00D=1\r\n0x01001010=3000000000\r\n");
    const ProcessResult r = Camctl({"diff", Path("odd.cam")}, 2);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(Path("odd.cam") + " line 1: no register 0x0BADF00D\n"), std::string::npos)
        << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    const auto exposure = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Exposure Time (0x01001010)");
    });
    ASSERT_NE(exposure, lines.end()) << r.out;
    std::istringstream values(exposure->substr(exposure->find(')') + 1));
    std::vector<std::string> cells{std::istream_iterator<std::string>(values), {}};
    EXPECT_EQ(cells, (std::vector<std::string>{"3000000000", "4000", "4000"}));
}

// Every port of every mode is asked at once: two Camera Link ports and a pinned COM port with a
// camera each, the user ID of one set. A port without a camera says so on its line.
TEST_F(SeveralCameras, ProbeFindsTheCameraOnEveryPort) {
    const std::string config = folder_ / "config";
    {
        test::ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
        ToolSettings settings;
        ASSERT_TRUE(settings.SetComDevice(1, Port(2)));
    }
    sim::SimCamera& first = cameras_[0]->camera();
    first.SetText(first.AddressOf("Device User ID"), "Line 3 left");
    const ProcessResult r =
        test::RunCamctl({"ports", "--probe"}, {{"XDG_CONFIG_HOME", config},
                                               {"CLSERIALPATH", test::ClLibDir("v11")},
                                               {"CAMTEST_CL_PTY0", Port(0)},
                                               {"CAMTEST_CL_PTY1", Port(1)},
                                               {"CAMTEST_CL_PTY", ""}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    const auto line = [&lines](const std::string& start) {
        for (const std::string& l : lines)
            if (l.starts_with(start)) return l;
        return std::string();
    };
    EXPECT_TRUE(line("--cl11 0\t").ends_with("\tLQ-4100TZ-QLK\tSN-1\tLine 3 left")) << r.out;
    EXPECT_TRUE(line("--cl11 1\t").ends_with("\tLQ-4100TZ-QLK\tSN-2\t")) << r.out;
    EXPECT_TRUE(line("--port " + Port(2) + "\t").ends_with("\tSN-3\t")) << r.out;
    EXPECT_EQ(LinesNaming(r.out, Port(3)), 0) << "no setting names the fourth camera";
}

// --- the file-name patterns themselves -------------------------------------------------------

struct ExpandCase {
    const char* pattern;
    const char* expanded;
};

class FilePatternExpand : public testing::TestWithParam<ExpandCase> {};

TEST_P(FilePatternExpand, FillsEveryPlaceholderWithASafePiece) {
    CameraLabel camera;
    camera.n = 3;
    camera.port = "/dev/serial/by-id/usb-X";
    camera.portToken = cli::PortToken(camera.port, Transport::ComPort, 0);
    camera.serial = "AB/12 34";
    camera.model = "LQ-4100TZ-QLK";
    EXPECT_EQ(cli::ExpandPattern(GetParam().pattern, camera), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilePatternExpand,
    testing::Values(
        // A slash in a serial number must not make a folder of it.
        ExpandCase{"{serial}.cam", "AB_12_34.cam"},
        ExpandCase{"out/{model}-{n}.csv", "out/LQ-4100TZ-QLK-3.csv"},
        ExpandCase{"{port}.cam", "serial_by-id_usb-X.cam"},
        // Text around and between placeholders stays; an unknown brace is left as it is.
        ExpandCase{"a{n}b{n}c{x}", "a3b3c{x}"}, ExpandCase{"{n", "{n"}));

TEST(FilePattern, AnUnknownValueIsNotInvented) {
    CameraLabel camera;
    camera.n = 1;
    camera.port = "/dev/ttyUSB0";
    EXPECT_EQ(cli::MissingPlaceholder("{n}-{serial}.cam", camera), "{serial}");
    EXPECT_EQ(cli::MissingPlaceholder("{n}-{model}.cam", camera), "{model}");
    EXPECT_EQ(cli::MissingPlaceholder("{n}.cam", camera), "");
    EXPECT_EQ(camera.Prefix(), "/dev/ttyUSB0 (serial unknown)");
    // A serial of dots would climb out of the folder.
    camera.serial = "..";
    EXPECT_EQ(cli::ExpandPattern("x/{serial}", camera), "x/_..");
}

TEST(FilePattern, SameNameNamesBothPorts) {
    CameraLabel a, b;
    a.port = "/dev/ttyUSB0";
    b.port = "/dev/ttyUSB1";
    EXPECT_EQ(cli::SameName({"x/a.cam", "x/./a.cam"}, {&a, &b}),
              "x/./a.cam: /dev/ttyUSB0 and /dev/ttyUSB1");
    EXPECT_EQ(cli::SameName({"a.cam", "b.cam"}, {&a, &b}), "");
}

TEST(FilePattern, PortTokens) {
    EXPECT_EQ(cli::PortToken("", Transport::ComPort, 2), "COM3");
    EXPECT_EQ(cli::PortToken("", Transport::CameraLinkV11, 1), "cl11-1");
    EXPECT_EQ(cli::PortToken("rfc2217://host:2000", Transport::ComPort, 0), "rfc2217___host_2000");
}

}  // namespace
}  // namespace cam
