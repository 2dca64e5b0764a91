// camctl in scripts and CI: --version and --help without a display, the exit status of a run
// stopped by a signal, --json, diff, --trace, the shell completion and the messages of bad
// arguments.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <thread>

#include "cli/JsonWriter.h"
#include "support/CamctlSim.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

using test::Lines;
using test::ProcessResult;

// --- JSON writer --------------------------------------------------------------------------

struct EscapeCase {
    // May hold bytes that are not valid UTF-8 and even a NUL, so a case with a NUL gives its
    // length explicitly instead of relying on the terminator.
    std::string text;
    // The whole expected literal, with its enclosing quotes.
    std::string json;
};

class JsonEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscape, WritesAValidStringLiteral) {
    EXPECT_EQ(cli::JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonEscape,
    testing::Values(EscapeCase{"Exposure Time", "\"Exposure Time\""},
                    EscapeCase{"a\"b\\c", "\"a\\\"b\\\\c\""},  // quote and backslash
                    EscapeCase{"a\nb\rc\td\be\ff", "\"a\\nb\\rc\\td\\be\\ff\""},  // short escapes
                    EscapeCase{std::string("a\0b\x1F\x7F", 5), "\"a\\u0000b\\u001F\\u007F\""},
                    EscapeCase{"M\xC3\xBCller \xE2\x82\xAC",
                               "\"M\xC3\xBCller \xE2\x82\xAC\""},  // UTF-8 kept
                    EscapeCase{"M\xFCller", "\"M\\u00FCller\""},   // a Latin-1 byte is no UTF-8
                    EscapeCase{"\xC0\xAF", "\"\\u00C0\\u00AF\""},  // overlong form
                    EscapeCase{"\xED\xA0\x80", "\"\\u00ED\\u00A0\\u0080\""},  // a surrogate
                    EscapeCase{"\xE2\x82", "\"\\u00E2\\u0082\""},             // cut short
                    // C1 controls as UTF-8: the CSI and NEL of 8-bit terminals
                    EscapeCase{"a\xC2\x9B"
                               "2J\xC2\x85",
                               "\"a\\u009B2J\\u0085\""},
                    EscapeCase{"\xC2\x80\xC2\xA0", "\"\\u0080\xC2\xA0\""}));  // U+00A0 kept

// Fault caught: a control character that reaches stdout as it stands.
TEST(JsonEscapeEveryControl, NoControlByteIsLeftAsItStands) {
    for (int b = 0; b < 0x20; ++b) {
        // The count-and-character constructor keeps the byte 0 as a string of length one; built
        // from a char pointer, the text for b = 0 would be empty.
        const std::string json = cli::JsonString(std::string(1, static_cast<char>(b)));
        EXPECT_EQ(json.substr(0, 2), "\"\\") << b << ": an escape, short or \\u";
        // Where char is signed, a byte from 0x80 up would compare as negative, hence the cast.
        for (char c : json) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << b;
    }
    // DEL lies above the loop's range and would pass its check of at least 0x20 even if left raw,
    // so it is compared on its own.
    EXPECT_EQ(cli::JsonString("\x7F"), "\"\\u007F\"");
}

// No call here asks for a comma: the writer has to work out each one from what came before it at
// the same depth. The chain covers the places where that can go wrong, such as the first item of a
// container, an item after a closed object, an empty array, and a member that follows a closed
// array.
TEST(JsonWriter, SeparatesMembersAndElementsAtEveryDepth) {
    cli::JsonWriter json;
    json.BeginObject().Member("a", 1).Key("list").BeginArray();
    json.BeginObject().Member("x", "y").EndObject().Number(-2).BeginArray().EndArray();
    json.EndArray().Member("b", "c").Key("t").Bool(true).EndObject();
    EXPECT_EQ(json.text(), R"({"a":1,"list":[{"x":"y"},-2,[]],"b":"c","t":true})");
}

// --- --version and --help without a display ------------------------------------------------

struct ProgramCase {
    const char* program;
    const char* option;
    // Only a prefix, since help texts are long and the version line of camtool goes on with the
    // rest of the Qt version.
    std::string outStart;  // what standard output starts with
};

class WithoutDisplay : public testing::TestWithParam<ProgramCase> {};

TEST_P(WithoutDisplay, AnswersVersionAndHelp) {
    const ProgramCase& c = GetParam();
    // The empty values hide the display of the desktop session that runs the tests. A program that
    // set up its GUI before looking at its arguments would find no display to connect to, and the
    // check for an empty stderr also catches a mere warning about it.
    const ProcessResult r = test::RunProcess(
        c.program, {c.option}, {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with(c.outStart)) << r.out;
    EXPECT_EQ(r.err, "");
}

const std::string kVersion = CAMTEST_VERSION;

// The version cases of camctl and camsim include the line end, so nothing may follow the number on
// that line. The one for camtool stops after "Qt 6.", so a newer minor Qt does not break it.
INSTANTIATE_TEST_SUITE_P(
    Programs, WithoutDisplay,
    testing::Values(ProgramCase{CAMTEST_CAMCTL, "--version", "camctl " + kVersion + "\n"},
                    ProgramCase{CAMTEST_CAMSIM, "--version", "camsim " + kVersion + "\n"},
                    ProgramCase{CAMTEST_CAMTOOL, "--version", "camtool " + kVersion + " (Qt 6."},
                    ProgramCase{CAMTEST_CAMCTL, "--help", "camctl - "},
                    ProgramCase{CAMTEST_CAMSIM, "--help", "Usage: camsim"},
                    ProgramCase{CAMTEST_CAMTOOL, "--help", "Usage: camtool"}));

// Scripts branch on these numbers, so the help has to name them. Only short fragments are searched
// for, which leaves the wording around them free to change.
TEST(CamctlHelp, ListsEveryExitCodeAndJson) {
    const ProcessResult r = test::RunCamctl({"--help"});
    for (const char* text :
         {"0 success", "1 the camera", "2 usage error", "3 the port", "4 a file", "130 interrupted",
          "143 terminated", "--json", "--trace", "CAMCTL_TRACE", "diff A [B]"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// --- signals -------------------------------------------------------------------------------

struct SignalCase {
    int signal;
    // 128 plus the signal number, as a shell reports it: SIGINT is 2 and gives 130, SIGTERM is 15
    // and gives 143.
    int exitCode;
};

class CamctlSignal : public testing::TestWithParam<SignalCase> {};

// A paced LUT read takes minutes; the signal stops it after the exchange in flight, with no file
// and the exit status a shell gives a program the signal ended.
TEST_P(CamctlSignal, StopsALutReadWithTheSignalsStatus) {
    // Declared before the child so that it is destroyed after it; the folder must exist for as
    // long as the run may write there.
    test::TempFolder folder;
    test::ChildProcess run(
        CAMTEST_CAMCTL, {"--simulate", "mono8k", "--pace", "9600", "lut-read", folder / "t.csv"});
    // Fatal, because the signal and the wait below make sense only for a child that runs.
    ASSERT_TRUE(run.Started());
    // Gives the program time to install its signal handling and begin the read. A signal that came
    // too early would end the process by its default action, without the message expected below;
    // the slow pace keeps the read from finishing first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.Signal(GetParam().signal);
    const ProcessResult r = run.Wait();
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    // The message proves that the program noticed the signal and ended by itself: a process killed
    // outright prints nothing.
    EXPECT_NE(r.err.find("cancelled; nothing written"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "t.csv"));
}

INSTANTIATE_TEST_SUITE_P(Signals, CamctlSignal,
                         testing::Values(SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143}));

// --- --json ----------------------------------------------------------------------------------

struct JsonCase {
    std::vector<std::string> args;
    // Compared as a whole, line end included, so the order of the members and the absence of
    // blanks are part of what is fixed.
    std::string out;
};

class CamctlJson : public testing::TestWithParam<JsonCase> {};

TEST_P(CamctlJson, PrintsOneDocument) {
    const ProcessResult r = test::RunCamctl(GetParam().args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, "");
}

// The last two cases expect the same document from different input: a caption in lower case and
// the command number 30 both come back as "Exposure Time", and --json works on either side of
// --simulate. In the first case the version after the @ is the one the simulated camera reports.
INSTANTIATE_TEST_SUITE_P(
    Commands, CamctlJson,
    testing::Values(
        JsonCase{{"--json", "--simulate", "mono16k@2.0.0", "identify"},
                 "{\"model\":\"LQ-82000A-QLK\",\"family\":\"Mono16K\",\"version\":\"2.0.0\"}\n"},
        JsonCase{{"--json", "--simulate", "mono8k", "get", "exposure time"},
                 "{\"feature\":\"Exposure Time\",\"command\":30,\"register\":\"0x01001010\","
                 "\"value\":4000}\n"},
        JsonCase{{"--simulate", "mono8k", "--json", "get", "30"},
                 "{\"feature\":\"Exposure Time\",\"command\":30,\"register\":\"0x01001010\","
                 "\"value\":4000}\n"}));

// Every field of info is a member; values are the camera's texts.
TEST(CamctlJsonDocument, InfoHasEveryField) {
    const ProcessResult r = test::RunCamctl({"--json", "--simulate", "color8k", "info"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("{\"title\":\"")) << r.out;
    // A fragment that ends in an opening quote, such as the one for fpgaVersion, requires the
    // member and that it is a string but leaves its value open. The others fix the value of the
    // simulated camera too.
    for (const char* member :
         {"\"toolVersion\":\"", "\"vendor\":\"CamSim\"", "\"model\":\"LQ-4100TZ-QLK\"",
          "\"serialNumber\":\"SIM0000001\"", "\"deviceType\":\"Transmitter\"",
          "\"scanType\":\"Linescan\"", "\"sensorId\":\"SIM-8K-C\"", "\"version\":\"1.0.0\"",
          "\"fpgaVersion\":\"", "\"firmwareVersion\":\"", "\"xmlVersion\":\"", "\"userId\":\"\""})
        EXPECT_NE(r.out.find(member), std::string::npos) << member << " in " << r.out;
}

TEST(CamctlJsonDocument, DumpHasOneObjectPerSetting) {
    // The text form serves as the expectation for the JSON form, so no list of settings has to be
    // kept here. The two are separate runs and agree because each starts its own simulated camera
    // in the same state.
    const ProcessResult text = test::RunCamctl({"--simulate", "mono8k", "dump"});
    const ProcessResult json = test::RunCamctl({"--json", "--simulate", "mono8k", "dump"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_TRUE(json.out.starts_with("{\"family\":\"Mono8K\",\"settings\":[{\"feature\":\""));
    EXPECT_TRUE(json.out.ends_with("}]}\n"));
    // Each line of the text form is one object of the document, in the same order.
    size_t at = 0;
    for (const std::string& line : Lines(text.out)) {
        // A line "0x01001010=4000" becomes "register":"0x01001010","value":4000}. The closing
        // brace belongs to the pattern, so that 4000 does not match the start of a longer number
        // such as 40001.
        const std::string member = "\"register\":\"" + line.substr(0, line.find('=')) +
                                   "\",\"value\":" + line.substr(line.find('=') + 1) + "}";
        // The search starts at the previous match, so an object that comes earlier in the document
        // than its line does in the text is not found.
        at = json.out.find(member, at);
        // Fatal, because npos as the next starting point would make the remaining searches fail as
        // well and hide the first mismatch.
        ASSERT_NE(at, std::string::npos) << member;
    }
}

TEST(CamctlJsonDocument, PortsListsEveryMode) {
    // Setting the variable makes the Camera Link folder the same on each test machine. It need not
    // exist to be reported. The list of COM ports depends on the machine, so only its opening is
    // checked.
    const ProcessResult r =
        test::RunCamctl({"--json", "ports"}, {{"CLSERIALPATH", "/nonexistent"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("{\"com\":[")) << r.out;
    EXPECT_NE(r.out.find("\"cameraLinkFolders\":[\"/nonexistent\"]"), std::string::npos) << r.out;
    for (const char* option : {"--cl2000", "--cl2001", "--cl11"})
        EXPECT_NE(r.out.find(std::string("\"option\":\"") + option + "\""), std::string::npos);
}

// A failed read prints no document: the exit code and the one line on stderr say what happened.
TEST(CamctlJsonDocument, NoDocumentOnFailure) {
    const ProcessResult r =
        test::RunCamctl({"--json", "--simulate", "mono8k", "get", "Field Count"});
    // 2 is the usage error of the help text, not the 1 of a camera that failed: the name itself is
    // refused.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
}

// --- quiet writes --------------------------------------------------------------------------

class QuietWrite : public testing::TestWithParam<std::vector<std::string>> {};

// A writing command that succeeds prints nothing at all, so its output can go down a pipe.
TEST_P(QuietWrite, PrintsNothingOnSuccess) {
    test::TempFolder folder;
    std::vector<std::string> args = {"--simulate", "color8k"};
    // A leading @ marks a file name to be placed in this test's folder, which does not exist yet
    // when the parameters are written down.
    for (const std::string& arg : GetParam())
        args.push_back(arg.starts_with("@") ? folder / arg.substr(1) : arg);
    // Index 2 is the command, after --simulate and its value. For "userset load 2" it is
    // "userset", so that case does not enter this branch. The two commands that read a file get
    // one made by their counterpart, lut-read or save, from the same camera family, so the file
    // suits the camera.
    if (args[2] == "load" || args[2] == "lut-write") {
        const std::string saved = folder / "saved";
        const bool lut = args[2] == "lut-write";
        ASSERT_EQ(
            test::RunCamctl({"--simulate", "color8k", lut ? "lut-read" : "save", saved}).exitCode,
            0);
        // Replaces the path made from "@file", which only held the place of the last argument and
        // was never written.
        args.back() = saved;
    }
    const ProcessResult r = test::RunCamctl(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Commands, QuietWrite,
                         testing::Values(std::vector<std::string>{"set", "Gamma", "200"},
                                         std::vector<std::string>{"write", "0x01001010", "5000"},
                                         std::vector<std::string>{"userset", "store", "1"},
                                         std::vector<std::string>{"userset", "load", "2"},
                                         std::vector<std::string>{"user-id", "Line 3"},
                                         std::vector<std::string>{"--factory", "serial", "AB12"},
                                         std::vector<std::string>{"save", "@s.cam"},
                                         std::vector<std::string>{"load", "@file"},
                                         std::vector<std::string>{"lut-read", "@t.csv"},
                                         std::vector<std::string>{"lut-write", "@file"}));

// --- diff ----------------------------------------------------------------------------------

class CamctlDiff : public testing::Test {
  protected:
    // Returns the path, ready to be used as an argument. A second call with the same name in one
    // test replaces the first file.
    std::string File(const std::string& name, const std::string& text) {
        test::WriteBytes(folder_ / name, text);
        return folder_ / name;
    }
    // Each test gets a fixture object of its own and with it a fresh folder, so names like a.cam
    // can be used again in the next test.
    test::TempFolder folder_;
};

TEST_F(CamctlDiff, NamesEachFeatureThatDiffersOrOnlyOneFileHas) {
    const std::string a = File("a.cam", "0x01001010=4000\r\n0x01203C00=100\r\n");
    // The last line naming a register counts, as after a load.
    const std::string b = File("b.cam", "0x01001010=4000\n0x01303040=8192\n0x01001010=0x1388\n");
    // In b the register 0x01001010 appears twice, first with 4000 as in a, then with 0x1388, which
    // is 5000. If the first line counted, Exposure Time would be missing from the output. The
    // files also differ in their line ends, which must not count as a difference.
    const ProcessResult r = test::RunCamctl({"diff", a, b});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out,
              "Exposure Time (0x01001010): 4000, 5000\n"
              "Gamma (0x01203C00): only in A\n"
              "Width (0x01303040): only in B\n");
    EXPECT_EQ(r.err, "");
    // In JSON the side that lacks the register has no member at all, neither null nor 0, so a
    // reader tests for the presence of "a" or "b".
    const ProcessResult json = test::RunCamctl({"--json", "diff", a, b});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.out,
              "[{\"feature\":\"Exposure Time\",\"register\":\"0x01001010\",\"a\":4000,\"b\":5000},"
              "{\"feature\":\"Gamma\",\"register\":\"0x01203C00\",\"a\":100},"
              "{\"feature\":\"Width\",\"register\":\"0x01303040\",\"b\":8192}]\n");
}

// Files of a Mono16K camera name four registers at addresses of their own; compared without a
// camera, those lines still count.
TEST_F(CamctlDiff, Mono16KAddressesCountWithoutACamera) {
    // The second line is equal in both files and must not show up; only the first one differs.
    const std::string a = File("a.cam", "0x0120C050=5\r\n0x01303040=16384\r\n");
    const std::string b = File("b.cam", "0x0120C050=7\r\n0x01303040=16384\r\n");
    const ProcessResult r = test::RunCamctl({"diff", a, b});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Start and end are checked apart so that the address printed between the parentheses stays
    // open.
    EXPECT_TRUE(r.out.starts_with("Black Level (")) << r.out;
    EXPECT_TRUE(r.out.ends_with("): 5, 7\n")) << r.out;
}

TEST_F(CamctlDiff, EqualFilesExitZero) {
    const std::string a = File("a.cam", "0x01001010=4000\r\n0x01203C00=100\r\n");
    // The same settings in another order, with other line ends and one value in hexadecimal: 0xFA0
    // is 15 * 256 + 10 * 16 = 4000. Values are compared, not texts.
    const std::string b = File("b.cam", "0x01203C00=100\n0x01001010=0xFA0\n");
    const ProcessResult r = test::RunCamctl({"diff", a, b});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Without a difference the text form is empty, but the JSON form still prints an empty array,
    // so a parser gets a valid document.
    EXPECT_EQ(test::RunCamctl({"--json", "diff", a, b}).out, "[]\n");
}

// A register holds 32 bits: a feature without negative values shows them unsigned, one that
// takes negative values signed, in the text and in the document alike.
TEST_F(CamctlDiff, ValuesAreShownAsTheFeatureTakesThem) {
    // 3000000000 is above the signed top of 2147483647 and would appear as -1294967296 if read as
    // signed. 4294967295 has all 32 bits set, which is -1 for Black Level.
    const std::string a = File("a.cam", "0x01001010=3000000000\r\n0x01209050=4294967295\r\n");
    const std::string b = File("b.cam", "0x01001010=4000\r\n0x01209050=5\r\n");
    const ProcessResult r = test::RunCamctl({"diff", a, b});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out,
              "Exposure Time (0x01001010): 3000000000, 4000\n"
              "Black Level (0x01209050): -1, 5\n");
    const ProcessResult json = test::RunCamctl({"--json", "diff", a, b});
    EXPECT_EQ(json.out,
              "[{\"feature\":\"Exposure Time\",\"register\":\"0x01001010\",\"a\":3000000000,"
              "\"b\":4000},{\"feature\":\"Black Level\",\"register\":\"0x01209050\",\"a\":-1,"
              "\"b\":5}]\n");
}

// A file is checked whole, as load checks it: one bad value refuses it with exit 4.
TEST_F(CamctlDiff, BadFileExitsFour) {
    const std::string a = File("a.cam", "0x01001010=4000\r\n");
    const std::string b = File("b.cam", "0x01001010=4000\r\n0x01203C00=abc\r\n");
    // Three ways for a file to be refused: a good line followed by a bad value, a path that does
    // not exist, and a text without any setting. The bad file stands once in first place and twice
    // in second, so both sides are checked.
    for (const auto& args : {std::vector<std::string>{"diff", a, b},
                             std::vector<std::string>{"diff", a, folder_ / "missing.cam"},
                             std::vector<std::string>{"diff", File("c.cam", "notes\n"), a}}) {
        const ProcessResult r = test::RunCamctl(args);
        EXPECT_EQ(r.exitCode, 4) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
}

// The camera side holds what save writes: a file saved from the camera equals it, and one
// changed line is the one difference.
TEST_F(CamctlDiff, ComparesTheCameraWithAFile) {
    const ProcessResult dump = test::RunCamctl({"--simulate", "mono8k", "dump"});
    ASSERT_EQ(dump.exitCode, 0);
    // The output of dump is used as a settings file as it stands.
    const std::string same = File("same.cam", dump.out);
    // With a single file the camera is the other side, and it comes first, as the value order
    // further down shows.
    EXPECT_EQ(test::RunCamctl({"--simulate", "mono8k", "diff", same}).exitCode, 0);
    const ProcessResult both = test::RunCamctl({"--simulate", "mono8k", "diff", "camera", same});
    EXPECT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out, "");
    // Appending is enough to change one setting, because the last line that names a register
    // counts; the 4000 from the dump stays in the file but has no effect.
    const std::string changed = File("changed.cam", dump.out + "0x01001010=4321\n");
    const ProcessResult r = test::RunCamctl({"--simulate", "mono8k", "diff", changed});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "Exposure Time (0x01001010): 4000, 4321\n");
    // The word "camera" puts the camera in second place, and the two values change sides with it.
    const ProcessResult reversed =
        test::RunCamctl({"--simulate", "mono8k", "diff", changed, "camera"});
    EXPECT_EQ(reversed.out, "Exposure Time (0x01001010): 4321, 4000\n");
}

TEST_F(CamctlDiff, UsageErrors) {
    // The files a, b and c do not exist, yet the exit code is 2 and not 4: the number of arguments
    // is judged before a file is opened. Naming the camera on both sides leaves nothing to compare
    // and is refused too.
    for (const auto& args :
         {std::vector<std::string>{"diff"}, std::vector<std::string>{"diff", "a", "b", "c"},
          std::vector<std::string>{"--simulate", "mono8k", "diff", "camera", "camera"}}) {
        const ProcessResult r = test::RunCamctl(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
}

// --- --trace ---------------------------------------------------------------------------------

class CamctlTrace : public testing::TestWithParam<bool> {};

// Every line sent and received, in order, with a microsecond stamp, the direction and, for a
// reply, the time since its request.
TEST_P(CamctlTrace, TracesEveryLineWithStampAndReplyTime) {
    test::TempFolder folder;
    const std::string trace = folder / "trace.log";
    const bool byEnvironment = GetParam();
    std::vector<std::string> args = {"--simulate", "mono8k", "get", "Gamma"};
    // Goes in front of the command, together with the other options of the run.
    if (!byEnvironment) args.insert(args.begin(), {"--trace", trace});
    // Both branches spell out the map type because the conditional operator needs one common type,
    // which bare braces do not give it.
    const ProcessResult r = test::RunCamctl(
        args, byEnvironment ? std::map<std::string, std::string>{{"CAMCTL_TRACE", trace}}
                            : std::map<std::string, std::string>{});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "100\n");
    const std::vector<std::string> lines = Lines(test::ReadBytes(trace));
    // Guards the step back by three from the end below. Every line also has to match one of the
    // patterns, so texts ends up as long as lines.
    ASSERT_GE(lines.size(), 3u);
    // The pattern expects the carriage return to be kept in the trace as the last character of
    // each line; the group captures the text before it.
    const std::regex tx(R"(\d\d:\d\d:\d\d\.\d{6} Tx (.*)\r)");
    const std::regex rx(R"(\d\d:\d\d:\d\d\.\d{6} Rx \+\d+\.\d{3} ms (.*)\r)");
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, tx) || std::regex_match(line, m, rx)) << line;
        // The stamp HH:MM:SS.ffffff takes 15 characters and a blank follows, so the direction
        // starts at index 16. What is kept is free of times and can be compared exactly.
        texts.push_back(line.substr(16, 2) + " " + m[1].str());
    }
    // Only the last exchange is fixed, so the program may talk to the camera before it reads
    // Gamma.
    const std::vector<std::string> last(texts.end() - 3, texts.end());
    EXPECT_EQ(last, (std::vector<std::string>{"Tx rd 0x01203C00", "Rx 0x01203C00=100", "Rx OK>"}));
    // Requests and replies alternate: one request, then its answer and prompt.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].substr(0, 2), i % 3 == 0 ? "Tx" : "Rx") << i;
}

// The parameter is true for the environment variable and false for the option; the names make a
// failing run readable.
INSTANTIATE_TEST_SUITE_P(Ways, CamctlTrace, testing::Bool(),
                         [](const auto& info) { return info.param ? "Environment" : "Option"; });

TEST(CamctlTraceFile, UnwritableTraceExitsFour) {
    // The folder is missing, so opening the file fails whatever rights the user of the test has.
    // The empty stdout below shows that the value is not printed without the trace that was asked
    // for.
    const ProcessResult r = test::RunCamctl(
        {"--trace", "/nonexistent/trace.log", "--simulate", "mono8k", "get", "Gamma"});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("/nonexistent/trace.log"), std::string::npos) << r.err;
}

// --- shell completion --------------------------------------------------------------------

struct CompletionCase {
    // For bash this is pasted into a script and parsed by the shell, so quoting counts: \"gam
    // arrives as a word that begins with a quote, and '' as an empty word. For zsh it is the line
    // as typed.
    std::string words;  // COMP_WORDS
    // Index of the word to complete, with camctl itself as 0, so options and their values count
    // too. The zsh cases leave it at 0, since their test does not use it.
    int cword;
    // In sorted order, as both tests sort what they receive before comparing.
    std::vector<std::string> replies;
};

class BashCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(BashCompletion, CompletesFromCamctlItself) {
    if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "bash is missing";
    const CompletionCase& c = GetParam();
    // Put in front of PATH, so that the name camctl finds the program under test before an
    // installed one.
    const std::string folder = std::filesystem::path(CAMTEST_CAMCTL).parent_path();
    // Does by hand what bash does on a Tab: it loads the completion, fills COMP_WORDS and
    // COMP_CWORD, calls the function and prints COMPREPLY one entry per line. With an empty array
    // printf still prints one line end, which is why a case without matches expects a single empty
    // string.
    const std::string script = std::string("source ") + CAMTEST_BASH_COMPLETION + "; COMP_WORDS=(" +
                               c.words + "); COMP_CWORD=" + std::to_string(c.cword) +
                               "; _camctl; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const ProcessResult r = test::RunProcess("/bin/bash", {"-c", script},
                                             {{"PATH", folder + ":" + std::getenv("PATH")}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> replies = Lines(r.out);
    // Plain byte order, which the expected lists must follow: "Gamma Enable" with its quotes comes
    // before "Gamma" because a blank sorts before the closing quote.
    std::sort(replies.begin(), replies.end());
    EXPECT_EQ(replies, c.replies) << r.err;
}

// The same prefix gives different replies by command: --p offers --probe after ports but not after
// doctor. In the case with two ports the word to complete has index 6, because both options and
// both values are counted.
INSTANTIATE_TEST_SUITE_P(
    Words, BashCompletion,
    testing::Values(
        CompletionCase{"camctl get Exp", 2, {"\"Exposure Mode\"", "\"Exposure Time\""}},
        CompletionCase{
            "camctl --simulate mono8k set \\\"gam", 4, {"\"Gamma Enable\"", "\"Gamma\""}},
        CompletionCase{"camctl --simulate m", 2, {"mono16k", "mono8k"}},
        CompletionCase{"camctl --baud 115200 d", 3, {"diff", "doctor", "dump"}},
        // After the command: its own flags and the options of the run.
        CompletionCase{"camctl doctor --p", 2, {"--pace", "--port"}},
        CompletionCase{"camctl get Gamma --j", 3, {"--json"}},
        CompletionCase{"camctl save line.cam --sh", 3, {"--shipping"}},
        // Options after the command are no arguments; after "--" everything is one.
        CompletionCase{"camctl get --json Exp", 3, {"\"Exposure Mode\"", "\"Exposure Time\""}},
        CompletionCase{"camctl userset --port /dev/a ''", 4, {"load", "store"}},
        CompletionCase{
            "camctl get -- --j",
            3,
            {""}},  // no reply: no caption starts so CompletionCase{"camctl --js", 1, {"--json"}},
        CompletionCase{"camctl userset ''", 2, {"load", "store"}},
        CompletionCase{"camctl ports --p", 2, {"--pace", "--port", "--probe"}},
        // Several cameras: the command still follows the repeated options.
        CompletionCase{
            "camctl --port /dev/a --port /dev/b ports --p", 6, {"--pace", "--port", "--probe"}},
        CompletionCase{"camctl --port /dev/a save line-{s", 4, {"line-{serial}"}},
        CompletionCase{"camctl lut-read t{", 2, {"t{model}", "t{n}", "t{port}", "t{serial}"}}));

// zsh, through an interactive shell on a pseudo-terminal that is given the line and a Tab.
class ZshCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(ZshCompletion, CompletesFromCamctlItself) {
    if (access("/bin/zsh", X_OK) != 0) GTEST_SKIP() << "zsh is missing";
    const CompletionCase& c = GetParam();
    const std::string folder = std::filesystem::path(CAMTEST_CAMCTL).parent_path();
    // -f keeps the personal startup files of the user out, so their own completion settings cannot
    // change the matches.
    const ProcessResult r =
        test::RunProcess("/bin/zsh", {"-f", CAMTEST_ZSH_COMPLETE, CAMTEST_COMPLETION_DIR, c.words},
                         {{"PATH", folder + ":" + std::getenv("PATH")}});
    ASSERT_EQ(r.exitCode, 0) << "no end of the matches within its time: " << r.out << r.err;
    // Blank lines and repeats are dropped before sorting, so a match listed twice counts once. No
    // match is therefore an empty list here, unlike the single empty string of the bash test.
    std::vector<std::string> replies;
    for (const std::string& line : Lines(r.out))
        if (!line.empty() && std::find(replies.begin(), replies.end(), line) == replies.end())
            replies.push_back(line);
    std::sort(replies.begin(), replies.end());
    EXPECT_EQ(replies, c.replies);
}

// zsh escapes the blank in a caption with a backslash where bash puts the caption in quotes. The
// trailing blank in "camctl userset --json " matters: it starts a new, empty word, which is then
// completed.
INSTANTIATE_TEST_SUITE_P(
    Words, ZshCompletion,
    testing::Values(
        // The captions come from the program the line names, not from the command.
        CompletionCase{"camctl get Exp", 0, {"Exposure\\ Mode", "Exposure\\ Time"}},
        CompletionCase{"camctl --sim", 0, {"--simulate"}},
        // After the command: its own flags and the options of the run.
        CompletionCase{"camctl doctor --p", 0, {"--pace", "--port"}},
        CompletionCase{"camctl save line.cam --sh", 0, {"--shipping"}},
        // Options after the command are no arguments; after "--" no option is offered.
        CompletionCase{"camctl get --json Exp", 0, {"Exposure\\ Mode", "Exposure\\ Time"}},
        CompletionCase{"camctl userset --json ", 0, {"load", "store"}},
        CompletionCase{"camctl get -- --j", 0, {}}));

// --- messages ----------------------------------------------------------------------------------

struct MessageCase {
    std::vector<std::string> args;
    // A part of the message, so that what stands before and after it is left open; the test adds
    // that it is a single line.
    std::string err;
};

class CamctlMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(CamctlMessage, NamesWhatWasWrong) {
    const ProcessResult r = test::RunCamctl(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().err), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
}

// The address -5 must be reported as a bad address and not as an unknown option. The user ID has
// 65 characters, one more than the limit, and the message gives both numbers. In the last case
// --trace ends the line, so its file name is missing.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CamctlMessage,
    testing::Values(MessageCase{{"--simulate", "mono8k", "read", "0xZZ"},
                                "needs one register address, not \"0xZZ\""},
                    MessageCase{{"--simulate", "mono8k", "write", "-5", "1"},
                                "needs a register address, not \"-5\""},
                    MessageCase{{"--simulate", "mono8k", "user-id", std::string(65, 'u')},
                                "the user ID is too long: at most 64 characters, not 65"},
                    MessageCase{{"--trace"}, "--trace needs FILE"}));

}  // namespace
}  // namespace cam
