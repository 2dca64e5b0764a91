// The register protocol end to end: the product's serial transport on a real pseudo-terminal,
// against the simulated camera, faults included.

#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/CameraModel.h"
#include "protocol/ControlIds.h"
#include "protocol/ParameterReader.h"
#include "support/SimFixture.h"
#include "support/ToolAddress.h"

namespace cam {
namespace {

using sim::Fault;
using test::SimFixture;

// Drives a session against a simulated camera, from identification through single register
// exchanges to a read of the whole parameter table, and checks the values, the online state and
// the messages. SimFixture joins the camera, its server, the session and a fake host that records
// terminal lines, messages and progress. Tests open the fixture first, and those that read the
// table identify the camera before that. Faults are set on the server after the opening, so a
// failure can be put down to the fault. An IdentifyCase keeps the simulated family apart from the
// expected one, because the model name decides the result.
struct IdentifyCase {
    CameraFamily simFamily;
    const char* model;
    const char* version;
    CameraFamily expected;
    int32_t versionNumber;
    bool unsupportedMessage;
};

class SimIdentify : public ::testing::TestWithParam<IdentifyCase> {};

TEST_P(SimIdentify, FamilyVersionAndMessage) {
    const IdentifyCase& c = GetParam();
    SimFixture f(c.simFamily, c.model, c.version);
    if (c.model[0] == 0)
        f.camera().SetText(test::ToolAddress(f.camera(), cmd::ModelName), "");  // first register 0
    ASSERT_TRUE(f.Open());
    // True even for an unsupported model: the result says that the camera answered, and the family
    // says whether it is known.
    EXPECT_TRUE(f.session->Identify());
    EXPECT_EQ(f.session->model().family, c.expected);
    EXPECT_EQ(f.session->model().modelName, c.model);
    EXPECT_EQ(f.session->model().versionNumber, c.versionNumber);
    if (c.unsupportedMessage) {
        // An ASSERT, because the next line indexes the first message.
        ASSERT_EQ(f.fake.messages.size(), 1u);
        EXPECT_EQ(f.fake.messages[0].text, std::string("Unsupported model: \"") + c.model + "\"");
    } else {
        EXPECT_TRUE(f.fake.messages.empty());
    }
}

// The version number is made of the digits alone: "V2.05" gives 205, "12a3" gives 123 and "x"
// gives 0. Model names have to match exactly, so lower case or a trailing blank leaves the camera
// unidentified, whatever family is simulated.
INSTANTIATE_TEST_SUITE_P(
    Models, SimIdentify,
    ::testing::Values(IdentifyCase{CameraFamily::Mono8K, "LQ-4100A-QLK", "1.2.3",
                                   CameraFamily::Mono8K, 123, false},
                      IdentifyCase{CameraFamily::Color8K, "RN4700-QB05K-21C-00", "V2.05",
                                   CameraFamily::Color8K, 205, false},
                      IdentifyCase{CameraFamily::Mono16K, "LQ-82000A-QLK-P55", "2.0.0",
                                   CameraFamily::Mono16K, 200, false},
                      IdentifyCase{CameraFamily::Mono16K, "lq-82000a-qlk-p55", "12a3",
                                   CameraFamily::Unidentified, 123, true},
                      IdentifyCase{CameraFamily::Mono8K, "LQ-4100A-QLK ", "x",
                                   CameraFamily::Unidentified, 0, true},
                      IdentifyCase{CameraFamily::Mono8K, "", "1.0.0", CameraFamily::Unidentified,
                                   100, true}));

TEST(SimProtocol, WritesReadBackThroughTheWire) {
    SimFixture f(CameraFamily::Mono8K);
    ASSERT_TRUE(f.Open(115200));
    EXPECT_TRUE(f.command().WriteCmd(cmd::ExposureTime, 5000));
    int32_t v = 0;
    EXPECT_TRUE(f.command().ReadCmd(cmd::ExposureTime, v));
    EXPECT_EQ(v, 5000);
    // A negative value has to keep its sign through the text of the request and of the answer.
    EXPECT_TRUE(f.command().WriteCmd(cmd::BlackLevel, -1));
    EXPECT_TRUE(f.command().ReadCmd(cmd::BlackLevel, v));
    EXPECT_EQ(v, -1);
    // The 9 is the length of "Line left". The read below allows 64 characters and must still
    // return those nine without padding.
    EXPECT_TRUE(f.command().WriteCmdText(cmd::UserId, 9, "Line left", 5000));
    std::string text;
    EXPECT_TRUE(f.command().ReadCmdText(cmd::UserId, 64, text));
    EXPECT_EQ(text, "Line left");
    EXPECT_TRUE(f.session->status().IsOnline());
    EXPECT_FALSE(f.command().ReadRegister(0x7FFFFFF0, v)) << "an unknown register is refused";
}

// `message` is the start of the expected host message; empty means that no message may appear.
struct FaultCase {
    Fault fault;
    uint32_t timeout;
    bool result;
    bool offline;
    const char* message;
};

class SimFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SimFaults, ExchangeOutcome) {
    const FaultCase& c = GetParam();
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open());
    int32_t v = 0;
    // A good exchange first proves the line and brings the camera online, so the offline state
    // checked later is the work of the fault.
    ASSERT_TRUE(f.command().ReadCmd(cmd::ExposureTime, v));
    f.server->SetFault(c.fault);
    EXPECT_EQ(f.command().ReadCmd(cmd::ExposureTime, v, c.timeout), c.result);
    EXPECT_EQ(!f.session->status().IsOnline(), c.offline);
    if (c.message[0]) {
        ASSERT_FALSE(f.fake.messages.empty());
        // rfind with position 0 can only match at the start, so this tests for a prefix; the rest
        // of the text may vary.
        EXPECT_EQ(f.fake.messages[0].text.rfind(c.message, 0), 0u) << f.fake.messages[0].text;
    } else {
        EXPECT_TRUE(f.fake.messages.empty());
    }
}

// A reply without an equals sign or with a bad prompt fails the read but leaves the camera online,
// while silence, garbage, an overlong line and a hang-up turn it offline. Split lines are no
// failure: the read succeeds.
INSTANTIATE_TEST_SUITE_P(Faults, SimFaults,
                         ::testing::Values(FaultCase{Fault::Silent, 300, false, true, ""},
                                           FaultCase{Fault::NoEquals, 300, false, false, ""},
                                           FaultCase{Fault::BadPrompt, 300, false, false, ""},
                                           FaultCase{Fault::SplitLines, 2000, true, false, ""},
                                           FaultCase{Fault::LongLine, 300, false, true,
                                                     "RS-232C receiving buffer overflowed"},
                                           FaultCase{Fault::Garbage, 300, false, true, ""},
                                           FaultCase{Fault::HangUp, 300, false, true,
                                                     "Lost the line to the camera: COM1 ("}));

struct LateCase {
    sim::LateAnswer late;
    uint32_t timeout;
    bool discards;  // the late answer arrives during the next exchange
    const char* what;
};

class SimLateAnswer : public ::testing::TestWithParam<LateCase> {};

// The first request is answered after its exchange gave up, or never: it fails, and the next
// request gets its own value, whatever came late.
TEST_P(SimLateAnswer, NextRequestGetsItsOwnValue) {
    const LateCase& c = GetParam();
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open());
    // The 1 in the case stands for the first request the camera hears, so this has to come before
    // any exchange.
    f.server->AddLateAnswer(c.late);
    f.camera().Set(0x01001010, 4321);
    int32_t v = 0;
    EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v, c.timeout)) << c.what;
    EXPECT_EQ(f.command().LastFault(), ExchangeFault::NoAnswer) << c.what;
    const int32_t other = f.camera().Get(0x01001080);
    // If both registers held the same value, a late exposure answer taken for the exposure mode
    // would go unnoticed.
    ASSERT_NE(other, 4321);
    EXPECT_TRUE(f.command().ReadCmd(cmd::ExposureMode, v)) << c.what;
    EXPECT_EQ(v, other) << c.what;
    EXPECT_TRUE(f.command().ReadCmd(cmd::ExposureTime, v)) << c.what;
    EXPECT_EQ(v, 4321) << c.what;
    const bool discarded =
        std::any_of(f.fake.terminal.begin(), f.fake.terminal.end(),
                    [](const std::string& l) { return l.starts_with(Command::kDiscardedPrefix); });
    EXPECT_EQ(discarded, c.discards) << c.what;
}

// The 6000 ms answer has to come after the default time-out has run out but while the next
// exchange is still waiting. Whoever changes Command::kDefaultTimeout has to check this delay as
// well.
INSTANTIATE_TEST_SUITE_P(
    Late, SimLateAnswer,
    ::testing::Values(LateCase{{1, 6000}, Command::kDefaultTimeout, true, "6 s late"},
                      LateCase{{1, sim::LateAnswer::kNever}, 300, false, "dropped"}));

TEST(SimProtocol, RefusedRequestLeavesNothingForTheNextExchange) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open(115200));
    f.server->SetBaud(115200);
    f.camera().Set(0x01001010, 4321);
    int32_t v = 0;
    for (Fault fault : {Fault::NoEquals, Fault::BadPrompt}) {
        f.server->SetFault(fault);
        EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v));
        f.server->SetFault(Fault::None);
        // Cleared so that the 4321 below can only come from this read and not from an earlier
        // round.
        v = 0;
        EXPECT_TRUE(f.command().ReadCmd(cmd::ExposureTime, v))
            << "the next exchange reads its own reply";
        EXPECT_EQ(v, 4321);
        // A reply left over from the refused request would shift every later answer by one;
        // reading a different register makes such a shift visible.
        EXPECT_TRUE(f.command().ReadCmd(cmd::ExposureMode, v));
        EXPECT_EQ(v, f.camera().Get(0x01001080));
    }
}

TEST(SimProtocol, HangUpIsSeenAndLaterExchangesFail) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open());
    f.server->SetFault(Fault::HangUp);
    int32_t v = 0;
    // The hang-up shows during this exchange; HungUp is checked only afterwards. The next read
    // must then fail on the closed line.
    EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v, 200));
    EXPECT_TRUE(f.session->serial().HungUp());
    EXPECT_FALSE(f.command().ReadCmd(cmd::ExposureTime, v, 100));
    EXPECT_FALSE(f.session->status().IsOnline());
}

// A line that breaks part-way through a request: that exchange fails at once, without waiting
// for an answer that cannot come, the strip turns offline, and every later exchange fails at once
// too. The camera saw only the complete requests.
TEST(SimProtocol, LineThatBreaksMidRequestFailsEveryExchangeAtOnce) {
    SimFixture f(CameraFamily::Mono8K);
    ASSERT_TRUE(f.Open());
    const std::string request = "rd 0x01001010\r\n";
    // The request is 15 bytes long, so the line takes 35: two whole requests and "rd 0x" of the
    // third.
    test::FailingTransport& line = f.BreakLineAfter(2 * request.size() + 5);
    int32_t value = 0;
    ASSERT_TRUE(f.command().ReadRegister(0x01001010, value));
    ASSERT_TRUE(f.command().ReadRegister(0x01001010, value));
    EXPECT_TRUE(f.session->status().IsOnline());
    // Taken after the two good reads, so the limit below counts only the reads made by the failed
    // exchanges.
    const int reads = line.readCalls();
    EXPECT_FALSE(f.command().ReadRegister(0x01001010, value));
    EXPECT_FALSE(f.session->status().IsOnline());
    EXPECT_FALSE(f.command().WriteRegister(0x01001010, 5000));
    // Each failed exchange drains what came unasked once (the first also takes the LF that
    // ended the last answer after its CR) and waits for nothing.
    EXPECT_LE(line.readCalls(), reads + 3) << "an exchange waited for a reply";
    // One failed write for the third read and one for the register write, so neither request was
    // tried again. The byte count below stays at 35 for the same reason.
    EXPECT_EQ(line.failedWrites(), 2);
    EXPECT_EQ(line.written(), 2 * request.size() + 5);
    EXPECT_EQ(f.camera().ReadCount(), 2);
    EXPECT_EQ(f.camera().WriteCount(), 0);
}

TEST(SimProtocol, FailedIdentificationKeepsTheFamily) {
    SimFixture f(CameraFamily::Mono16K);
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.session->Identify());
    f.server->SetFault(Fault::Silent);
    // Called on the model itself and not through the session. The failed attempt must leave the
    // family from the earlier success in place, or a short silence would make a known camera
    // unknown.
    EXPECT_FALSE(f.session->model().IdentifyCamera(f.command(), f.fake.host()));
    EXPECT_EQ(f.session->model().family, CameraFamily::Mono16K);
}

TEST(SimReadAll, ReadsEligibleRowsWithProgress) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open(460800));
    ASSERT_TRUE(f.session->Identify());
    f.camera().Set(0x01001010, 1234);  // exposure
    f.camera().Set(0x01202040, 999);   // CCM_A11, not read while the selector is "Default"
    ControlBindingTable& b = f.session->bindings();
    EXPECT_TRUE(
        ReadAllParameters(f.command(), b, f.session->model(), false, f.fake.host()).complete());
    EXPECT_EQ(b.GetDataValue(ctrl::ExposureTime), 1234);
    // 1024 is what the row holds without a read; 999 would show that the register had been asked
    // after all.
    EXPECT_EQ(b.GetDataValue(ctrl::CcmA11), 1024) << "the matrix is not read at \"Default\"";
    EXPECT_EQ(f.fake.progressTitles, std::vector<std::string>{"Now, reading camera settings."});
    EXPECT_EQ(f.fake.progressClosed, 1);
    // The host gets to handle its events once for each progress step.
    EXPECT_EQ(f.fake.pumps, static_cast<int>(f.fake.progress.size()));
    // 81 rows, 13 of them not read on a colour camera, 9 more while the matrix is "Default".
    ASSERT_EQ(f.fake.progress.size(), 81u - 22u);
    // Progress is the number of rows read so far in percent of all 81, in whole numbers: it starts
    // at 100 / 81 = 1 and ends at 5900 / 81 = 72. It doesn't reach 100, because skipped rows stay
    // in the divisor.
    EXPECT_EQ(f.fake.progress.front(), 100 / 81);
    EXPECT_EQ(f.fake.progress.back(), 59 * 100 / 81);
}

TEST(SimReadAll, Mono16KReadsTheSubstitutedRegisters) {
    SimFixture f(CameraFamily::Mono16K);
    ASSERT_TRUE(f.Open(460800));
    ASSERT_TRUE(f.session->Identify());
    // This is the black level register of this family. The value reaches the BlackLevel row only
    // if the command table switched its addresses, so Identify has to come before the read.
    f.camera().Set(0x0120C050, -77);
    ControlBindingTable& b = f.session->bindings();
    ReadAllParameters(f.command(), b, f.session->model(), false, f.fake.host());
    EXPECT_EQ(b.GetDataValue(ctrl::BlackLevel), -77);
    EXPECT_EQ(f.session->commands().GetCmdAddressText(cmd::ExtTriggerCount), "0x01001064");
}

TEST(SimReadAll, UnidentifiedReadsNothing) {
    SimFixture f(CameraFamily::Color8K, "Other camera");
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.session->Identify());
    // Identification leaves its own lines in the terminal log, so they are cleared to show that
    // the read sends nothing.
    f.fake.terminal.clear();
    ReadAllParameters(f.command(), f.session->bindings(), f.session->model(), false, f.fake.host());
    EXPECT_TRUE(f.fake.terminal.empty());
    EXPECT_TRUE(f.fake.progress.empty());
    // The progress window is closed exactly once even though no step was shown.
    EXPECT_EQ(f.fake.progressClosed, 1);
}

// A read that fails leaves its row unknown, never the template's value; a command that saves
// everything stops at the first one.
TEST(SimReadAll, FailedReadsLeaveTheirRowsUnknown) {
    SimFixture f(CameraFamily::Mono8K);
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.session->Identify());
    ControlBindingTable& b = f.session->bindings();
    EXPECT_FALSE(b.IsKnown(ctrl::Width)) << "nothing is known before the first read";
    ASSERT_TRUE(
        ReadAllParameters(f.command(), b, f.session->model(), false, f.fake.host()).complete());
    EXPECT_TRUE(b.IsKnown(ctrl::Width));
    // One progress step is logged for each row asked, so this is also the number of rows that must
    // fail when every read is refused.
    const size_t readable = f.fake.progress.size();

    f.server->SetFault(sim::Fault::NoEquals);  // every read refused, at once
    const ReadResult all =
        ReadAllParameters(f.command(), b, f.session->model(), false, f.fake.host());
    EXPECT_FALSE(all.stoppedAnswering) << "refusals are answers";
    EXPECT_EQ(all.failedRows.size(), readable);
    EXPECT_FALSE(b.IsKnown(ctrl::Width));
    EXPECT_FALSE(b.IsKnown(ctrl::ExposureTime));

    const ReadResult first = ReadAllParameters(f.command(), b, f.session->model(), false,
                                               f.fake.host(), ReadFailurePolicy::StopAtFirst);
    // Exactly one failed row shows that the read ended there. The text below names that row by its
    // feature and register, so it changes if another row becomes the first to be read.
    ASSERT_EQ(first.failedRows.size(), 1u);
    EXPECT_EQ(FeatureAndRegister(f.session->commands(), b.row(first.failedRows[0])),
              "Device Temperature Selector (0x01600324)");
}

// Two reads in a row without an answer end the read: the rest of the rows are not asked, so a
// camera that went away costs two time-outs, not one per register.
TEST(SimReadAll, TwoTimeOutsInARowStopTheRead) {
    SimFixture f(CameraFamily::Mono8K);
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.session->Identify());
    ControlBindingTable& b = f.session->bindings();
    // A complete read first makes every row it asks known. Without it, the checks at the end
    // couldn't tell a row that lost its value from one that never had any.
    ASSERT_TRUE(
        ReadAllParameters(f.command(), b, f.session->model(), false, f.fake.host()).complete());
    f.server->SetFault(sim::Fault::Silent);
    f.fake.terminal.clear();
    const ReadResult read =
        ReadAllParameters(f.command(), b, f.session->model(), false, f.fake.host());
    EXPECT_TRUE(read.stoppedAnswering);
    EXPECT_FALSE(read.complete());
    ASSERT_EQ(read.failedRows.size(), 2u);
    EXPECT_EQ(f.fake.terminal.size(), 2u) << "two requests, no answers";
    // The row whose time-out ended the read counts as failed too and loses its earlier value.
    EXPECT_FALSE(b.IsKnown(b.row(read.failedRows[1]).ctrlId));
    EXPECT_TRUE(b.IsKnown(ctrl::ExposureTime)) << "not asked: keeps the value read before";
}

}  // namespace
}  // namespace cam
