// The simulated camera on a pseudo-terminal, seen from the slave side as the tool sees it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "sim/SimFaults.h"
#include "sim/SimServer.h"

namespace cam::sim {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The tests compare replies byte for byte. A good reply is a value line and then a prompt line,
// both ended by CR LF, so this request of 15 bytes brings back the 22 bytes below.
const std::string kExposureRequest = "rd 0x01001010\r\n";
const std::string kExposureReply = "0x01001010=4000\r\nOK>\r\n";

int OpenSlave(const std::string& path) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal,
    // where a hang-up could signal the whole process.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    termios tio{};
    tcgetattr(fd, &tio);
    // Raw mode is needed for exact comparisons: a terminal's usual settings echo input back to the
    // sender, turn CR into LF and hold bytes until a line is complete.
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// What one read() returned; the pieces show how the bytes were split.
struct Received {
    std::vector<std::string> chunks;
    std::string all;
    // Set as soon as poll reports POLLHUP, even if the same round still reads bytes.
    bool hangUp = false;
    // The errno of a failed read; it stays 0 after an end of file or when the wait simply ended.
    int readErrno = 0;
};

// Reads until `done` holds for the bytes so far, a hang-up, or `limit` passes.
template <typename Done>
Received ReadUntil(int fd, Done done, milliseconds limit) {
    Received got;
    Clock::time_point deadline = Clock::now() + limit;
    // The condition is tried before the first read and after each one, always on all bytes so far.
    // Bytes that arrive in the same read as the awaited ones are therefore returned too.
    while (!done(got.all)) {
        auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, so the total wait
        // stays bounded by the limit however often poll returns early.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        // Noted before the read, because on a hung-up line that read gives end of file or an error
        // and leaves the loop.
        if (p.revents & POLLHUP) got.hangUp = true;
        char buffer[2048];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            got.readErrno = n < 0 ? errno : 0;
            break;
        }
        got.chunks.emplace_back(buffer, static_cast<size_t>(n));
        got.all += got.chunks.back();
    }
    return got;
}

// Holds only when the prompt is the very end of the bytes. A caller that expects two replies needs
// its own condition, since the first prompt may already satisfy this one.
bool EndsWithPrompt(const std::string& bytes) {
    return bytes.size() >= 5 && bytes.compare(bytes.size() - 5, 5, "OK>\r\n") == 0;
}

// On a timeout the bytes received so far are returned, so a missing prompt shows up as a failed
// comparison in the caller and not as a hang.
Received ReadReply(int fd, milliseconds limit = milliseconds(2000)) {
    return ReadUntil(fd, EndsWithPrompt, limit);
}

// Everything that arrives within `limit`.
Received ReadFor(int fd, milliseconds limit) {
    // The condition never holds, so this takes the full limit unless the line hangs up or a read
    // fails. That makes it the way to check that nothing arrives.
    return ReadUntil(
        fd, [](const std::string&) { return false; }, limit);
}

// Each test gets its own server and terminal, so register writes, faults and counters do not carry
// over. The server must be started before its slave path is opened.
class SimServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start());
        fd_ = OpenSlave(server_.SlavePath());
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override {
        // TearDown also runs when SetUp failed, and then the descriptor may still be -1.
        if (fd_ >= 0) close(fd_);
        server_.Stop();
    }
    void Send(const std::string& bytes) {
        // A fatal assertion here leaves only Send, not the calling test; a short write counts as a
        // failure.
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    SimServer server_{SimConfig{CameraFamily::Color8K, {}, {}}};
    int fd_ = -1;
};

TEST_F(SimServerTest, AnswersARequest) {
    EXPECT_EQ(server_.SlavePath().rfind("/dev/pts/", 0), 0u);
    Send(kExposureRequest);
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply);
}

TEST_F(SimServerTest, AcceptsLfAloneAndIgnoresEmptyLines) {
    // The first two lines are empty, one ended by CR LF and one by LF. An answer to either would
    // put extra bytes before the expected reply or in place of it.
    Send("\r\n\nrd 0x01001010\n");
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply);
}

TEST_F(SimServerTest, AnswersRequestsInOrder) {
    Send("wr 0x01001010 5000\r\nrd 0x01001010\r\n");
    // The first and the last prompt differ only once two have arrived: with none both searches
    // give npos, and with one both give the same position.
    Received got = ReadUntil(
        fd_, [](const std::string& s) { return s.find("OK>\r\n") != s.rfind("OK>\r\n"); },
        milliseconds(2000));
    EXPECT_EQ(got.all, "0x01001010=5000\r\nOK>\r\n0x01001010=5000\r\nOK>\r\n");
    EXPECT_EQ(server_.camera().WriteCount(), 1);
}

TEST_F(SimServerTest, RequestSplitAcrossWritesIsOneLine) {
    // This piece has no line end, so the server has to keep it and join it to the next one before
    // it can answer.
    Send("rd 0x0100");
    Send("1010\r\n");
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply);
}

TEST_F(SimServerTest, SlaveCanBeClosedAndReopened) {
    close(fd_);
    // Opening the same path again works only if the server kept its terminal after this handle was
    // closed. TearDown closes the new descriptor.
    fd_ = OpenSlave(server_.SlavePath());
    ASSERT_GE(fd_, 0);
    Send(kExposureRequest);
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply);
}

TEST_F(SimServerTest, PacedReplyTakesAtLeastTheWireTime) {
    const int baud = 9600;
    server_.SetBaud(baud);
    // Ten bits go over the wire for each byte, and request and reply both count: (15 + 22) * 10 *
    // 1000000 / 9600 = 38541 microseconds.
    auto wire = std::chrono::microseconds((kExposureRequest.size() + kExposureReply.size()) * 10 *
                                          1000000 / baud);  // ~39.6 ms
    Clock::time_point start = Clock::now();
    Send(kExposureRequest);
    Received got = ReadReply(fd_);
    auto elapsed = Clock::now() - start;
    EXPECT_EQ(got.all, kExposureReply);
    // Only a lower bound is checked, so a slow or busy machine cannot fail the test.
    EXPECT_GE(elapsed, wire);
    EXPECT_EQ(got.chunks.size(), 1u);  // the reply leaves in one piece
}

TEST_F(SimServerTest, ResetSilencesTheCameraForASecond) {
    Send("wr 0x01000040 1\r\n");
    Received reset = ReadReply(fd_);
    // Taken after the reply was read, so a full second counted from here ends no earlier than one
    // counted from the reply. If 310 ms have gone by the time of the second wait, it lasts the
    // other 690 ms.
    Clock::time_point replied = Clock::now();
    EXPECT_EQ(reset.all, "0x01000040=1\r\nOK>\r\n");
    Send(kExposureRequest);
    EXPECT_EQ(ReadFor(fd_, milliseconds(300)).all, "");
    // Once the silence is over the camera answers again; the request sent meanwhile is lost.
    ReadFor(fd_,
            milliseconds(1000) - std::chrono::duration_cast<milliseconds>(Clock::now() - replied));
    Send(kExposureRequest);
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply);
}

TEST_F(SimServerTest, StopEndsServingAndHangsUp) {
    // TearDown calls Stop again, so Stop has to accept a server that is already stopped.
    server_.Stop();
    // POLLHUP need not be asked for: poll reports it whatever events are requested.
    pollfd p{fd_, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 1000), 1);
    EXPECT_NE(p.revents & POLLHUP, 0);
}

// ---- Faults ----

TEST_F(SimServerTest, SilentAnswersNothingAndRecoversWhenCleared) {
    server_.SetFault(Fault::Silent);
    Send(kExposureRequest);
    EXPECT_EQ(ReadFor(fd_, milliseconds(200)).all, "");
    // The fault is changed while the server runs. The request sent during the silence must stay
    // unanswered, or its reply would come in addition to the one expected here.
    server_.SetFault(Fault::None);
    Send(kExposureRequest);
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply);
}

TEST_F(SimServerTest, NoEqualsSendsALineWithoutEqualsThenThePrompt) {
    server_.SetFault(Fault::NoEquals);
    Send(kExposureRequest);
    std::string all = ReadReply(fd_).all;
    size_t lineEnd = all.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(all.substr(0, lineEnd).find('='), std::string::npos);
    // The rest must be the prompt alone, which proves that exactly one line came before it.
    EXPECT_EQ(all.substr(lineEnd + 2), "OK>\r\n");
}

TEST_F(SimServerTest, BadPromptSendsTheValueThenAnotherPrompt) {
    server_.SetFault(Fault::BadPrompt);
    Send(kExposureRequest);
    // ReadReply waits for "OK>" and would use up its whole limit here.
    Received got = ReadUntil(
        fd_, [](const std::string& s) { return s.find("OK?\r\n") != std::string::npos; },
        milliseconds(2000));
    EXPECT_EQ(got.all, "0x01001010=4000\r\nOK?\r\n");
}

TEST_F(SimServerTest, SplitLinesDeliversTheReplyInPieces) {
    server_.SetFault(Fault::SplitLines);
    Send(kExposureRequest);
    Received got = ReadReply(fd_);
    EXPECT_EQ(got.all, kExposureReply);
    ASSERT_GE(got.chunks.size(), 2u);
    bool lineSplit = false;  // some read ended inside a line
    // The last piece is left out because it ends where the reply ends. A piece such as "0x0100"
    // ends in '0' and so inside a line, while one that ends in LF splits the reply only between
    // lines.
    for (size_t i = 0; i + 1 < got.chunks.size(); ++i) lineSplit |= got.chunks[i].back() != '\n';
    EXPECT_TRUE(lineSplit);
}

TEST_F(SimServerTest, LongLineSends1024BytesWithoutLf) {
    server_.SetFault(Fault::LongLine);
    Send(kExposureRequest);
    Received got = ReadUntil(
        fd_, [](const std::string& s) { return s.size() >= 1024; }, milliseconds(2000));
    EXPECT_EQ(got.all.size(), 1024u);
    EXPECT_EQ(got.all.find('\n'), std::string::npos);
}

TEST_F(SimServerTest, GarbageFormsNoReplyLine) {
    server_.SetFault(Fault::Garbage);
    Send(kExposureRequest);
    // Garbage has no end to wait for, so the test collects for a fixed time.
    std::string all = ReadFor(fd_, milliseconds(200)).all;
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(all.find('\n'), std::string::npos);
    EXPECT_EQ(all.find('='), std::string::npos);
}

// A hung-up terminal: poll reports POLLHUP, read gives end of file, write fails with EIO.
TEST_F(SimServerTest, HangUpGivesPollHupAndEio) {
    server_.SetFault(Fault::HangUp);
    Send(kExposureRequest);
    pollfd p{fd_, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    EXPECT_NE(p.revents & POLLHUP, 0);
    char byte = 0;
    // A hung-up line may give end of file (0) or an error (-1); both are accepted.
    EXPECT_LE(read(fd_, &byte, 1), 0);
    EXPECT_EQ(write(fd_, &byte, 1), -1);
    EXPECT_EQ(errno, EIO);
}

// Blank lines are no requests; the line drops at the request after the N answered ones.
TEST_F(SimServerTest, HangUpAfterNAnswersNThenHangsUp) {
    server_.SetHangUpAfter(2);
    // Four lines but two requests. If blank lines counted, the limit of 2 would be used up after a
    // single answer.
    Send("\r\n" + kExposureRequest + "\r\n" + kExposureRequest);
    Received two = ReadUntil(
        fd_, [](const std::string& s) { return s.size() >= 2 * kExposureReply.size(); },
        milliseconds(2000));
    EXPECT_EQ(two.all, kExposureReply + kExposureReply);
    EXPECT_FALSE(two.hangUp);
    Send(kExposureRequest);
    // Returns as soon as the hang-up ends the reading, so the two seconds are only an upper limit.
    Received third = ReadFor(fd_, milliseconds(2000));
    EXPECT_TRUE(third.hangUp);
    EXPECT_EQ(third.all, "");
}

// The camera that stopped: the requests after the N answered ones get nothing, and the line stays
// up (no hang-up), as a camera that lost power behind a powered adapter.
TEST_F(SimServerTest, SilentAfterNAnswersKeepsTheLineButAnswersNothing) {
    server_.SetSilentAfter(1);
    Send(kExposureRequest);
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply);
    Send(kExposureRequest);
    Received second = ReadFor(fd_, milliseconds(300));
    EXPECT_EQ(second.all, "");
    EXPECT_FALSE(second.hangUp);
}

// The second request (blank lines do not count) is not heard, the third answered late: its
// answer and the ones after it come in order, only after the delay.
TEST_F(SimServerTest, DropsAndDelaysTheRequestsItIsTold) {
    server_.AddLateAnswer({2, LateAnswer::kNever});
    server_.AddLateAnswer({3, 300});
    // The blank line is not counted. Request 1 is answered at once, 2 (the write of 7) is dropped,
    // 3 waits 300 ms, and 4 has no delay of its own but must not overtake 3.
    Send("\r\nrd 0x01001010\r\nwr 0x01001010 7\r\nrd 0x01001010\r\nrd 0x01001080\r\n");
    EXPECT_EQ(ReadReply(fd_).all, kExposureReply) << "the first request is answered at once";
    EXPECT_EQ(ReadFor(fd_, milliseconds(150)).all, "") << "answered before its delay";
    // The value 4000, not 7, shows that the dropped write never changed the register.
    const std::string late = "0x01001010=4000\r\nOK>\r\n0x01001080=0\r\nOK>\r\n";
    Received rest = ReadUntil(
        fd_, [&late](const std::string& s) { return s.size() >= late.size(); }, milliseconds(2000));
    EXPECT_EQ(rest.all, late) << "the dropped write reached the camera, or the order changed";
    EXPECT_EQ(server_.camera().WriteCount(), 0);
}

struct FaultModeCase {
    const char* mode;
    bool valid;
    // Compared only for valid modes. The cases fill it by position, so a member inserted into
    // FaultOptions shifts the values after it.
    FaultOptions expected;
};

class SimFaultModes : public ::testing::TestWithParam<FaultModeCase> {};

TEST_P(SimFaultModes, ParsesTheCommandLineModes) {
    const FaultModeCase& c = GetParam();
    FaultOptions options;
    const std::string error = ParseFaultMode(c.mode, options);
    EXPECT_EQ(error.empty(), c.valid) << c.mode << ": " << error;
    if (!c.valid) return;
    // All the listed fields are compared for each mode, so one that also changes a field not its
    // own fails.
    EXPECT_EQ(options.fault, c.expected.fault) << c.mode;
    EXPECT_EQ(options.hangUpAfter, c.expected.hangUpAfter) << c.mode;
    EXPECT_EQ(options.refuseWrites, c.expected.refuseWrites) << c.mode;
    EXPECT_EQ(options.lateAnswers, c.expected.lateAnswers) << c.mode;
    EXPECT_EQ(options.silentAfter, c.expected.silentAfter) << c.mode;
    EXPECT_EQ(options.clampWrites, c.expected.clampWrites) << c.mode;
    EXPECT_EQ(options.clampCeiling, c.expected.clampCeiling) << c.mode;
    EXPECT_EQ(options.refuseReads, c.expected.refuseReads) << c.mode;
    EXPECT_EQ(options.lutEntry, c.expected.lutEntry) << c.mode;
    EXPECT_EQ(options.lutValue, c.expected.lutValue) << c.mode;
    // The mode's name, with its "=" when it takes a value.
    const std::string mode = c.mode;
    const size_t equals = mode.find('=');
    // "late=3:6000" gives "late=", and "silent", without an equals sign, is kept whole.
    const std::string name = mode.substr(0, equals == std::string::npos ? equals : equals + 1);
    EXPECT_NE(std::string(kFaultModes).find(name), std::string::npos)
        << c.mode << " is missing from the help";
}

// Counts use -1 for "not set", because 0 is a real value: hang up at the first request. Addresses
// must be written in hex, so 16781328 is refused although it equals 0x01001010. A table value may
// use all 32 bits: 4294967293 is 2^32 - 3 and is held as -3, while 4294967296 no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Modes, SimFaultModes,
    ::testing::Values(
        FaultModeCase{"silent", true, {Fault::Silent}},
        FaultModeCase{"no-equals", true, {Fault::NoEquals}},
        FaultModeCase{"bad-prompt", true, {Fault::BadPrompt}},
        FaultModeCase{"split-lines", true, {Fault::SplitLines}},
        FaultModeCase{"long-line", true, {Fault::LongLine}},
        FaultModeCase{"garbage", true, {Fault::Garbage}},
        FaultModeCase{"hang-up", true, {Fault::HangUp}},
        FaultModeCase{"hang-up-after=0", true, {Fault::None, 0}},
        FaultModeCase{"hang-up-after=25", true, {Fault::None, 25}},
        FaultModeCase{"refuse-writes=0x01001010", true, {Fault::None, -1, 0x01001010}},
        FaultModeCase{"late=3:6000", true, {Fault::None, -1, 0, {{3, 6000}}}},
        FaultModeCase{"late=1:0", true, {Fault::None, -1, 0, {{1, 0}}}},
        FaultModeCase{"drop=7", true, {Fault::None, -1, 0, {{7, LateAnswer::kNever}}}},
        FaultModeCase{"silent-after=4", true, {Fault::None, -1, 0, {}, 4}},
        FaultModeCase{
            "clamp-writes=0x01001010:4095", true, {Fault::None, -1, 0, {}, -1, 0x01001010, 4095}},
        FaultModeCase{"clamp-writes=0x01001010", false, {}},
        FaultModeCase{"clamp-writes=16781328:5", false, {}},
        FaultModeCase{"clamp-writes=0x01001010:-1", false, {}},
        FaultModeCase{"refuse-reads=0x00000144", true, {Fault::None, -1, 0, {}, -1, 0, 0, 0x144}},
        FaultModeCase{"lut-entry=100:5000", true, {Fault::None, -1, 0, {}, -1, 0, 0, 0, 100, 5000}},
        // all 32 bits, as the unsigned register holds them
        FaultModeCase{
            "lut-entry=4095:4294967293", true, {Fault::None, -1, 0, {}, -1, 0, 0, 0, 4095, -3}},
        FaultModeCase{"refuse-reads=0x0", false, {}}, FaultModeCase{"refuse-reads=324", false, {}},
        FaultModeCase{"lut-entry=4096:1", false, {}}, FaultModeCase{"lut-entry=1", false, {}},
        FaultModeCase{"lut-entry=1:-1", false, {}},
        FaultModeCase{"lut-entry=1:4294967296", false, {}},
        FaultModeCase{"silent-after=", false, {}}, FaultModeCase{"silent-after=-2", false, {}},
        FaultModeCase{"late=0:100", false, {}}, FaultModeCase{"late=3", false, {}},
        FaultModeCase{"late=3:", false, {}}, FaultModeCase{"late=3:-5", false, {}},
        FaultModeCase{"drop=0", false, {}}, FaultModeCase{"drop=", false, {}},
        FaultModeCase{"hang-up-after=", false, {}}, FaultModeCase{"hang-up-after=-1", false, {}},
        FaultModeCase{"hang-up-after=5x", false, {}},
        FaultModeCase{"refuse-writes=16781328", false, {}},
        FaultModeCase{"refuse-writes=0x0x10", false, {}},
        FaultModeCase{"refuse-writes=0x100000000", false, {}}, FaultModeCase{"Silent", false, {}},
        FaultModeCase{"", false, {}}));

TEST(SimFaultModes, OneAnsweringFaultWithAHangUpAndRefusedWrites) {
    // One options object collects several modes. A second answering fault is refused and leaves
    // the first in place, while the hang-up count and the refused address combine with it.
    FaultOptions options;
    EXPECT_EQ(ParseFaultMode("split-lines", options), "");
    EXPECT_EQ(ParseFaultMode("hang-up-after=3", options), "");
    EXPECT_EQ(ParseFaultMode("refuse-writes=0x01001010", options), "");
    EXPECT_NE(ParseFaultMode("silent", options), "");
    EXPECT_EQ(options.fault, Fault::SplitLines);
    EXPECT_EQ(options.hangUpAfter, 3);
    EXPECT_EQ(options.refuseWrites, 0x01001010u);
}

TEST(SimServerRestart, StartsAgainOnANewTerminalAfterHangUp) {
    SimServer server(SimConfig{});
    ASSERT_TRUE(server.Start());
    int fd = OpenSlave(server.SlavePath());
    ASSERT_GE(fd, 0);
    server.SetFault(Fault::HangUp);
    ASSERT_EQ(write(fd, kExposureRequest.data(), kExposureRequest.size()),
              static_cast<ssize_t>(kExposureRequest.size()));
    EXPECT_TRUE(ReadFor(fd, milliseconds(2000)).hangUp);
    close(fd);
    // Stop is called although the line has already dropped, and the fault is cleared before the
    // new start; otherwise the next request would hang up again.
    server.Stop();
    server.SetFault(Fault::None);
    ASSERT_TRUE(server.Start());
    // The path is asked for again because the new start brings a new terminal.
    fd = OpenSlave(server.SlavePath());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, kExposureRequest.data(), kExposureRequest.size()),
              static_cast<ssize_t>(kExposureRequest.size()));
    EXPECT_EQ(ReadReply(fd).all, "0x01001010=4000\r\nOK>\r\n");
    close(fd);
}

}  // namespace
}  // namespace cam::sim
