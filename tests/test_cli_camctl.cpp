// camctl as a user runs it: identity, raw and feature access, dump, terminal, and the exit
// status of every kind of failure.

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <thread>

#include "support/CamctlSim.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/ScriptedCamera.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

using test::Lines;
using test::ProcessResult;

struct CliCase {
    std::vector<std::string> args;
    int exitCode;
    const char* out;  // expected standard output, exactly; null: not checked
    const char* err;  // a text standard error must contain; null: not checked
};

class CamctlRuns : public ::testing::TestWithParam<CliCase> {};

TEST_P(CamctlRuns, OutputAndExitStatus) {
    const CliCase& c = GetParam();
    ProcessResult r = test::RunCamctl(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.out) {
        EXPECT_EQ(r.out, c.out);
    }
    if (c.err) {
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CamctlRuns,
    ::testing::Values(
        CliCase{{"--simulate", "color8k", "identify"},
                0,
                "model: LQ-4100TZ-QLK\nfamily: Color8K\nversion: 1.0.0\n",
                nullptr},
        CliCase{{"--simulate", "mono16k:LQ-82000A-QLK-P55@2.0.0", "--baud", "460800", "identify"},
                0,
                "model: LQ-82000A-QLK-P55\nfamily: Mono16K\nversion: 2.0.0\n",
                nullptr},
        CliCase{{"--simulate", "mono8k:Other", "identify"},
                0,
                "model: Other\nfamily: Unidentified\nversion: 1.0.0\n",
                "Unsupported model: \"Other\""},
        // The model's register bytes read as Latin-1, its control characters written out.
        CliCase{{"--simulate", "mono8k:M\xFCller\x1b[2J@1.0\x07", "identify"},
                0,
                "model: M\xC3\xBCller\\x1b[2J\nfamily: Unidentified\nversion: 1.0\\x07\n",
                "Unsupported model: \"M\xC3\xBCller\\x1b[2J\""},
        CliCase{{"--simulate", "mono8k", "read", "0x01001010"}, 0, "4000\n", nullptr},
        CliCase{{"--simulate", "mono8k", "read", "16781328"}, 0, "4000\n", nullptr},
        CliCase{{"--simulate", "mono8k", "read-text", "3"}, 0, "LQ-4100A-QLK\n", nullptr},
        CliCase{{"--simulate", "mono8k", "get", "EXPOSURE TIME"}, 0, "4000\n", nullptr},
        CliCase{{"--simulate", "mono8k", "get", "30"}, 0, "4000\n", nullptr},
        CliCase{{"--simulate", "mono8k", "write", "0x01001010", "5000"}, 0, "", nullptr},
        CliCase{{"--simulate", "mono8k", "set", "Exposure Time", "5000"}, 0, "", nullptr},
        CliCase{{"--simulate", "mono8k", "read", "0x7FFFFFF0"},
                1,
                "",
                "refused \"rd 0x7FFFFFF0\": Error: unknown address 0x7FFFFFF0"},
        CliCase{{"--simulate", "mono8k", "write", "0x01303038", "1"},
                1,
                "",
                "refused \"wr 0x01303038 1\": Error: read-only register 0x01303038"},
        CliCase{{"--simulate", "mono8k", "set", "Exposure Time", "7"},
                1,
                "",
                "camctl set: writing \"Exposure Time\" (0x01001010): the camera on /dev/pts/"},
        CliCase{{"--simulate", "mono8k", "--pace", "115200", "get", "Gamma"}, 0, "100\n", nullptr},
        CliCase{
            {"--simulate", "color8k", "--baud", "115200", "get", "Baud Rate"}, 0, "16\n", nullptr},
        CliCase{{"--simulate", "color8k", "get", "Pixel Format"}, 0, "35127316\n", nullptr},
        CliCase{{"--port", "/dev/null", "--pace", "9600", "identify"}, 2, "", "--simulate"},
        CliCase{{"--simulate", "mono8k", "--pace", "fast", "identify"}, 2, "", "positive baud"},
        CliCase{{"--simulate", "mono8k", "set", "Gamma", "800"}, 2, "", "10 to 700"},
        // Pixel ranges follow the camera's family.
        CliCase{{"--simulate", "mono16k", "set", "Width", "16384"}, 0, "", nullptr},
        CliCase{{"--simulate", "mono8k", "set", "Width", "16384"},
                2,
                "",
                "\"Width\" takes 32 to 8192 on a Mono8K camera"},
        CliCase{{"--simulate", "color8k", "set", "FFC Cal Area Width", "8192"}, 0, "", nullptr},
        CliCase{{"--simulate", "mono8k", "get", "Field Count"}, 2, "", "does not apply"},
        CliCase{{"--simulate", "mono8k", "get", "No Such Feature"}, 2, "", "no feature"},
        CliCase{{"--simulate", "mono8k", "get", "Expo Time"},
                2,
                "",
                "the closest captions are \"Exposure Time\", \"Exposure Mode\""},
        CliCase{{"--simulate", "mono8k", "set", "gama", "5"},
                2,
                "",
                "the closest captions are \"Gamma\""},
        CliCase{{"--simulate", "mono8k", "read", "0xZZ"}, 2, "", nullptr},
        CliCase{{"--simulate", "mono8k", "write", "0x10", "99999999999"}, 2, "", nullptr},
        CliCase{{"--simulate", "mono32k", "identify"}, 2, "", nullptr},
        CliCase{{"--baud", "14400", "identify"}, 2, "", "9600, 115200 or 460800"},
        CliCase{{"--com", "17", "identify"}, 2, "", nullptr},
        // Two connection options are two cameras now; one camera named twice stays an error.
        CliCase{{"--port", "/dev/null", "--port", "/dev/null", "identify"}, 2, "", "named twice"},
        CliCase{{"--com", "2", "--port", "/dev/null", "--com", "2", "identify"}, 2, "", "twice"},
        // The two cameras run; the worse status (the port that cannot be used) is the run's.
        CliCase{{"--simulate", "mono8k", "--port", "/dev/null", "identify"},
                3,
                nullptr,
                "/dev/null (serial unknown): cannot open /dev/null: not a serial device"},
        CliCase{{"--simulate", "mono8k", "fly"}, 2, "", "unknown command"},
        CliCase{{"--simulate", "mono8k"}, 2, "", "no command"},
        CliCase{{"--port", "/dev/no-such-camera", "identify"},
                3,
                "",
                "camctl identify: cannot open /dev/no-such-camera: No such file or directory\n"},
        // A command's own flag before the command is no option of the run.
        CliCase{{"--shipping", "save", "a.cam"}, 2, "", "camctl: unknown option --shipping"},
        // After "--" the command is the next word, whatever it looks like.
        CliCase{{"--", "--simulate", "mono8k", "identify"}, 2, "", "unknown command --simulate"}));

// Every failure is one line on stderr, whatever the command.
TEST_P(CamctlRuns, FailuresPrintOneLine) {
    const CliCase& c = GetParam();
    ProcessResult r = test::RunCamctl(c.args);
    if (c.exitCode == 0) return;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(r.err.starts_with("camctl")) << r.err;
}

TEST(Camctl, HelpListsCommandsAndRawAccessExamples) {
    ProcessResult r = test::RunCamctl({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* text : {"identify", "read-text", "dump", "terminal", "--simulate", "--pace",
                             "write 0x01001010 5000", "Exit status", "4 a file"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// Fault caught: the commands listed in the order their files' static objects happened to start,
// which a change of link or build order reshuffled.
TEST(Camctl, HelpListsTheCommandsInNameOrder) {
    const std::vector<std::string> lines = Lines(test::RunCamctl({"--help"}).out);
    auto line = std::find(lines.begin(), lines.end(), "Commands:");
    ASSERT_NE(line, lines.end());
    std::vector<std::string> names;
    for (++line; line != lines.end() && line->starts_with("  "); ++line)
        names.push_back(line->substr(2, line->find(' ', 2) - 2));
    EXPECT_GT(names.size(), 20u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << testing::PrintToString(names);
}

// Each option is one word or an option and its argument joined by one blank, and its help starts
// in one column; a help of two lines goes on in that column. The help reads as a table, and the
// man page made from it lists every option with its text.
TEST(Camctl, HelpOptionsLineUpInOneColumn) {
    const std::vector<std::string> lines = Lines(test::RunCamctl({"--help"}).out);
    auto line =
        std::find(lines.begin(), lines.end(), "Connection options (default: --com 1 at 9600):");
    ASSERT_NE(line, lines.end());
    size_t column = 0;
    int options = 0;
    for (++line; line != lines.end() && !line->empty(); ++line) {
        const size_t gap = line->find("  ", 2);
        if (line->rfind("  --", 0) == 0) {
            ASSERT_NE(gap, std::string::npos) << *line;
            const size_t start = line->find_first_not_of(' ', gap);
            if (column == 0) column = start;
            EXPECT_EQ(start, column) << *line;
            ++options;
        } else {
            EXPECT_EQ(line->find_first_not_of(' '), column) << "continued help: " << *line;
        }
    }
    EXPECT_EQ(options, 15);  // with --json, --trace, --via-window and --version
}

TEST(Camctl, DumpPrintsTheSettingFileLinesOfTheFamily) {
    const std::pair<const char*, size_t> families[] = {
        {"mono8k", 42}, {"color8k", 51}, {"mono16k", 44}};
    for (const auto& [family, count] : families) {
        ProcessResult r = test::RunCamctl({"--simulate", family, "--baud", "460800", "dump"});
        EXPECT_EQ(r.exitCode, 0) << family;
        std::vector<std::string> lines = Lines(r.out);
        ASSERT_EQ(lines.size(), count) << family;
        EXPECT_EQ(lines[0], "0x01302040=1");
        EXPECT_EQ(lines[3], "0x01303040=8192");
    }
}

// The texts of the terminal's log lines, without their time stamps.
std::vector<std::string> LogTexts(const std::string& out) {
    std::vector<std::string> texts;
    for (const auto& l : Lines(out)) {
        EXPECT_GE(l.size(), 11u) << l;
        if (l.size() < 11) continue;
        EXPECT_EQ(l.substr(2, 1) + l.substr(5, 1) + l.substr(9, 2), "::  ") << l;
        texts.push_back(l.substr(11));
    }
    return texts;
}

// Each line goes out once the one before has its prompt; blank lines are no requests and are not
// sent. Fault caught: every line sent at once, the answers read afterwards.
TEST(Camctl, TerminalSendsEachLineAfterThePromptOfTheOneBefore) {
    ProcessResult r = test::RunCamctl({"--simulate", "mono8k", "terminal"}, {},
                                      "wr 0x01001010 7777\n\n \t\nrd 0x01001010\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> expect = {"Tx: wr 0x01001010 7777", "Rx: 0x01001010=7777", "Rx: OK>",
                                       "Tx: rd 0x01001010",      "Rx: 0x01001010=7777", "Rx: OK>"};
    EXPECT_EQ(LogTexts(r.out), expect);
}

struct TerminalCase {
    const char* name;
    std::vector<std::string> faults;  // camsim's
    std::string input;
    int exitCode;
    std::vector<std::string> log;  // the texts of the log lines on stdout
    std::vector<std::string> err;  // stderr's lines after "camctl terminal: "; PORT the port
};

void PrintTo(const TerminalCase& c, std::ostream* os) {
    *os << c.name;
}

class CamctlTerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(CamctlTerminal, WaitsForEachPromptAndSaysWhichRequestGotNone) {
    const TerminalCase& c = GetParam();
    test::CamctlSim camera(test::CamsimProgram{c.faults});
    ASSERT_TRUE(camera.Ready());
    ProcessResult r = test::RunCamctl(camera.WithConnection({"terminal"}), {}, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(LogTexts(r.out), c.log);
    std::vector<std::string> err;
    for (std::string line : c.err) {
        if (const size_t at = line.find("PORT"); at != std::string::npos)
            line.replace(at, 4, camera.port());
        err.push_back("camctl terminal: " + line);
    }
    EXPECT_EQ(Lines(r.err), err);
}

const std::string kRead = "rd 0x01001010";
const std::string kNoAnswer = "no answer from the camera on PORT to \"rd 0x01001010\"";

INSTANTIATE_TEST_SUITE_P(
    Faults, CamctlTerminal,
    testing::Values(
        // Fault caught: listening stops half a second after the input ends.
        TerminalCase{"LateAnswerAfterTheInputEnded",
                     {"late=1:1500"},
                     kRead + "\n",
                     0,
                     {"Tx: " + kRead, "Rx: 0x01001010=4000", "Rx: OK>"},
                     {}},
        // The next line waits out the time-out of the unanswered one, then goes out.
        TerminalCase{"DroppedRequest",
                     {"drop=1"},
                     kRead + "\n" + kRead + "\n",
                     1,
                     {"Tx: " + kRead, "Tx: " + kRead, "Rx: 0x01001010=4000", "Rx: OK>"},
                     {kNoAnswer}},
        TerminalCase{
            "AnswerWithoutPrompt",
            {"bad-prompt"},
            kRead + "\n",
            1,
            {"Tx: " + kRead, "Rx: 0x01001010=4000", "Rx: OK?"},
            {"the camera on PORT sent no prompt \"OK>\" after its answer to \"" + kRead + "\""}},
        // Two requests in a row without an answer: the camera is gone, the rest is not sent.
        TerminalCase{"SilentCamera",
                     {"silent"},
                     kRead + "\n" + kRead + "\n" + kRead + "\n",
                     1,
                     {"Tx: " + kRead, "Tx: " + kRead},
                     {kNoAnswer, kNoAnswer,
                      "the camera on PORT stopped answering; the rest of the input was not sent"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camctl, SilentCameraExitsOneAfterTheTimeout) {
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    close(slave);
    ProcessResult r = test::RunCamctl({"--port", name, "read", "0x01001010"});
    close(master);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("camctl read: no answer from the camera on ") + name +
                         " to \"rd 0x01001010\"\n");
}

struct BadReplyCase {
    const char* value;
    std::vector<std::string> command;
    const char* what;  // what the command was doing, "" for nothing
    const char* request;
};

class CamctlBadReply : public ::testing::TestWithParam<BadReplyCase> {};

// A reply whose value is no number is a failed read: camctl says so in one line that quotes the
// reply, prints nothing and exits 1.
TEST_P(CamctlBadReply, FailsWithOneLineQuotingTheReply) {
    const BadReplyCase& c = GetParam();
    test::ScriptedCamera camera(test::AnswerEvery(c.value));
    ASSERT_FALSE(camera.port().empty());
    std::vector<std::string> args = {"--port", camera.port()};
    args.insert(args.end(), c.command.begin(), c.command.end());
    ProcessResult r = test::RunCamctl(args);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "camctl " + c.command[0] + ": " + c.what + "bad reply from the camera on " +
                         camera.port() + " to \"" + c.request + "\": \"" +
                         std::string(c.request).substr(3) + "=" + c.value + "\"\n");
}

INSTANTIATE_TEST_SUITE_P(
    Values, CamctlBadReply,
    ::testing::Values(
        BadReplyCase{"&H1F", {"read", "0x01001010"}, "", "rd 0x01001010"},
        BadReplyCase{"12abc", {"read", "0x01001010"}, "", "rd 0x01001010"},
        BadReplyCase{
            "sixteen", {"get", "Exposure Time"}, "identifying the camera: ", "rd 0x00000044"},
        BadReplyCase{"&H41", {"read-text", "3"}, "text of command 3: ", "rd 0x00000044"},
        BadReplyCase{"x", {"identify"}, "", "rd 0x00000044"},
        BadReplyCase{"1.5", {"user-id"}, "reading the user ID: ", "rd 0x00000184"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A camera that answers with an escape sequence reaches no terminal with it: camctl's output, its
// --verbose log, its failure line and its trace write the control characters out.
struct ControlEscapeCase {
    const char* name;
    std::vector<std::string> command;
    std::string input;
    const char* where;  // "out", "err" or "trace"
    std::string shown;  // the text found there
};

class CamctlWritesOutControls : public testing::TestWithParam<ControlEscapeCase> {};

TEST_P(CamctlWritesOutControls, NoControlCharacterOfTheCameraReachesTheUser) {
    const ControlEscapeCase& c = GetParam();
    test::ScriptedCamera camera(
        test::AnswerEvery("\x1b]0;owned\x07\x9b"
                          "2J"));
    ASSERT_FALSE(camera.port().empty());
    test::TempFolder folder;
    const std::string trace = folder / "trace.txt";
    std::vector<std::string> args = {"--port", camera.port(), "--trace", trace};
    args.insert(args.end(), c.command.begin(), c.command.end());
    const ProcessResult r = test::RunCamctl(args, {}, c.input);
    const std::string traced = test::ReadBytes(trace);
    const std::string& found = std::string(c.where) == "out"   ? r.out
                               : std::string(c.where) == "err" ? r.err
                                                               : traced;
    EXPECT_NE(found.find(c.shown), std::string::npos) << found;
    // Everything printed here is plain ASCII once the camera's controls are written out.
    for (const std::string* text : {&r.out, &r.err, &traced})
        for (char byte : *text)
            ASSERT_TRUE((byte >= 0x20 && byte < 0x7F) || byte == '\n' || byte == '\r')
                << int(static_cast<unsigned char>(byte)) << " in " << *text;
}

const std::string kShownReply = "0x01001010=\\x1b]0;owned\\x07\\x9b2J";

INSTANTIATE_TEST_SUITE_P(
    Sinks, CamctlWritesOutControls,
    testing::Values(
        ControlEscapeCase{
            "TerminalLog", {"terminal"}, "rd 0x01001010\n", "out", "Rx: " + kShownReply},
        ControlEscapeCase{
            "VerboseLog", {"--verbose", "read", "0x01001010"}, "", "err", "Rx: " + kShownReply},
        ControlEscapeCase{"FailureLine",
                          {"read", "0x01001010"},
                          "",
                          "err",
                          "to \"rd 0x01001010\": \"" + kShownReply + "\"\n"},
        ControlEscapeCase{
            "Trace", {"read", "0x01001010"}, "", "trace", " ms " + kShownReply + "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camctl, VerboseLogsTheExchangeOnStderr) {
    ProcessResult r = test::RunCamctl({"--simulate", "mono8k", "--verbose", "read", "0x44"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("Tx: rd 0x00000044"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Rx: OK>"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace cam
