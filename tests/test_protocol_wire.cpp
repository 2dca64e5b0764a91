// The wire's tables (support/WireCases.h) through the codec and through the tool's exchange over
// a line; test_share_wire.cpp and test_sim_wire.cpp run the same tables through the share server
// and the simulated camera.

#include <gtest/gtest.h>

#include "comm/CommChannel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"
#include "support/WireCases.h"
#include "wire/LineSplitter.h"

namespace cam::test {
namespace {

class ReplyValues : public testing::TestWithParam<ReplyValueCase> {};

TEST_P(ReplyValues, CodecReadsThemStrictly) {
    EXPECT_EQ(ParseReplyValue(GetParam().text), GetParam().bits) << GetParam().what;
}

// The tool's read takes the value the codec reads, and fails, naming the reply, where the
// codec finds no value: never a clamped, truncated or guessed number.
TEST_P(ReplyValues, ToolsReadTakesExactlyThem) {
    FakeHost fake;
    ScriptedTransport line;
    CommChannel channel{fake.host(), {&line, nullptr, nullptr, nullptr}};
    CommandTable table;
    OnlineStatusRegistry status;
    Command command{channel, table, status, fake.host()};
    channel.Open(Transport::ComPort, 9600, 0);
    const std::string answer = std::string("0x01001010=") + GetParam().text;
    line.SetScript([answer](const std::string&) { return answer + "\r\nOK>\r\n"; });
    const ExchangeResult result = command.Read(0x01001010, 100);
    ASSERT_EQ(result.has_value(), GetParam().bits.has_value()) << GetParam().what;
    if (result) {
        EXPECT_EQ(*result, *GetParam().bits) << GetParam().what;
    } else {
        EXPECT_EQ(result.error().fault, ExchangeFault::BadReply) << GetParam().what;
        EXPECT_EQ(result.error().reply.front(), answer) << "the failure names the reply";
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, ReplyValues, testing::ValuesIn(ReplyValueCases()));

class Requests : public testing::TestWithParam<RequestCase> {};

// A request reads back the same from the text the codec writes for it.
TEST_P(Requests, CodecParsesThemAndWritesThemBack) {
    const std::optional<WireRequest> request = ParseRequest(GetParam().line);
    EXPECT_EQ(request, GetParam().request) << GetParam().what;
    if (request) {
        EXPECT_EQ(ParseRequest(RequestText(*request)), request);
        EXPECT_EQ(FormatRequest(*request), RequestText(*request) + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, Requests, testing::ValuesIn(RequestCases()));

TEST(WireRequestText, IsWhatTheCameraExpects) {
    EXPECT_EQ(FormatRead(0x1F), "rd 0x0000001F\r\n");
    EXPECT_EQ(FormatWrite(0x01001010, 4294967295u), "wr 0x01001010 4294967295\r\n");
    EXPECT_EQ(FormatAnswer(0x01001010, -5), "0x01001010=-5");
}

TEST(WireReplyLine, SaysWhatALineIs) {
    EXPECT_EQ(ParseReplyLine("OK>").kind, ReplyKind::Prompt);
    EXPECT_EQ(ParseReplyLine("OK> ").kind, ReplyKind::Other) << "the prompt is exact";
    EXPECT_EQ(ParseReplyLine("Error: locked").kind, ReplyKind::Other);
    const ReplyLine answer = ParseReplyLine(" 0x0100101c = 5 ");
    EXPECT_EQ(answer.kind, ReplyKind::Answer);
    EXPECT_EQ(answer.address, 0x0100101Cu);
    EXPECT_EQ(answer.valueText, "5");
    EXPECT_EQ(ParseReplyLine("Width=5").address, std::nullopt) << "a name that is no address";
    EXPECT_EQ(ParseReplyLine("0x1=2=3").valueText, "2=3") << "the first = separates";
}

// Every line end a camera may use ends one line; empty lines carry nothing.
TEST(WireLineSplitter, TakesEveryLineEndAndDropsEmptyLines) {
    LineSplitter splitter(16);
    std::vector<std::string> lines;
    for (char c : std::string("a\r\nb\nc\rd\n\re\r\n\r\n")) {
        if (splitter.Feed(c) == LineSplitter::Step::Line) lines.push_back(splitter.TakeLine());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    int overflows = 0;
    for (char c : std::string(20, 'x') + "\n")
        if (splitter.Feed(c) == LineSplitter::Step::Overflow) ++overflows;
    EXPECT_EQ(overflows, 1);
    EXPECT_EQ(splitter.TakeLine(), "xxxx") << "the bytes after the overflow start a new line";
}

}  // namespace
}  // namespace cam::test
