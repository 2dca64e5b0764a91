// LUT transfers: against the simulated camera over its pseudo-terminal for the whole tables, and
// against a scripted line for the retry rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "comm/CommChannel.h"
#include "lut/LutEditorSet.h"
#include "lut/LutTransfer.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"
#include "support/SimFixture.h"
#include "support/ToolAddress.h"

namespace cam {
namespace {

// Records what the transfer shows and can ask to cancel after a number of entries.
struct RecordingProgress : IProgress {
    void ShowProgress(const std::string& message) override { shown.push_back(message); }
    void SetProgressPos(int percent) override { positions.push_back(percent); }
    void SetProgressText(const std::string& message) override { texts.push_back(message); }
    void CloseProgress() override { ++closed; }
    bool CancelRequested() override { return cancelAfter >= 0 && int(texts.size()) >= cancelAfter; }

    std::vector<std::string> shown, texts;
    std::vector<int> positions;
    int closed = 0;
    int cancelAfter = -1;
};

// Runs `action` at the given pump (counted from 1); the transfer pumps once per entry.
struct Pump : IEventPump {
    void PumpEvents() override {
        if (++count == at && action) action();
    }
    int count = 0;
    int at = -1;
    std::function<void()> action;
};

int Pattern(int selector, int i) {
    return (i * 7 + selector * 1000) % 4096;
}

class LutTransferSim : public testing::TestWithParam<CameraFamily> {
  protected:
    LutTransferSim() : sim_(GetParam()) {}

    void SetUp() override {
        ASSERT_TRUE(sim_.Open());
        ASSERT_TRUE(sim_.session->Identify());
        host_.messages = &sim_.fake;
        host_.progress = &progress_;
        host_.events = &pump_;
        transfer_ = std::make_unique<LutTransfer>(sim_.command(), sim_.session->model(), host_);
        transfer_->hooks().disableBusyWindows = [this] { busy_.push_back("disable"); };
        transfer_->hooks().enableBusyWindows = [this] { busy_.push_back("enable"); };
        const int tables = IsMonochrome(GetParam()) ? 1 : 3;
        for (int sel = 0; sel < tables; ++sel)
            for (int i = 0; i < kLutEntries; ++i) camera().SetLutEntry(sel, i, Pattern(sel, i));
        // The camera's own position, which every transfer must put back.
        camera().Set(test::ToolAddress(camera(), cmd::LutSelector), tables - 1);
        camera().Set(test::ToolAddress(camera(), cmd::LutIndex), 77);
    }

    sim::SimCamera& camera() { return sim_.camera(); }
    void ExpectRegistersRestored() {
        EXPECT_EQ(camera().Get(test::ToolAddress(camera(), cmd::LutSelector)),
                  IsMonochrome(GetParam()) ? 0 : 2);
        EXPECT_EQ(camera().Get(test::ToolAddress(camera(), cmd::LutIndex)), 77);
    }

    test::SimFixture sim_;
    RecordingProgress progress_;
    Pump pump_;
    Host host_;
    std::vector<std::string> busy_;
    LutEditorSet editors_;
    std::unique_ptr<LutTransfer> transfer_;
};

// A camera that does not take the selector would give another table's entries: the transfer
// does not start, and says which exchange failed.
TEST_P(LutTransferSim, SelectorTheCameraDoesNotTakeStartsNoTransfer) {
    const uint32_t selector = test::ToolAddress(camera(), cmd::LutSelector);
    camera().RefuseWritesTo(selector);
    const int readsBefore = camera().ReadCount();
    EXPECT_EQ(transfer_->ReadAllLutTables(editors_), 0);
    EXPECT_EQ(camera().ReadCount(), readsBefore + 2) << "the selector and index, no entry";
    ASSERT_TRUE(transfer_->Failure());
    EXPECT_EQ(transfer_->Failure()->fault, ExchangeFault::Refused);
    EXPECT_TRUE(transfer_->Failure()->request.starts_with("wr 0x01204C00 "))
        << transfer_->Failure()->request;
    EXPECT_EQ(busy_.back(), "enable");
}

// The exchange that failed stays the transfer's failure: the selector and index are put back
// after it, and those exchanges succeed.
TEST_P(LutTransferSim, FailureIsTheExchangeThatFailedNotTheOnesAfter) {
    camera().RefuseWritesTo(test::ToolAddress(camera(), cmd::LutIndex));
    EXPECT_EQ(transfer_->ReadAllLutTables(editors_), 0);
    EXPECT_EQ(sim_.command().LastError().request, "wr 0x01204C08 77")
        << "the last exchange puts the index back";
    ASSERT_TRUE(transfer_->Failure());
    EXPECT_EQ(transfer_->Failure()->request, "wr 0x01204C08 0");
    EXPECT_EQ(transfer_->Failure()->fault, ExchangeFault::Refused);
}

TEST_P(LutTransferSim, ReadsEveryTableOfTheFamily) {
    ASSERT_EQ(transfer_->ReadAllLutTables(editors_), 1);
    const bool mono = IsMonochrome(GetParam());
    for (LutChannel c : {LutChannel::Red, LutChannel::Green, LutChannel::Blue}) {
        const bool used = !mono || c == LutChannel::Green;
        const int sel = LutSelectorValue(c);
        const LutTable& t = editors_.table(c);
        for (int i = 0; i < kLutEntries; ++i) {
            ASSERT_EQ(t[i], used ? uint32_t(Pattern(sel, i)) : 0u)
                << "channel " << int(c) << " " << i;
        }
        EXPECT_EQ(editors_.editor(c).mode(), used ? LutEditorMode::View : LutEditorMode::Edit);
    }
    ExpectRegistersRestored();
    ASSERT_FALSE(progress_.texts.empty());
    if (mono) {
        EXPECT_EQ(progress_.shown, std::vector<std::string>{"Now, reading camera lut data. "});
        EXPECT_EQ(progress_.texts.front(), "Now, reading camera lut data.  (1 / 4096)");
    } else {
        EXPECT_EQ(progress_.shown, (std::vector<std::string>{"Now, reading camera lut data. [R]",
                                                             "Now, reading camera lut data. [G]",
                                                             "Now, reading camera lut data. [B]"}));
        EXPECT_EQ(progress_.texts.front(), "Now, reading camera lut data. [R] (1 / 4096)");
    }
    EXPECT_EQ(progress_.texts.back().substr(progress_.texts.back().size() - 13), "(4096 / 4096)");
    EXPECT_EQ(progress_.positions[0], 0);  // on show
    EXPECT_EQ(progress_.positions[1], 0);  // first entry
    EXPECT_EQ(progress_.positions.back(), 99);
    EXPECT_EQ(progress_.closed, mono ? 1 : 3);
}

TEST_P(LutTransferSim, ReadAsksForARepaintWithEveryEntry) {
    // The open window shows the curve growing: by the 100th pump, 100 entries have arrived and
    // a repaint was asked for each of them.
    LutEditorModel& editor = editors_.editor(LutChannel::Green);
    int repaints = 0, repaintsAtPump = 0, filledAtPump = 0;
    editor.hooks().repaint = [&] { ++repaints; };
    pump_.at = 100;
    pump_.action = [&] {
        repaintsAtPump = repaints;
        for (int i = 0; i < kLutEntries; ++i)
            filledAtPump += editor.table()[i] == uint32_t(Pattern(0, i));
    };
    ASSERT_EQ(transfer_->ReadLutFromCamera(LutChannel::Green, editor), 1);
    EXPECT_GE(repaintsAtPump, 100);
    EXPECT_GE(filledAtPump, 100);
    EXPECT_LT(filledAtPump, kLutEntries);
}

// The entry register is unsigned: all bits set (-1) is the camera's way of saying 4095.
TEST_P(LutTransferSim, AllBitsSetIsReadAs4095) {
    camera().SetLutEntry(0, 7, -1);
    camera().SetLutEntry(0, 8, 0);
    ASSERT_EQ(transfer_->ReadLutFromCamera(LutChannel::Green, editors_.editor(LutChannel::Green)),
              1);
    EXPECT_FALSE(transfer_->OutOfRange());
    EXPECT_EQ(editors_.table(LutChannel::Green)[7], 4095u) << "all bits set read as 0";
    EXPECT_EQ(editors_.table(LutChannel::Green)[8], 0u);
}

TEST_P(LutTransferSim, WritesATableAndKeepsTheEditorMode) {
    LutEditorModel& source = editors_.editor(LutChannel::Green);
    for (int i = 0; i < kLutEntries; ++i) source.table()[i] = 4095 - i;
    std::vector<LutEditorMode> modes;
    source.hooks().modeChanged = [&](LutEditorMode mode) { modes.push_back(mode); };
    ASSERT_EQ(transfer_->WriteLutToCamera(source, LutChannel::Green), 1);
    for (int i = 0; i < kLutEntries; ++i) ASSERT_EQ(camera().LutEntry(0, i), 4095 - i) << i;
    EXPECT_EQ(modes, (std::vector{LutEditorMode::View, LutEditorMode::Edit}));
    EXPECT_EQ(progress_.shown.size(), 1u);
    EXPECT_EQ(progress_.shown[0].rfind("Now, writing camera lut data. ", 0), 0u);
    ExpectRegistersRestored();
    EXPECT_EQ(busy_, (std::vector<std::string>{"disable", "enable"}));
}

TEST_P(LutTransferSim, CancelKeepsTheEntriesSoFarAndRestoresTheRegisters) {
    LutTable& t = editors_.table(LutChannel::Green);
    t.fill(1234);
    progress_.cancelAfter = 50;
    EXPECT_EQ(transfer_->ReadLutFromCamera(LutChannel::Green, editors_.editor(LutChannel::Green)),
              0);
    EXPECT_EQ(t[49], uint32_t(Pattern(0, 49)));
    EXPECT_EQ(t[50], 1234u);
    EXPECT_EQ(progress_.closed, 1);
    ExpectRegistersRestored();
}

TEST_P(LutTransferSim, CancelledWriteStopsAndRestores) {
    LutEditorModel& source = editors_.editor(LutChannel::Green);
    source.table().fill(5);
    progress_.cancelAfter = 10;
    EXPECT_EQ(transfer_->WriteLutToCamera(source, LutChannel::Green), 0);
    EXPECT_EQ(camera().LutEntry(0, 9), 5);
    EXPECT_EQ(camera().LutEntry(0, 10), Pattern(0, 10));
    ExpectRegistersRestored();
}

// Two exchanges in a row without an answer end the transfer: the camera is taken as gone, so
// neither the third attempt nor the setting back of its selector and index is waited out.
TEST_P(LutTransferSim, CameraThatStopsAnsweringMidTable) {
    transfer_->SetTimeout(100);
    bool stopped = false;
    transfer_->hooks().cameraStopped = [&] { stopped = true; };
    const LutChannel first = IsMonochrome(GetParam()) ? LutChannel::Green : LutChannel::Red;
    editors_.table(first).fill(1234);
    editors_.table(LutChannel::Blue).fill(1234);
    pump_.at = 100;  // after entry 99 was stored
    pump_.action = [this] { sim_.server->SetFault(sim::Fault::Silent); };
    EXPECT_EQ(transfer_->ReadAllLutTables(editors_), 0);
    EXPECT_TRUE(transfer_->StoppedAnswering());
    EXPECT_TRUE(stopped);
    const LutTable& t = editors_.table(first);
    EXPECT_EQ(t[99], uint32_t(Pattern(LutSelectorValue(first), 99)));
    EXPECT_EQ(t[100], 1234u);
    EXPECT_EQ(editors_.table(LutChannel::Blue)[0], 1234u);  // no further channel was read
    std::vector<std::string> tx;
    for (const auto& line : sim_.fake.terminal)
        if (line.rfind("Tx: ", 0) == 0) tx.push_back(line.substr(4));
    ASSERT_GE(tx.size(), 2u);
    // Two attempts: the second only reads the sync register, since the camera stays silent
    // after the first timed out; then no more requests.
    EXPECT_EQ(tx[tx.size() - 2], "wr 0x01204C08 100");
    EXPECT_EQ(tx[tx.size() - 1], "rd 0x00000040") << "two attempts, then no more requests";
    ASSERT_FALSE(sim_.fake.messages.empty());
    EXPECT_EQ(sim_.fake.messages.back().text,
              "The camera stopped answering at LUT Index (0x01204C08)\nThe table holds the 100 "
              "entries read before. The camera's LUT selector and index were not set back.");
    EXPECT_EQ(busy_.back(), "enable");
}

// The bytes of the requests a table write sends before entry `entries`, for `value` everywhere.
size_t WriteRequestBytes(int entries, int selector, int value) {
    char text[64];
    size_t bytes = 2 * std::strlen("rd 0x01204C00\r\n");  // selector and index saved
    bytes += std::snprintf(text, sizeof text, "wr 0x01204C00 %d\r\n", selector);
    for (int i = 0; i < entries; ++i) {
        bytes += std::snprintf(text, sizeof text, "wr 0x01204C08 %d\r\n", i);
        bytes += std::snprintf(text, sizeof text, "wr 0x01204C0C %d\r\n", value);
    }
    return bytes;
}

// The line breaks in the middle of entry 100's index write: the entry gets its three attempts,
// each failing at once, the transfer stops, and the entries before it are in the camera.
TEST_P(LutTransferSim, LineThatBreaksMidTableStopsAtOnce) {
    LutEditorModel& source = editors_.editor(LutChannel::Green);
    source.table().fill(5);
    test::FailingTransport& line = sim_.BreakLineAfter(WriteRequestBytes(100, 0, 5) + 7);
    EXPECT_EQ(transfer_->WriteLutToCamera(source, LutChannel::Green), 0);
    EXPECT_EQ(camera().LutEntry(0, 99), 5);
    EXPECT_EQ(camera().LutEntry(0, 100), Pattern(0, 100));
    // Three attempts at entry 100, then the selector and the index cannot be put back either.
    EXPECT_EQ(line.failedWrites(), 3 + 2);
    EXPECT_EQ(busy_, (std::vector<std::string>{"disable", "enable"}));
    EXPECT_EQ(progress_.closed, 1);
}

TEST_P(LutTransferSim, SelectorReadFailureChangesNothing) {
    sim_.server->SetFault(sim::Fault::NoEquals);
    LutEditorModel& e = editors_.editor(LutChannel::Green);
    EXPECT_EQ(transfer_->ReadLutFromCamera(LutChannel::Green, e), 0);
    EXPECT_EQ(e.mode(), LutEditorMode::Edit);
    EXPECT_TRUE(progress_.shown.empty());
    EXPECT_EQ(busy_, (std::vector<std::string>{"disable", "enable"}));
    EXPECT_EQ(camera().WriteCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, LutTransferSim,
                         testing::Values(CameraFamily::Mono8K, CameraFamily::Color8K,
                                         CameraFamily::Mono16K));

// --- Entries the camera reports above 4095 ---------------------------------------------------

struct OutOfRangeCase {
    const char* name;
    int32_t reported;  // what the camera holds in Green's entry 100
    const char* text;
};

class LutEntryAboveTheRange : public testing::TestWithParam<OutOfRangeCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.Open());
        ASSERT_TRUE(sim_.session->Identify());
        for (int sel = 0; sel < 3; ++sel)
            for (int i = 0; i < kLutEntries; ++i)
                sim_.camera().SetLutEntry(sel, i, Pattern(sel, i));
        sim_.camera().Set(test::ToolAddress(sim_.camera(), cmd::LutIndex), 77);
    }
    test::SimFixture sim_{CameraFamily::Color8K};
    LutEditorSet editors_;
};

// The read stops at the entry and names it; the table keeps the entries before it and nothing
// else. Fault caught: the value saved as 4095, a clamp that makes up an entry the camera never
// had.
TEST_P(LutEntryAboveTheRange, EndsTheReadNamingTheEntry) {
    const OutOfRangeCase& c = GetParam();
    const int green = LutSelectorValue(LutChannel::Green);
    sim_.camera().SetLutEntry(green, 100, c.reported);
    editors_.table(LutChannel::Green).fill(1234);
    editors_.table(LutChannel::Blue).fill(1234);
    LutTransfer transfer(sim_.command(), sim_.session->model(), sim_.fake.host());
    EXPECT_EQ(transfer.ReadAllLutTables(editors_), 0);
    ASSERT_TRUE(transfer.OutOfRange());
    const LutEntryOutOfRange& bad = *transfer.OutOfRange();
    EXPECT_EQ(bad.channel, LutChannel::Green);
    EXPECT_EQ(bad.entry, 100);
    EXPECT_EQ(OutOfRangeText(bad, CameraFamily::Color8K), c.text);
    const LutTable& t = editors_.table(LutChannel::Green);
    EXPECT_EQ(t[99], uint32_t(Pattern(green, 99)));
    EXPECT_EQ(t[100], 1234u) << "no value stands for the one the camera reported";
    EXPECT_EQ(editors_.table(LutChannel::Blue)[0], 1234u) << "no further table was read";
    EXPECT_FALSE(transfer.StoppedAnswering());
    EXPECT_EQ(sim_.camera().Get(test::ToolAddress(sim_.camera(), cmd::LutIndex)), 77)
        << "the camera's index was set back";
    EXPECT_TRUE(sim_.fake.messages.empty()) << "the front end says what failed";
}

INSTANTIATE_TEST_SUITE_P(
    Values, LutEntryAboveTheRange,
    testing::Values(
        OutOfRangeCase{"OnePastTheTop", 4096,
                       "LUT Green entry 100: the camera reported 4096, above 4095"},
        OutOfRangeCase{"ThirteenBits", 5000,
                       "LUT Green entry 100: the camera reported 5000, above 4095"},
        // high bits set other than all of them: still above the range, not below zero
        OutOfRangeCase{"NegativeReply", -3,
                       "LUT Green entry 100: the camera reported 4294967293, above 4095"},
        OutOfRangeCase{"TopBitOnly", INT32_MIN,
                       "LUT Green entry 100: the camera reported 2147483648, above 4095"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChannelNameCase {
    LutChannel channel;
    CameraFamily family;
    const char* text;
};

class LutOutOfRangeText : public testing::TestWithParam<ChannelNameCase> {};

TEST_P(LutOutOfRangeText, NamesTheTableAsTheEditorWindowDoes) {
    const ChannelNameCase& c = GetParam();
    EXPECT_EQ(OutOfRangeText({c.channel, 7, 9999}, c.family), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, LutOutOfRangeText,
    testing::Values(ChannelNameCase{LutChannel::Red, CameraFamily::Color8K,
                                    "LUT Red entry 7: the camera reported 9999, above 4095"},
                    ChannelNameCase{LutChannel::Blue, CameraFamily::Color8K,
                                    "LUT Blue entry 7: the camera reported 9999, above 4095"},
                    // a monochrome camera's one table is no green one
                    ChannelNameCase{
                        LutChannel::Green, CameraFamily::Mono16K,
                        "LUT Monochrome entry 7: the camera reported 9999, above 4095"}));

// --- Retry rules on a scripted line ----------------------------------------------------------

// A LUT camera on a scripted line; `fail` decides per request whether to answer with an error.
class LutScripted : public testing::Test {
  protected:
    LutScripted() {
        line_.SetScript([this](const std::string& request) { return Answer(request); });
        channel_.Open(Transport::ComPort, 9600, 0);
        model_.family = CameraFamily::Mono8K;
    }

    std::string Answer(const std::string& request) {
        requests_.push_back(request.substr(0, request.find('\r')));
        if (fail_ && fail_(requests_.back())) return "Error: refused\r\nOK>\r\n";
        unsigned address = 0, value = 0;
        char reply[64];
        if (std::sscanf(request.c_str(), "wr 0x%X %u", &address, &value) == 2) {
            if (address == 0x01204C08) index_ = value;
            if (address == 0x01204C00) selector_ = value;
            if (address == 0x01204C0C) table_[index_] = value;
            std::snprintf(reply, sizeof reply, "0x%08X=%u\r\nOK>\r\n", address, value);
            return reply;
        }
        std::sscanf(request.c_str(), "rd 0x%X", &address);
        value = address == 0x01204C00 ? selector_ : address == 0x01204C08 ? index_ : table_[index_];
        std::snprintf(reply, sizeof reply, "0x%08X=%u\r\nOK>\r\n", address, value);
        return reply;
    }

    int Count(const std::string& request) const {
        return int(std::count(requests_.begin(), requests_.end(), request));
    }

    test::FakeHost fake_;
    test::ScriptedTransport line_;
    CommChannel channel_{fake_.host(), {&line_, nullptr, nullptr, nullptr}};
    CommandTable table_cmds_;
    OnlineStatusRegistry status_;
    Command command_{channel_, table_cmds_, status_, fake_.host()};
    CameraModel model_;
    std::function<bool(const std::string&)> fail_;
    std::vector<std::string> requests_;
    unsigned selector_ = 0, index_ = 33;
    unsigned table_[kLutEntries] = {};
    LutEditorSet editors_;
};

TEST_F(LutScripted, TwoFailedAttemptsAreRetried) {
    for (int i = 0; i < kLutEntries; ++i) table_[i] = i / 2;
    int refusals = 0;
    fail_ = [&](const std::string& r) { return r == "wr 0x01204C08 7" && refusals++ < 2; };
    LutTransfer transfer(command_, model_, fake_.host());
    ASSERT_EQ(transfer.ReadLutFromCamera(LutChannel::Green, editors_.editor(LutChannel::Green)), 1);
    EXPECT_EQ(Count("wr 0x01204C08 7"), 3);
    // The refused attempts leave nothing behind that a later read could take for its value.
    for (int i = 0; i < kLutEntries; ++i)
        ASSERT_EQ(editors_.table(LutChannel::Green)[i], uint32_t(i / 2)) << "entry " << i;
}

struct FailCase {
    const char* fault;
    const char* refused;  // refused from its `from`-th occurrence on (counted from 1)
    int from;
    bool write;
};

class LutScriptedFail : public LutScripted, public testing::WithParamInterface<FailCase> {};

TEST_P(LutScriptedFail, ThreeFailuresEndTheTransferAndRestoreTheRegisters) {
    const FailCase& c = GetParam();
    int seen = 0, refusals = 0;
    fail_ = [&](const std::string& r) {
        if (r != c.refused || ++seen < c.from) return false;
        ++refusals;
        return true;
    };
    for (int i = 0; i < kLutEntries; ++i) table_[i] = 100 + i;
    LutEditorModel& e = editors_.editor(LutChannel::Green);
    for (int i = 0; i < kLutEntries; ++i) e.table()[i] = c.write ? 200 + i : 9;
    LutTransfer transfer(command_, model_, fake_.host());
    const int result = c.write ? transfer.WriteLutToCamera(e, LutChannel::Green)
                               : transfer.ReadLutFromCamera(LutChannel::Green, e);
    EXPECT_EQ(result, 0) << c.fault;
    EXPECT_EQ(refusals, 3) << c.fault;
    // Entries 0..6 went through; entry 7 and later did not.
    if (c.write) {
        EXPECT_EQ(table_[6], 206u) << c.fault;
        EXPECT_EQ(table_[7], 107u) << c.fault;
    } else {
        EXPECT_EQ(e.table()[6], 106u) << c.fault;
        EXPECT_EQ(e.table()[7], 9u) << c.fault;
    }
    ASSERT_GE(requests_.size(), 2u);
    EXPECT_EQ(requests_[requests_.size() - 2], "wr 0x01204C00 0") << c.fault;
    EXPECT_EQ(requests_.back(), "wr 0x01204C08 33") << c.fault;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LutScriptedFail,
    testing::Values(FailCase{"index write of a read", "wr 0x01204C08 7", 1, false},
                    FailCase{"value read", "rd 0x01204C0C", 8, false},
                    FailCase{"index write of a write", "wr 0x01204C08 7", 1, true},
                    FailCase{"value write", "wr 0x01204C0C 207", 1, true}));

}  // namespace
}  // namespace cam
