// The wire's request table (support/WireCases.h) through the simulated camera: it takes exactly
// the requests the codec takes, and refuses every other line with an error and its prompt.

#include <gtest/gtest.h>

#include "sim/SimCamera.h"
#include "support/WireCases.h"

namespace cam::test {
namespace {

class SimRequests : public testing::TestWithParam<RequestCase> {};

TEST_P(SimRequests, CameraTakesWhatTheCodecTakes) {
    sim::SimCamera camera({CameraFamily::Mono8K, {}, {}});
    uint32_t silentForMs = 0;
    const std::string reply = camera.HandleRequest(GetParam().line, silentForMs);
    const bool handled = camera.ReadCount() + camera.WriteCount() == 1;
    EXPECT_EQ(handled, GetParam().request.has_value()) << GetParam().what << ": " << reply;
    if (!GetParam().request) {
        EXPECT_EQ(reply, "Error: malformed request\r\nOK>\r\n");
    }
    EXPECT_TRUE(reply.ends_with("OK>\r\n")) << reply;
}

INSTANTIATE_TEST_SUITE_P(Wire, SimRequests, testing::ValuesIn(RequestCases()));

// The camera's own answers are what the codec reads back.
TEST(SimAnswers, ReadBackThroughTheCodec) {
    sim::SimCamera camera({CameraFamily::Mono8K, {}, {}});
    uint32_t silentForMs = 0;
    camera.HandleRequest("wr 0x01001010 5000", silentForMs);
    const std::string reply =
        camera.HandleRequest(RequestText({RequestKind::Read, 0x01001010, 0}), silentForMs);
    const ReplyLine answer = ParseReplyLine(reply.substr(0, reply.find("\r\n")));
    EXPECT_EQ(answer.address, 0x01001010u);
    EXPECT_EQ(ParseReplyValue(answer.valueText), 5000u);
}

}  // namespace
}  // namespace cam::test
