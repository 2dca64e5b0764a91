/*
 * Drives the camera command layer over a scripted line, with no device attached. A test scripts a
 * reply, calls a read, write or line-receiving method, then compares the bytes sent, the value or
 * fault returned, the log lines and the online reports. Requests go through the channel into the
 * scripted transport, and the reply comes back through the same channel to be split into lines and
 * matched to the register asked for. The fixture's fake host, line, channel and status registry
 * are shared by these steps, and a script stays in force until the test sets another.
 */
#include <gtest/gtest.h>

#include "comm/CommChannel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"

namespace cam {
namespace {

// Keeps the two callbacks in separate lists because they fire at different times: registering
// calls SetStripOnline at once with the current state, while OnStatusChanged comes with a later
// report.
struct Listener : OnlineStatusListener {
    std::vector<bool> changes;
    std::vector<bool> strips;
    void SetStripOnline(bool online) override { strips.push_back(online); }
    void OnStatusChanged(bool online) override { changes.push_back(online); }
};

// Starts each test with the COM port open on the scripted line and one listener registered, so
// listener.strips already holds one entry, false, before the test body runs.
class Protocol : public ::testing::Test {
  protected:
    Protocol() {
        channel.Open(Transport::ComPort, 9600, 0);
        status.Register(&listener);
    }

    // Every request is answered with `reply`.
    void Reply(const std::string& reply) {
        // The lambda holds its own copy of the reply, since it runs later, when a request is
        // written, and the caller's string may be gone by then.
        line.SetScript([reply](const std::string&) { return reply; });
    }
    // Every request is answered with its own register's name and `value`.
    void Answer(const std::string& value) {
        line.SetScript([value](const std::string& request) { return Named(request, value); });
    }
    // Every request is answered as a camera that takes every value: a read with `value`, a
    // write with the value written.
    void Echo(const std::string& value) {
        // The request is cut at its CR before parsing, because the text sent carries a line end. A
        // write of 5000 is answered with 5000 and so passes the check of the echoed value; a read,
        // or text that does not parse, gets the fixed value.
        line.SetScript([value](const std::string& request) {
            const std::optional<WireRequest> r =
                ParseRequest(request.substr(0, request.find('\r')));
            return Named(request,
                         r && r->kind == RequestKind::Write ? std::to_string(r->value) : value);
        });
    }
    // "0xADDRESS=value" and the prompt, the address taken from `request`.
    static std::string Named(const std::string& request, const std::string& value) {
        // Both "rd " and "wr " are three characters long, so the address starts at index 3 and
        // takes 10 characters: "rd 0x01001010" with the value 5 gives "0x01001010=5" and then the
        // prompt line.
        return request.substr(3, 10) + "=" + value + "\r\nOK>\r\n";
    }

    // The order of these members matters: they are constructed from top to bottom, the channel
    // from fake and line, the command from the channel, table, status and fake. Moving either one
    // up would hand it objects that are not yet constructed.
    test::FakeHost fake;
    test::ScriptedTransport line;
    // Only the COM port slot has a transport, so a test must not switch this channel to another
    // mode.
    CommChannel channel{fake.host(), {&line, nullptr, nullptr, nullptr}};
    CommandTable table;
    OnlineStatusRegistry status;
    Listener listener;
    Command command{channel, table, status, fake.host()};
};

// Whole replies through the channel, line ends and prompts included; the values themselves are
// the codec's table (test_protocol_wire.cpp).
struct ReadCase {
    const char* reply;
    // Empty where the read must fail; the fault then says which check stopped it.
    std::optional<uint32_t> value;
    ExchangeFault fault;
    const char* what;
};

class ReadReply : public Protocol, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadReply, TakesTheAnswerAndChecksThePrompt) {
    Reply(GetParam().reply);
    const ExchangeResult result = command.Read(0x01001010, 100);
    // Stops the case on a mismatch, because the expected value below may be dereferenced only when
    // the case has one.
    ASSERT_EQ(result.has_value(), GetParam().value.has_value()) << GetParam().what;
    if (result) {
        EXPECT_EQ(*result, *GetParam().value) << GetParam().what;
    }
    EXPECT_EQ(command.LastFault(), GetParam().fault) << GetParam().what;
}

constexpr auto kOk = ExchangeFault::None;
constexpr auto kBadReply = ExchangeFault::BadReply;

// The generator names the cases Case0, Case1 and so on, since the reply texts hold characters that
// googletest does not allow in a test name. A row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadReply,
    ::testing::Values(
        ReadCase{"0x01001010=4000\r\nOK>\r\n", 4000u, kOk, "plain reply"},
        ReadCase{"0x01001010 = 12 \r\nOK>\r\n", 12u, kOk, "blanks around = and the value"},
        ReadCase{"0X01001010=7\r\nOK>\r\n", 7u, kOk, "the name's case does not matter"},
        ReadCase{"0x1001010=7\r\nOK>\r\n", 7u, kOk, "the name need not have eight digits"},
        ReadCase{"0x01001010=5\nOK>\n", 5u, kOk, "LF alone ends a line"},
        ReadCase{"0x01001010=5\rOK>\r", 5u, kOk, "CR alone ends a line"},
        ReadCase{"0x01001010=5\n\rOK>\n\r", 5u, kOk, "LF CR ends a line"},
        ReadCase{"0x01001010=4294967295\r\nOK>\r\n", 4294967295u, kOk, "all bits set"},
        ReadCase{"0x01001010=-1\r\nOK>\r\n", 4294967295u, kOk, "-1 is the same bits"},
        ReadCase{"0x0100101c=7\r\nOK>\r\n", std::nullopt, ExchangeFault::WrongRegister,
                 "an answer naming another register is discarded, and said to be so"},
        ReadCase{"OK>\r\n", std::nullopt, ExchangeFault::WrongRegister,
                 "a prompt alone answers nothing"},
        ReadCase{"0x01001010=5\r\nOK> \r\n", std::nullopt, ExchangeFault::BadPrompt,
                 "prompt with a blank fails"},
        ReadCase{"0x01001010=5\r\n", std::nullopt, ExchangeFault::NoAnswer,
                 "no prompt after the answer"},
        ReadCase{"Error: bad\r\nOK>\r\n", std::nullopt, ExchangeFault::Refused,
                 "first line without = fails at once"},
        ReadCase{"0x01001010=&H1F\r\nOK>\r\n", std::nullopt, kBadReply, "&H is no number"},
        ReadCase{"0x01001010=17,3\r\nOK>\r\n", std::nullopt, kBadReply,
                 "a second value is no number"},
        ReadCase{"0x01001010=12 34\r\nOK>\r\n", std::nullopt, kBadReply, "blanks inside"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A failure carries what crossed the wire for it, so a front end can say what the camera did.
TEST_F(Protocol, FailureCarriesTheRequestAndTheReply) {
    // This reply names the right register and has its equals sign, so it fails only as a number.
    // The prompt after it is still read, which is why the error holds two lines while the
    // description quotes just the first.
    Reply("0x01001010=&H1F\r\nOK>\r\n");
    const ExchangeResult bad = command.Read(0x01001010, 100);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().request, "rd 0x01001010");
    EXPECT_EQ(bad.error().reply, (std::vector<std::string>{"0x01001010=&H1F", "OK>"}));
    EXPECT_EQ(DescribeExchangeError(bad.error(), "/dev/ttyUSB0"),
              "bad reply from the camera on /dev/ttyUSB0 to \"rd 0x01001010\": "
              "\"0x01001010=&H1F\"");
    EXPECT_EQ(listener.strips.back(), true) << "the camera answered, with its prompt";
    Reply("0x01001010=9\r\nOK>\r\n");
    EXPECT_EQ(command.Read(0x01001010, 100).value_or(0), 9u) << "the prompt was taken";
    EXPECT_EQ(command.LastFault(), ExchangeFault::None);
}

// A write is confirmed by the value the camera's echo names: another value is what the camera
// kept, and the write fails saying so.
TEST_F(Protocol, WriteEchoOfAnotherValueFailsWithTheValueKept) {
    // 4095 is a valid number for the right register, so only the comparison with the 5000 asked
    // for can fail this write.
    Answer("4095");
    const ExchangeResult clamped = command.Write(0x01001010, 5000, 100);
    ASSERT_FALSE(clamped);
    EXPECT_EQ(clamped.error().fault, ExchangeFault::NotKept);
    EXPECT_EQ(clamped.error().kept, 4095u);
    EXPECT_EQ(DescribeExchangeError(clamped.error(), ""),
              "the camera kept 4095 (asked 5000) for \"wr 0x01001010 5000\"");
    Answer("-1");
    EXPECT_EQ(command.Write(0x01001010, 4294967295u, 100).value_or(0), 4294967295u)
        << "-1 and 4294967295 are one value";
    Answer("5");
    // -5 is sent as 4294967296 - 5 = 4294967291. The error text names the signed value the caller
    // passed and quotes the unsigned one from the request.
    EXPECT_FALSE(command.WriteRegister(0x01001010, -5, 100));
    EXPECT_EQ(DescribeExchangeError(command.LastError(), ""),
              "the camera kept 5 (asked -5) for \"wr 0x01001010 4294967291\"")
        << "a value written as a negative number is named as one";
    Answer("x");
    EXPECT_EQ(command.Write(0x01001010, 1, 100).error().fault, ExchangeFault::BadReply)
        << "an echo that is no number confirms nothing";
}

// What is left of an answer that came after its exchange had given up arrives before the answer
// to the next request: it is logged as discarded and never taken for that answer.
TEST_F(Protocol, LateAnswerOfAnEarlierRequestIsDiscarded) {
    // Three stale lines come before the answer: a value for 0x01001014 and two prompts. The read
    // drops lines until one names 0x01001010, then takes 222 and the prompt behind it. Ending at
    // the first prompt would leave 222 on the line for the next request.
    line.SetScript([](const std::string&) {
        return "0x01001014=111\r\nOK>\r\nOK>\r\n0x01001010=222\r\nOK>\r\n";
    });
    int32_t value = 0;
    ASSERT_TRUE(command.ReadRegister(0x01001010, value, 200));
    EXPECT_EQ(value, 222);
    const std::vector<std::string> discarded = {
        "Discarded: 0x01001014=111 (no answer to rd 0x01001010)",
        "Discarded: OK> (no answer to rd 0x01001010)",
        "Discarded: OK> (no answer to rd 0x01001010)"};
    // Sent and received lines share the terminal log, so the discard notes are picked out by their
    // prefix before the order is compared.
    std::vector<std::string> notes;
    for (const std::string& l : fake.terminal)
        if (l.starts_with(Command::kDiscardedPrefix)) notes.push_back(l);
    EXPECT_EQ(notes, discarded);
    line.SetScript([](const std::string&) { return "OK>\r\n0x01001010=5\r\nOK>\r\n"; });
    EXPECT_TRUE(command.WriteRegister(0x01001010, 5, 200)) << "a write passes over it too";
}

TEST_F(Protocol, WriteSendsUnsignedAndChecksEquals) {
    Echo("0");
    EXPECT_TRUE(command.WriteRegister(0x01001010, -1, 100));
    EXPECT_EQ(line.written.back(), "wr 0x01001010 4294967295\r\n");
    EXPECT_TRUE(command.WriteCmd(cmd::ExposureTime, 5000));
    EXPECT_EQ(line.written.back(), "wr 0x01001010 5000\r\n");
    // Only the request text is compared here, with the address padded to eight hex digits; the
    // value read is not used.
    int32_t v;
    command.ReadCmd(cmd::BaudRate, v);
    EXPECT_EQ(line.written.back(), "rd 0x00010004\r\n");
    // A line without an equals sign refuses the write, even though a correct prompt follows it.
    Reply("NAK\r\nOK>\r\n");
    EXPECT_FALSE(command.WriteRegister(0x01001010, 1, 100));
}

TEST_F(Protocol, LogsBothDirectionsWithoutLineEnds) {
    Reply("0x01001010=1\r\nOK>\r\n");
    int32_t v;
    ASSERT_TRUE(command.ReadRegister(0x01001010, v));
    std::vector<std::string> expect = {"Tx: rd 0x01001010", "Rx: 0x01001010=1", "Rx: OK>"};
    EXPECT_EQ(fake.terminal, expect);
    std::vector<std::string> bare = {"rd 0x01001010", "0x01001010=1", "OK>"};
    EXPECT_EQ(fake.messageList, bare);
    // Written straight to the channel, past the command layer. The log drops the whole run of
    // trailing CR and LF, so "abc\r\n\r\n" becomes "abc", while a CR between characters stays.
    channel.Write("abc\r\n\r\n");
    EXPECT_EQ(fake.terminal.back(), "Tx: abc");
    channel.Write("a\rb\n");
    EXPECT_EQ(fake.messageList.back(), "a\rb");
}

// A request the line took only in part cannot be answered: the exchange fails at once, without
// waiting for a reply, and the line is reported offline.
TEST_F(Protocol, PartlySentRequestFailsAndGoesOffline) {
    Reply("0x01001010=5\r\nOK>\r\n");
    int32_t value = 0;
    // A good exchange first brings the state online; without it the last strip entry would be
    // false from registration alone and the check below would prove nothing.
    ASSERT_TRUE(command.ReadCmd(cmd::ExposureTime, value));
    // Five bytes cut the request off after "rd 0x".
    line.acceptBytes = 5;
    const int reads = line.readCalls;
    EXPECT_FALSE(command.ReadCmd(cmd::ExposureTime, value));
    EXPECT_EQ(line.written.back(), "rd 0x");
    // Reads drain what came unasked before the request (the LF that ended the last answer after
    // its CR, then nothing); none waits for a reply.
    EXPECT_LE(line.readCalls, reads + 2) << "waited for a reply to a request that never went out";
    EXPECT_EQ(listener.strips.back(), false);
    EXPECT_FALSE(command.WriteCmd(cmd::ExposureTime, 7, 5000, false));
}

TEST_F(Protocol, StatusFollowsExchanges) {
    ASSERT_EQ(listener.strips, std::vector<bool>{false}) << "registration shows the state";
    Reply("0x01001010=1\r\nOK>\r\n");
    int32_t v;
    command.ReadRegister(0x01001010, v);
    EXPECT_EQ(listener.changes, std::vector<bool>{true});
    // An empty reply lets the read run out of time, which counts as offline. The same failure is
    // made twice, first with reporting off and then with it on, so the flag alone decides whether
    // a change is recorded.
    Reply("");
    EXPECT_FALSE(command.ReadRegister(0x01001010, v, 30, false));
    EXPECT_EQ(listener.changes, std::vector<bool>{true}) << "notifyStatus 0 reports nothing";
    EXPECT_FALSE(command.ReadRegister(0x01001010, v, 30, true));
    EXPECT_EQ(listener.changes, (std::vector<bool>{true, false}));
    Reply("Error\r\nOK>\r\n");
    command.ReadRegister(0x01001010, v, 30, true);
    EXPECT_EQ(listener.changes.size(), 2u) << "a refused request reports nothing";
    // Registered while the state is online, this listener is told true at once. It is then
    // registered twice and unregistered once, and the offline report must not reach it: an entry
    // left behind would point to a local that ends before the registry does.
    Listener late;
    status.SetOnline();
    status.Register(&late);
    EXPECT_EQ(late.strips, std::vector<bool>{true});
    status.Register(&late);
    status.Unregister(&late);
    status.SetOffline();
    EXPECT_EQ(late.changes.size(), 0u) << "both registrations removed";
}

TEST_F(Protocol, TextRegistersFourCharactersPerWord) {
    // Text "ABCDEFG": "ABCD" then "EFG\0".
    line.SetScript([](const std::string& req) {
        // Skips the five characters "rd 0x" and reads the eight hex digits. The first character of
        // the text sits in the highest byte of a word, so 0x41424344 is "ABCD"; the zero byte in
        // the second word ends the text after two reads.
        unsigned addr = std::stoul(req.substr(5, 8), nullptr, 16);
        int32_t word = addr == 0x44 ? 0x41424344 : 0x45464700;
        return Named(req, std::to_string(word));
    });
    std::string text;
    EXPECT_TRUE(command.ReadCmdText(cmd::ModelName, 64, text));
    EXPECT_EQ(text, "ABCDEFG");
    EXPECT_EQ(line.written.size(), 2u);

    line.written.clear();
    Answer("1094861636");  // "AAAA", never a zero byte
    // With no zero byte in any word, reading stops at the length limit: 64 characters at four per
    // word make 16 requests. A length of 0 succeeds without sending one, so the count stays at 16.
    EXPECT_TRUE(command.ReadCmdText(cmd::ModelName, 64, text));
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(line.written.size(), 16u);
    EXPECT_TRUE(command.ReadCmdText(cmd::ModelName, 0, text));
    EXPECT_EQ(line.written.size(), 16u);
}

TEST_F(Protocol, WriteTextWordsAndTerminator) {
    // Each word written is checked against its echo, so the script must repeat the value sent.
    Echo("0");
    // Five characters need two words at addresses four apart, the rest of the second filled with
    // zero bytes.
    EXPECT_TRUE(command.WriteCmdText(cmd::UserId, 5, "HELLO", 100));
    ASSERT_EQ(line.written.size(), 2u);
    EXPECT_EQ(line.written[0], "wr 0x00000184 1212501068\r\n");  // "HELL"
    EXPECT_EQ(line.written[1], "wr 0x00000188 1325400064\r\n");  // "O\0\0\0"
    line.written.clear();
    EXPECT_TRUE(command.WriteCmdText(cmd::UserId, 8, "ABCDEFGH", 100));
    EXPECT_EQ(line.written.size(), 2u) << "no zero word after a multiple of four";
    line.written.clear();
    EXPECT_TRUE(command.WriteCmdText(cmd::UserId, 0, "X", 100));
    EXPECT_TRUE(line.written.empty());
}

struct ParseCase {
    const char* line;
    CameraFamily family;
    bool result;
    std::optional<CmdId> cmd;
    int32_t intValue;
    const char* valueText;
    // The text after a comma in the value, empty when there is none.
    const char* second;
};

class ParseLines : public Protocol, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseLines, Fields) {
    const ParseCase& c = GetParam();
    command.SetFamily(c.family);
    ParsedLine p;
    EXPECT_EQ(command.ParseLine(c.line, p), c.result) << c.line;
    EXPECT_EQ(p.parseError, !c.result);
    EXPECT_EQ(p.cmd, c.cmd) << c.line;
    EXPECT_EQ(p.intValue, c.intValue) << c.line;
    EXPECT_EQ(p.valueText, c.valueText) << c.line;
    EXPECT_EQ(p.secondValueText, c.second) << c.line;
}

// Here &H marks a hex number, which a register read's reply does not accept: &H1F is 31 and
// &HFFFFFFFF is -1. Values such as 0x1F and abc still succeed, with 0 as the number and the text
// kept. The two failing rows have an address spelled unlike the table's and no separator at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLines,
    ::testing::Values(
        ParseCase{"0x0100604C=3", CameraFamily::Color8K, true, cmd::LineTriggerDivider, 3, "3", ""},
        ParseCase{"0x0100604C=3", CameraFamily::Mono16K, true, cmd::LineTriggerPreDivider, 3, "3",
                  ""},
        ParseCase{"0x01600000?", CameraFamily::Color8K, true, cmd::DeviceType, 0, "", ""},
        ParseCase{"0x01001010=&H1F", CameraFamily::Color8K, true, cmd::ExposureTime, 31, "&H1F",
                  ""},
        ParseCase{"0x01001010=&HFFFFFFFF", CameraFamily::Color8K, true, cmd::ExposureTime, -1,
                  "&HFFFFFFFF", ""},
        ParseCase{" 0x01001010 = -12 \r\n", CameraFamily::Color8K, true, cmd::ExposureTime, -12,
                  "-12", ""},
        ParseCase{"0x01001010=5,6", CameraFamily::Color8K, true, cmd::ExposureTime, 5, "5", "6"},
        ParseCase{"0x01001010=0x1F", CameraFamily::Color8K, true, cmd::ExposureTime, 0, "0x1F", ""},
        ParseCase{"0x01001010=abc", CameraFamily::Color8K, true, cmd::ExposureTime, 0, "abc", ""},
        ParseCase{"0x0100101c=5", CameraFamily::Color8K, false, std::nullopt, 0, "5", ""},
        ParseCase{"no separator", CameraFamily::Color8K, false, std::nullopt, 0, "", ""}));

TEST_F(Protocol, OverflowWithoutLineFeedReportsOnceAndRecovers) {
    // 1024 characters with no line end fill the receive buffer. The first call reports this and
    // drops them, and the second must return the line behind them whole, without another message.
    line.Inject(std::string(1024, 'x') + "0x1=2\r\n");
    EXPECT_FALSE(command.ReceiveLine(true));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "RS-232C receiving buffer overflowed");
    EXPECT_EQ(fake.messages[0].caption, "Communication Error");
    EXPECT_TRUE(command.ReceiveLine(true));
    EXPECT_EQ(command.PopLine(), "0x1=2");
    EXPECT_EQ(fake.messages.size(), 1u);
}

// Every line end of the wire ends a line, and empty lines carry nothing: the lines are the
// texts between them, whole.
TEST_F(Protocol, LongLinesKeepEveryCharacter) {
    std::string longLine = "0123456789012345678901234567890123456789";
    // The three texts are separated by CR LF LF and by LF CR LF, and the last ends with a CR
    // alone.
    line.Inject(longLine + "\r\n\n" + longLine + "\n\r\n" + longLine + "\r");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(command.ReceiveLine(false)) << i;
        EXPECT_EQ(command.PopLine(), longLine) << i;
    }
    EXPECT_FALSE(command.ReceiveLine(false)) << "no empty lines between them";
    EXPECT_TRUE(fake.terminal.empty()) << "log 0 logs nothing";
}

TEST_F(Protocol, ReceiveAvailableTakesWhatArrivedAndKeepsAPartialLine) {
    // Two lines are complete and "0x3" is not, so the count is 2; the rest of the third line
    // arrives with the next injection.
    line.Inject("0x1=1\r\n0x2=2\r\n0x3");
    EXPECT_EQ(command.ReceiveAvailable(true), 2);
    EXPECT_EQ(command.PopLine(), "0x1=1");
    EXPECT_EQ(command.PopLine(), "0x2=2");
    line.Inject("=3\r\n");
    EXPECT_EQ(command.ReceiveAvailable(true), 1);
    EXPECT_EQ(command.PopLine(), "0x3=3") << "the partial line survives between ticks";
    EXPECT_EQ(command.ReceiveAvailable(true), 0);
    EXPECT_EQ(fake.terminal.size(), 3u);
}

TEST_F(Protocol, ReadUntilWithZeroTimeoutMakesOneAttempt) {
    char c;
    // Counts from zero, so that only the attempt made by the call below is seen.
    line.readCalls = 0;
    EXPECT_EQ(channel.ReadUntil(&c, 1, 0), 0);
    EXPECT_EQ(line.readCalls, 1);
}

}  // namespace
}  // namespace cam
