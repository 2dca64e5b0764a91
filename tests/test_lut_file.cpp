// LUT files: the written format per family and every reading rule.

#include <gtest/gtest.h>

#include <filesystem>

#include "files/LutFile.h"
#include "lut/LutEditorSet.h"
#include "support/FakeHost.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

constexpr LutChannel kChannels[] = {LutChannel::Red, LutChannel::Green, LutChannel::Blue};
// Not zero, so a table that a refused read had cleared would differ from one left alone.
constexpr uint32_t kBefore = 7;  // every entry before a read

class LutFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // Only the tables are filled. The editors stay in their starting Edit Mode, which the rule
        // tests expect to find again after a refused read.
        for (LutChannel c : kChannels) editors_.table(c).fill(kBefore);
    }

    std::string Path(const std::string& name) const { return folder_ / name; }
    // Writes the text byte for byte, so line ends and NUL bytes reach the reader as given. The
    // name in.csv matters too, since the expected messages contain its path.
    int Read(const std::string& text, CameraFamily family) {
        test::WriteBytes(Path("in.csv"), text);
        return ReadLutFile(Path("in.csv"), family, editors_, fake_.host());
    }
    // Returns the texts in the order they were reported. Comparing the whole vector checks the
    // number of messages along with their wording.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : fake_.messages) texts.push_back(m.text);
        return texts;
    }

    static LutTable Unchanged() {
        LutTable table;
        table.fill(kBefore);
        return table;
    }

    test::FakeHost fake_;
    LutEditorSet editors_;
    test::TempFolder folder_;
};

// The end is added after the last line as well, so Lines(4096, "1,2,3") is a full set of data with
// no unfinished line.
std::string Lines(int count, const std::string& line, const std::string& end = "\r\n") {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + end;
    return text;
}

// --- Writing and reading back --------------------------------------------------------------

class LutFileFamily : public LutFileTest, public testing::WithParamInterface<CameraFamily> {};

// The expected format follows IsMonochrome, also for the Unidentified family, so that function
// alone decides which of the two formats a family is held to.
TEST_P(LutFileFamily, WritesTheFamilyFormatAndReadsItBack) {
    const bool mono = IsMonochrome(GetParam());
    for (int i = 0; i < kLutEntries; ++i) {
        // Each channel gets a different ramp, so swapped columns cannot pass. Entry 1 holds 1,
        // 4094 and 1 / 3 = 0, which gives the line "1,4094,0".
        editors_.table(LutChannel::Red)[i] = i;
        editors_.table(LutChannel::Green)[i] = 4095 - i;
        editors_.table(LutChannel::Blue)[i] = i / 3;
    }
    const std::string path = Path("out.csv");
    ASSERT_EQ(WriteLutFile(path, GetParam(), editors_, fake_.host()), 1);
    const std::string text = test::ReadBytes(path);
    // A monochrome file carries the Green table alone, so it starts at 4095 and counts down.
    EXPECT_TRUE(text.starts_with(mono ? "GammaData\r\n4095\r\n4094\r\n"
                                      : "GammaData (R G B)\r\n0,4095,0\r\n1,4094,0\r\n"));
    // The last entry is 4095 for Red, 4095 - 4095 = 0 for Green and 4095 / 3 = 1365 for Blue.
    EXPECT_TRUE(text.ends_with(mono ? "\r\n0\r\n" : "\r\n4095,0,1365\r\n"));
    // One header line and 4096 data lines.
    EXPECT_EQ(test::CountLines(text), 4097);

    LutTable written[3];
    for (LutChannel c : kChannels) {
        // The channel's number is the index here, so written[0], written[1] and written[2] below
        // are Red, Green and Blue.
        written[int(c)] = editors_.table(c);
        // Cleared after the copy, so that a match after reading can only come from the file.
        editors_.table(c).fill(0);
    }
    ASSERT_EQ(ReadLutFile(path, GetParam(), editors_, fake_.host()), 1);
    EXPECT_EQ(editors_.table(LutChannel::Green), written[1]);
    // Red and Blue are compared only for colour, because the monochrome file never held their
    // values.
    if (!mono) {
        EXPECT_EQ(editors_.table(LutChannel::Red), written[0]);
        EXPECT_EQ(editors_.table(LutChannel::Blue), written[2]);
    }
    // A complete read switches all three editors to View Mode, on a monochrome camera too. In Edit
    // Mode the next paint would put the curve of the edit points over the table that was read.
    for (LutChannel c : kChannels) EXPECT_EQ(editors_.editor(c).mode(), LutEditorMode::View);
    EXPECT_TRUE(fake_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Families, LutFileFamily,
                         testing::Values(CameraFamily::Mono8K, CameraFamily::Color8K,
                                         CameraFamily::Mono16K, CameraFamily::Unidentified));

// --- Reading rules -------------------------------------------------------------------------

// One entry of a table after the read: channel, index, value.
struct Entry {
    LutChannel channel;
    int index;
    uint32_t value;
};

struct RuleCase {
    const char* rule;
    CameraFamily family;
    std::string text;
    int result;
    std::string message;  // the one message's first line; "" for none
    int line;             // the file line the message names on its second line; 0 for none
    // Left empty for refused files, where the whole tables are compared with their old contents
    // instead.
    std::vector<Entry> entries;
};

class LutFileRule : public LutFileTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(LutFileRule, ReadsAsTheRuleSays) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(Read(c.text, c.family), c.result) << c.rule;
    std::vector<std::string> expected;
    if (!c.message.empty())
        expected.push_back(c.line == 0 ? c.message
                                       : c.message + "\nline " + std::to_string(c.line) + " of " +
                                             Path("in.csv"));
    EXPECT_EQ(Messages(), expected) << c.rule;
    for (const auto& m : fake_.messages) EXPECT_EQ(m.icon, MessageIcon::Error) << c.rule;
    // Spot checks of single entries. In the monochrome case "5" gives Green 5 and turns the 7 in
    // Red and Blue into 0, so fields the line lacks are written as zero; "6,9" gives Green 6 and
    // Blue 9.
    for (const Entry& e : c.entries)
        EXPECT_EQ(editors_.table(e.channel)[e.index], e.value)
            << c.rule << ": channel " << int(e.channel) << " entry " << e.index;
    // A refused file changes nothing; only a complete read puts the editors into View Mode.
    for (LutChannel ch : kChannels) {
        if (!c.result) {
            EXPECT_EQ(editors_.table(ch), Unchanged()) << c.rule << " changed a table";
        }
        EXPECT_EQ(editors_.editor(ch).mode(), c.result ? LutEditorMode::View : LutEditorMode::Edit)
            << c.rule;
    }
}

constexpr auto R = LutChannel::Red;
constexpr auto G = LutChannel::Green;
constexpr auto B = LutChannel::Blue;
constexpr auto kMono8K = CameraFamily::Mono8K;
constexpr auto kMono16K = CameraFamily::Mono16K;
constexpr auto kColor8K = CameraFamily::Color8K;
const std::string kMonoHeader = "GammaData\r\n";
const std::string kColorHeader = "GammaData (R G B)\r\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, LutFileRule,
    testing::Values(
        RuleCase{"colour file on a monochrome camera stops at its first line",
                 kMono8K,
                 kColorHeader + Lines(4096, "1,2,3"),
                 0,
                 "Invalid data count format",
                 2,
                 {}},
        RuleCase{"monochrome file on a colour camera stops at its first line",
                 kColor8K,
                 kMonoHeader + Lines(4096, "1"),
                 0,
                 "Invalid line format",
                 2,
                 {}},
        RuleCase{"letters in a value refuse the file",
                 kColor8K,
                 kColorHeader + "12a3, 45,6\r\n" + Lines(4095, "1,2,3"),
                 0,
                 "Invalid data value \"12a3\"",
                 2,
                 {}},
        RuleCase{"a minus sign is no digit",
                 kMono8K,
                 kMonoHeader + Lines(7, "1") + "-1\r\n" + Lines(4088, "1"),
                 0,
                 "Invalid data value \"-1\"",
                 9,
                 {}},
        RuleCase{"hexadecimal is no decimal value",
                 kMono8K,
                 kMonoHeader + "0x10\r\n" + Lines(4095, "1"),
                 0,
                 "Invalid data value \"0x10\"",
                 2,
                 {}},
        RuleCase{"a NUL byte after a digit",
                 kMono8K,
                 kMonoHeader + Lines(4095, "1") + std::string("1\0\r\n", 4),
                 0,
                 "Invalid data value \"1\\x00\"",
                 4097,
                 {}},
        RuleCase{"a word",
                 kColor8K,
                 kColorHeader + Lines(10, "1,2,3") + "1,two,3\r\n" + Lines(4085, "1,2,3"),
                 0,
                 "Invalid data value \"two\"",
                 12,
                 {}},
        RuleCase{"blanks around a value are allowed",
                 kColor8K,
                 kColorHeader + " 12 ,\t45, 6 \r\n" + Lines(4095, "1,2,3"),
                 1,
                 "",
                 0,
                 {{R, 0, 12}, {G, 0, 45}, {B, 0, 6}, {G, 1, 2}}},
        RuleCase{"a monochrome line fills Red and Blue with its other fields",
                 kMono16K,
                 kMonoHeader + "5\r\n6,9\r\n" + Lines(4094, "1"),
                 1,
                 "",
                 0,
                 {{R, 0, 0}, {G, 0, 5}, {B, 0, 0}, {G, 1, 6}, {B, 1, 9}}},
        RuleCase{"100 data lines are too few, named after the last line",
                 kMono8K,
                 kMonoHeader + Lines(100, "100"),
                 0,
                 "Too few data: 100 of 4096 entries",
                 102,
                 {}},
        RuleCase{"a 4097th data line is too many",
                 kMono8K,
                 kMonoHeader + Lines(4097, "3"),
                 0,
                 "Too many data",
                 4098,
                 {}},
        RuleCase{"a value above the range refuses the file",
                 kColor8K,
                 kColorHeader + "1,2,3\r\n4,5000,6\r\n" + Lines(4094, "7,8,9"),
                 0,
                 "Invalid data value \"5000\": outside 0 to 4095",
                 3,
                 {}},
        RuleCase{"too many digits count as too large",
                 kMono8K,
                 kMonoHeader + "123456789012345\r\n" + Lines(4095, "1"),
                 0,
                 "Invalid data value \"123456789012345\": outside 0 to 4095",
                 2,
                 {}},
        RuleCase{"an empty trailing line is no entry",
                 kColor8K,
                 kColorHeader + Lines(4096, "1,2,3") + "\r\n",
                 0,
                 "Invalid data value \"\"",
                 4098,
                 {}},
        RuleCase{"LF alone ends a line",
                 kColor8K,
                 "GammaData (R G B)\n" + Lines(4095, "1,2,3", "\n") + "4,5,6\n",
                 1,
                 "",
                 0,
                 {{R, 0, 1}, {B, 4094, 3}, {B, 4095, 6}}},
        RuleCase{"CR alone ends a line",
                 kMono8K,
                 "GammaData\r" + Lines(4095, "5", "\r") + "6\r",
                 1,
                 "",
                 0,
                 {{G, 0, 5}, {G, 4095, 6}}},
        RuleCase{"a blank line is no entry",
                 kMono8K,
                 kMonoHeader + Lines(2, "5") + " \r\n" + Lines(4094, "5"),
                 0,
                 "Invalid data value \"\"",
                 4,
                 {}},
        RuleCase{"without a header the first line is refused, not skipped",
                 kColor8K,
                 Lines(4096, "1,2,3"),
                 0,
                 "Missing header line (\"GammaData\")",
                 1,
                 {}},
        RuleCase{"an empty file has no header",
                 kMono8K,
                 "",
                 0,
                 "Missing header line (\"GammaData\")",
                 1,
                 {}},
        RuleCase{"a UTF-8 byte order mark before the header is ignored",
                 kMono8K,
                 "\xEF\xBB\xBF" + kMonoHeader + "9\r\n" + Lines(4095, "1"),
                 1,
                 "",
                 0,
                 {{G, 0, 9}, {G, 4095, 1}}},
        RuleCase{"a line over 126 characters is refused",
                 kMono8K,
                 kMonoHeader + std::string(130, ' ') + "9\r\n" + Lines(4095, "1"),
                 0,
                 "Invalid data value: the line is too long",
                 2,
                 {}},
        RuleCase{"a long header is one line, and errors name file lines",
                 kColor8K,
                 "GammaData" + std::string(200, 'x') + "\r\n" + Lines(4095, "1,2,3") + "7\r\n",
                 0,
                 "Invalid line format",
                 4097,
                 {}}),
    [](const auto& info) { return "Rule" + std::to_string(info.index); });

// Line ends of every kind within one file.
TEST_F(LutFileTest, MixedLineEndsEndLines) {
    std::string text = "GammaData\r\n";
    // Each value equals its index, so a line lost or counted twice shifts all later entries. The
    // ends rotate as CR LF, LF, CR, and a lone CR is followed by a digit, so it never pairs up
    // with an LF by accident.
    for (int i = 0; i < kLutEntries; ++i)
        text += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    // The message is looked up only if the assertion fails, when a refused read should have left
    // one.
    ASSERT_EQ(Read(text, CameraFamily::Mono8K), 1) << Messages()[0];
    for (int i = 0; i < kLutEntries; ++i)
        ASSERT_EQ(editors_.table(LutChannel::Green)[i], uint32_t(i)) << i;
}

// With clamping, values above the range become 4095 and the first one is reported with its line.
TEST_F(LutFileTest, ClampTakesValuesAboveTheRangeAsTheTop) {
    test::WriteBytes(Path("in.csv"), "GammaData (R G B)\r\n1,2,3\r\n4,5000,6\r\n" +
                                         Lines(4093, "7,8,9") + "7,8,99999\r\n");
    // The last argument turns clamping on. The read then counts as complete and returns 1,
    // although it also leaves a message.
    ASSERT_EQ(ReadLutFile(Path("in.csv"), CameraFamily::Color8K, editors_, fake_.host(), true), 1);
    EXPECT_EQ(editors_.table(LutChannel::Green)[1], 4095u);
    EXPECT_EQ(editors_.table(LutChannel::Blue)[4095], 4095u);
    // The neighbour of the clamped entry keeps its own value, so clamping touches only the value
    // that is too large.
    EXPECT_EQ(editors_.table(LutChannel::Blue)[4094], 9u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid data value \"5000\": outside 0 to "
                                                   "4095, clamped to 4095\nline 3 of " +
                                                   Path("in.csv")});
}

// Text in memory (the fuzz target's way in) is read with the same rules as a file.
TEST_F(LutFileTest, TextReadsLikeAFile) {
    // No file named mem.csv is created; the name serves for the messages. The two values before
    // Lines(4094, "1") complete the 4096 entries, and 6 lands in entry 1.
    EXPECT_EQ(ReadLutText("mem.csv", "GammaData\r5\r6\r" + Lines(4094, "1"), CameraFamily::Mono8K,
                          editors_, fake_.host()),
              1);
    EXPECT_EQ(editors_.table(LutChannel::Green)[1], 6u);
    // Two fields do not make a colour line. The format error comes before the count is judged, so
    // the text is not reported as having too few data.
    EXPECT_EQ(
        ReadLutText("mem.csv", "GammaData\n1,2\n", CameraFamily::Color8K, editors_, fake_.host()),
        0);
    // A single message also proves that the successful read before it reported nothing.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid line format\nline 2 of mem.csv"});
}

TEST_F(LutFileTest, MissingFileIsReportedWithTheReason) {
    const std::string path = Path("none.csv");
    EXPECT_EQ(ReadLutFile(path, CameraFamily::Mono8K, editors_, fake_.host()), 0);
    // Three lines: the path, the fixed text and the system's own wording for the error. The last
    // line depends on the C library and its locale.
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              path + "\nCouldn't open this file\nNo such file or directory"});
    EXPECT_EQ(fake_.messages[0].icon, MessageIcon::Error);
}

TEST_F(LutFileTest, FailedWriteKeepsThePreviousFile) {
    const std::string path = Path("sub");
    fs::create_directories(path);  // a folder where the file should go
    EXPECT_EQ(WriteLutFile(path, CameraFamily::Mono8K, editors_, fake_.host()), 0);
    EXPECT_TRUE(fs::is_directory(path));
    // The reason names the folder in the way, so the error of the failing step has to survive any
    // clean-up until the message is built.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{path + "\nCouldn't open this file\nIs a directory"});
    // A default-constructed directory_iterator is the end, so this counts the entries of the
    // folder. Only "sub" may be there; a temporary file left by the failed write would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace cam
