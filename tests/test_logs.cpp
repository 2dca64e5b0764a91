// The logs of the communication window and the terminal without any window: the line ring with
// its cap, the terminal's time stamp, the terminal's send history, the saved files and the whole
// save with its questions.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "comm/TimeStamp.h"
#include "config/ToolSettings.h"
#include "files/LogFile.h"
#include "protocol/LogLines.h"
#include "protocol/SendHistory.h"
#include "support/FakeHost.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

// Checks the text logs from the line ring to the saved file, with plain values and no window.
// Numbered fills a LogLines with lines whose text carries their serial, so the tests of order, cap
// and lookup can work out the text they expect. The same lines go through Save in the LogFiles
// fixture, where a callback stands in for the file dialog and FakeHost answers the questions. The
// outcome is then read back from a temporary folder and its settings file. Time stamps and the
// send history are tested apart from the ring.
std::vector<std::string> NewestFirst(const LogLines& lines) {
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i) out.push_back(lines.NewestFirst(i));
    return out;
}

LogLines Numbered(size_t capacity, int count) {
    LogLines lines(capacity);
    for (int i = 0; i < count; ++i) lines.Add("line " + std::to_string(i));
    return lines;
}

// --- The line ring -------------------------------------------------------------------------------

TEST(LogLines, NewestOnTopOldestAtTheBottom) {
    const LogLines lines = Numbered(8, 3);
    EXPECT_EQ(NewestFirst(lines), (std::vector<std::string>{"line 2", "line 1", "line 0"}));
    EXPECT_EQ(lines.OldestFirst(0), "line 0");
    EXPECT_EQ(lines.OldestFirst(2), "line 2");
}

struct CapCase {
    size_t capacity;
    int added;
};

class LogLinesCap : public testing::TestWithParam<CapCase> {};

// Fault caught: the cap lets the log grow, drops the newest line instead of the oldest, or
// shuffles the order once the ring has wrapped (several times over).
TEST_P(LogLinesCap, EachNewLinePushesTheOldestOut) {
    const auto [capacity, added] = GetParam();
    const LogLines lines = Numbered(capacity, added);
    const size_t kept = std::min<size_t>(capacity, static_cast<size_t>(added));
    // Asserted rather than expected, since the loop below indexes up to this size.
    ASSERT_EQ(lines.size(), kept);
    // The total counts dropped lines too: with capacity 5 and 23 added, the size is 5 and the
    // total 23.
    EXPECT_EQ(lines.total(), static_cast<uint64_t>(added));
    for (size_t i = 0; i < kept; ++i)
        ASSERT_EQ(lines.NewestFirst(i), "line " + std::to_string(added - 1 - i)) << i;
    // Serials: the dropped lines are gone, the kept ones are found.
    if (added > static_cast<int>(kept)) {
        // For 5 and 23 this is serial 17, the last one dropped. With nothing dropped the
        // subtraction would wrap around, hence the condition.
        EXPECT_EQ(lines.BySerial(added - kept - 1), nullptr);
    }
    // The oldest kept serial is 18 in the same example, while 23 is the next to be given out and
    // so is not found yet.
    EXPECT_EQ(*lines.BySerial(added - kept), "line " + std::to_string(added - kept));
    EXPECT_EQ(lines.BySerial(added), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Caps, LogLinesCap,
                         testing::Values(CapCase{4096, 4096},    // exactly full: nothing dropped
                                         CapCase{4096, 4097},    // the message list's cap: one out
                                         CapCase{32786, 32787},  // the terminal's cap (not 32768)
                                         CapCase{5, 23},         // wrapped more than four times
                                         CapCase{1, 3}),         // a one-line log keeps the newest
                         [](const testing::TestParamInfo<CapCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so both numbers go in: "Cap5Add23".
                             return "Cap" + std::to_string(info.param.capacity) + "Add" +
                                    std::to_string(info.param.added);
                         });

TEST(LogLines, ClearEmptiesAndRestartsTheSerials) {
    // Nine lines in four places wrap the ring before Clear, so a position or count left over from
    // the wrap would show in the checks that follow.
    LogLines lines = Numbered(4, 9);
    lines.Clear();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.total(), 0u);
    EXPECT_EQ(lines.BySerial(0), nullptr);
    lines.Add("again");
    EXPECT_EQ(*lines.BySerial(0), "again");
    EXPECT_EQ(NewestFirst(lines), std::vector<std::string>{"again"});
}

// --- Time stamps ---------------------------------------------------------------------------------

struct StampCase {
    int64_t utcMillis;
    const char* stamp;
};

class TerminalStamp : public testing::TestWithParam<StampCase> {};

// Fault caught: the hour or the local time zone leaks in, or the fields lose their zero padding.
TEST_P(TerminalStamp, MinuteSecondMillisecondOfUtc) {
    // 1714996984005 leaves 184005 ms past the full hour: 3 min, 4 s and 5 ms, so "03:04:005" and
    // two blanks. One hour more gives the same stamp.
    EXPECT_EQ(TerminalTimeStamp(GetParam().utcMillis), GetParam().stamp);
}

// 2024-05-06 12:03:04.005 UTC is 1714996984005 ms after the epoch.
INSTANTIATE_TEST_SUITE_P(Moments, TerminalStamp,
                         testing::Values(StampCase{1714996984005, "03:04:005  "},
                                         StampCase{1714996984005 + 3600000, "03:04:005  "},
                                         StampCase{0, "00:00:000  "},
                                         StampCase{3599999, "59:59:999  "},
                                         StampCase{1714997039120, "03:59:120  "}));

TEST(TerminalStamp, NowIsStampedInTheSameShape) {
    const std::string stamp = TerminalTimeStamp();
    // The present time cannot be foreseen, so only the shape is checked: nine characters of digits
    // and colons plus two blanks. The size is asserted before single characters are looked at.
    ASSERT_EQ(stamp.size(), 11u);
    EXPECT_EQ(stamp[2], ':');
    EXPECT_EQ(stamp[5], ':');
    EXPECT_EQ(stamp.substr(9), "  ");
}

// --- The terminal's send history -----------------------------------------------------------------

TEST(SendHistory, UpWalksOlderLinesDownComesBackToTheDraft) {
    SendHistory history;
    history.Add("rd 0x01600310");
    history.Add("rd 0x00000044");
    history.Add("wr 0x01600310 1");
    // The last line sent is still in the edit: Up goes to the one before it.
    EXPECT_EQ(history.Older("wr 0x01600310 1"), "rd 0x00000044");
    // The argument is the text the edit shows at that moment, here what the call before returned.
    EXPECT_EQ(history.Older("rd 0x00000044"), "rd 0x01600310");
    EXPECT_EQ(history.Older("rd 0x01600310"), "rd 0x01600310") << "nothing older: stays";
    EXPECT_EQ(history.Newer("rd 0x01600310"), "rd 0x00000044");
    EXPECT_EQ(history.Newer("rd 0x00000044"), "wr 0x01600310 1");
    // The same text comes twice: first as the newest line in the history, then as the draft handed
    // to the first Older call. Only this second step ends the walk.
    EXPECT_EQ(history.Newer("wr 0x01600310 1"), "wr 0x01600310 1") << "back to the draft";
    EXPECT_FALSE(history.walking());
    EXPECT_EQ(history.Newer("typed"), "typed") << "Down without a walk changes nothing";
}

TEST(SendHistory, DraftComesBackAfterTheWalk) {
    SendHistory history;
    history.Add("first");
    // This draft differs from the newest line, so nothing is skipped and Up shows "first" itself.
    EXPECT_EQ(history.Older("half typed"), "first");
    EXPECT_EQ(history.Newer("first"), "half typed");
}

TEST(SendHistory, RepeatsAndEmptyLinesAreKeptOnceOrNotAtAll) {
    SendHistory history;
    history.Add("a");
    history.Add("a");
    history.Add("");
    history.Add("b");
    // Four calls leave two lines: the "a" directly after an equal one and the empty line are not
    // stored.
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.Older(""), "b");
    EXPECT_EQ(history.Older("b"), "a");
    history.Add("c");  // a send ends the walk
    EXPECT_FALSE(history.walking());
    // The walk stood at "a" before the send. It now starts afresh from the newest end, where "c"
    // is skipped because the edit still holds it.
    EXPECT_EQ(history.Older("c"), "b");
}

TEST(SendHistory, KeepsTheNewestLinesOnceFull) {
    SendHistory history;
    for (size_t i = 0; i < SendHistory::kCapacity + 10; ++i) history.Add(std::to_string(i));
    EXPECT_EQ(history.size(), SendHistory::kCapacity);
    std::string shown = "draft";
    // Five steps more than there are lines, to show that the walk stops at the oldest. The lines
    // "0" to "9" were pushed out by the ten extra ones, which leaves "10".
    for (size_t i = 0; i < SendHistory::kCapacity + 5; ++i) shown = history.Older(shown);
    EXPECT_EQ(shown, "10") << "the oldest kept line";
}

// --- Saved files ---------------------------------------------------------------------------------

class LogFiles : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.path();
        settings_ = std::make_unique<ToolSettings>(dir_ + "/settings.ini");
    }
    // The settings are let go while the folder holding their file still exists; folder_ is
    // declared before settings_ for the same order on destruction.
    void TearDown() override { settings_.reset(); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    static std::string Read(const std::string& path) { return test::ReadBytes(path); }
    std::string StoredFolder() {
        std::string folder;
        // The marker keeps "nothing stored" apart from a real folder, which a plain path could not
        // do.
        return settings_->ReadPath(CommandLogFilePath, folder) ? folder : "<none>";
    }
    // Files in the folder other than the settings file.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename() != "settings.ini")
                names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no set order, so they are sorted to be
        // comparable with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Saves `lines`, answering the file dialog with `chosen`.
    LogSaveResult Save(const LogLines& lines, const LogFileFormat& format,
                       const std::string& chosen) {
        // The callback notes the folder and extension it was offered before it answers, so a test
        // can check what the dialog would have started with.
        return SaveLog(lines, format, *settings_, fake_.host(),
                       [this, chosen](const std::string& folder, const LogFileFormat& f) {
                           askedFolders_.push_back(folder);
                           askedExtensions_.push_back(f.extension);
                           return chosen;
                       });
    }

    test::TempFolder folder_;
    std::string dir_;
    std::unique_ptr<ToolSettings> settings_;
    test::FakeHost fake_;
    std::vector<std::string> askedFolders_;
    std::vector<std::string> askedExtensions_;
};

TEST_F(LogFiles, MessageListOldestFirstTerminalNewestFirstEveryLineCrLf) {
    const LogLines lines = Numbered(10, 3);
    // The last line ends in CR LF as well, so the text is not merely the lines joined by a
    // separator.
    EXPECT_EQ(LogFileText(lines, LogOrder::OldestFirst), "line 0\r\nline 1\r\nline 2\r\n");
    EXPECT_EQ(LogFileText(lines, LogOrder::NewestFirst), "line 2\r\nline 1\r\nline 0\r\n");
    EXPECT_EQ(LogFileText(LogLines(10), LogOrder::NewestFirst), "") << "an empty log";
    EXPECT_EQ(kMessageListFile.order, LogOrder::OldestFirst);
    EXPECT_EQ(kTerminalLogFile.order, LogOrder::NewestFirst);
    // The two closing lines differ by the blank before the exclamation mark, so one constant
    // cannot serve both logs.
    EXPECT_STREQ(kMessageListFile.doneLine, "Writing file has been done!");
    EXPECT_STREQ(kTerminalLogFile.doneLine, "Writing file has been done !");
}

struct ExtensionCase {
    const char* path;
    const char* expected;
};

class DefaultExtension : public testing::TestWithParam<ExtensionCase> {};

// Fault caught: a dot in a folder name counts as the file's extension, or a name that has one
// gets a second.
TEST_P(DefaultExtension, OnlyANameWithoutOneGetsIt) {
    // The extension is passed without its dot. In "/tmp/a.b/log" the only dot comes before the
    // last slash, so ".csv" is added, while "log.txt" keeps its own ending.
    EXPECT_EQ(WithDefaultExtension(GetParam().path, "csv"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, DefaultExtension,
                         testing::Values(ExtensionCase{"/tmp/log", "/tmp/log.csv"},
                                         ExtensionCase{"/tmp/log.csv", "/tmp/log.csv"},
                                         ExtensionCase{"/tmp/log.txt", "/tmp/log.txt"},
                                         ExtensionCase{"/tmp/a.b/log", "/tmp/a.b/log.csv"},
                                         ExtensionCase{"log", "log.csv"}));

TEST_F(LogFiles, SaveWritesTheFileAndStoresItsFolder) {
    const LogLines lines = Numbered(10, 2);
    EXPECT_EQ(Save(lines, kTerminalLogFile, Path("t")), LogSaveResult::Written);
    EXPECT_EQ(Read(Path("t.csv")), "line 1\r\nline 0\r\n") << "no extension typed: .csv";
    EXPECT_EQ(StoredFolder(), dir_);
    EXPECT_EQ(askedExtensions_, std::vector<std::string>{"csv"});
    EXPECT_EQ(Files(), std::vector<std::string>{"t.csv"}) << "no temporary file left behind";
    EXPECT_TRUE(fake_.messages.empty());
    // The next save starts in the stored folder.
    EXPECT_EQ(Save(lines, kMessageListFile, Path("m.txt")), LogSaveResult::Written);
    // back() is the folder offered to the second save, the first one made with a folder already
    // stored.
    EXPECT_EQ(askedFolders_.back(), dir_);
    EXPECT_EQ(Read(Path("m.txt")), "line 0\r\nline 1\r\n");
}

TEST_F(LogFiles, ReplaceAnsweredNoWritesNothingAndStoresNoFolder) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before Save
    // looks at the file. Binary mode keeps the CR LF as written.
    std::ofstream(Path("old.txt"), std::ios::binary) << "keep me\r\n";
    fake_.answer = MessageResult::No;
    EXPECT_EQ(Save(Numbered(10, 2), kMessageListFile, Path("old.txt")), LogSaveResult::Declined);
    EXPECT_EQ(Read(Path("old.txt")), "keep me\r\n");
    EXPECT_EQ(StoredFolder(), "<none>");
    ASSERT_EQ(fake_.messages.size(), 1u);
    EXPECT_EQ(fake_.messages[0].text,
              Path("old.txt") + "\nThis file already exists.\nReplace existing file?");
    EXPECT_EQ(fake_.messages[0].icon, MessageIcon::Question);
    // The messages add up in fake_, so the first question is checked before the second save asks
    // again.
    fake_.answer = MessageResult::Yes;
    EXPECT_EQ(Save(Numbered(10, 2), kMessageListFile, Path("old.txt")), LogSaveResult::Written);
    EXPECT_EQ(Read(Path("old.txt")), "line 0\r\nline 1\r\n");
}

TEST_F(LogFiles, CancelDoesNothing) {
    EXPECT_EQ(Save(Numbered(10, 2), kMessageListFile, ""), LogSaveResult::Cancelled);
    EXPECT_TRUE(Files().empty());
    // Cancelling leaves the stored folder alone, unlike a failed write, which stores it.
    EXPECT_EQ(StoredFolder(), "<none>");
    EXPECT_TRUE(fake_.messages.empty());
}

TEST_F(LogFiles, UnwritableFileSaysWhereAndStillStoresTheFolder) {
    const std::string missing = Path("no-such-folder/log.txt");
    EXPECT_EQ(Save(Numbered(10, 2), kMessageListFile, missing), LogSaveResult::Failed);
    // The file does not exist, so no replace question comes before the error and the one message
    // is the failure itself.
    ASSERT_EQ(fake_.messages.size(), 1u);
    EXPECT_EQ(fake_.messages[0].text, "File open error !\n" + missing);
    EXPECT_EQ(fake_.messages[0].icon, MessageIcon::Error);
    // The folder does not exist, so it reads back as the current directory.
    std::string folder;
    settings_->ReadPath(CommandLogFilePath, folder);
    EXPECT_EQ(folder, fs::current_path().string());
}

}  // namespace
}  // namespace cam
