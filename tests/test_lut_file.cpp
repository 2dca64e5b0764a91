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
constexpr uint32_t kBefore = 7;  // every entry before a read

class LutFileTest : public testing::Test {
  protected:
    void SetUp() override {
        for (LutChannel c : kChannels) editors_.table(c).fill(kBefore);
    }

    std::string Path(const std::string& name) const { return folder_ / name; }
    int Read(const std::string& text, CameraFamily family) {
        test::WriteBytes(Path("in.csv"), text);
        return ReadLutFile(Path("in.csv"), family, editors_, fake_.host());
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : fake_.messages) texts.push_back(m.text);
        return texts;
    }

    test::FakeHost fake_;
    LutEditorSet editors_;
    test::TempFolder folder_;
};

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

// --- Writing and reading back --------------------------------------------------------------

class LutFileFamily : public LutFileTest, public testing::WithParamInterface<CameraFamily> {};

TEST_P(LutFileFamily, WritesTheFamilyFormatAndReadsItBack) {
    const bool mono = IsMonochrome(GetParam());
    for (int i = 0; i < kLutEntries; ++i) {
        editors_.table(LutChannel::Red)[i] = i;
        editors_.table(LutChannel::Green)[i] = 4095 - i;
        editors_.table(LutChannel::Blue)[i] = i / 3;
    }
    const std::string path = Path("out.csv");
    ASSERT_EQ(WriteLutFile(path, GetParam(), editors_, fake_.host()), 1);
    const std::string text = test::ReadBytes(path);
    EXPECT_TRUE(text.starts_with(mono ? "GammaData\r\n4095\r\n4094\r\n"
                                      : "GammaData (R G B)\r\n0,4095,0\r\n1,4094,0\r\n"));
    EXPECT_TRUE(text.ends_with(mono ? "\r\n0\r\n" : "\r\n4095,0,1365\r\n"));
    EXPECT_EQ(test::CountLines(text), 4097);

    LutTable written[3];
    for (LutChannel c : kChannels) {
        written[int(c)] = editors_.table(c);
        editors_.table(c).fill(0);
    }
    ASSERT_EQ(ReadLutFile(path, GetParam(), editors_, fake_.host()), 1);
    EXPECT_EQ(editors_.table(LutChannel::Green), written[1]);
    if (!mono) {
        EXPECT_EQ(editors_.table(LutChannel::Red), written[0]);
        EXPECT_EQ(editors_.table(LutChannel::Blue), written[2]);
    }
    for (LutChannel c : kChannels) EXPECT_EQ(editors_.editor(c).mode(), kViewMode);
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
    for (const Entry& e : c.entries)
        EXPECT_EQ(editors_.table(e.channel)[e.index], e.value)
            << c.rule << ": channel " << int(e.channel) << " entry " << e.index;
    // Only a complete read puts the editors into View Mode.
    for (LutChannel ch : kChannels)
        EXPECT_EQ(editors_.editor(ch).mode(), c.result ? kViewMode : kEditMode) << c.rule;
}

constexpr auto R = LutChannel::Red;
constexpr auto G = LutChannel::Green;
constexpr auto B = LutChannel::Blue;
constexpr auto kMono8K = CameraFamily::Mono8K;
constexpr auto kMono16K = CameraFamily::Mono16K;
constexpr auto kColor8K = CameraFamily::Color8K;

INSTANTIATE_TEST_SUITE_P(
    Rules, LutFileRule,
    testing::Values(RuleCase{"colour file on a monochrome camera stops at its first line",
                             kMono8K,
                             "GammaData (R G B)\r\n1,2,3\r\n4,5,6\r\n",
                             0,
                             "Invalid data count format",
                             2,
                             {{G, 0, kBefore}}},
                    RuleCase{"monochrome file on a colour camera stops at its first line",
                             kColor8K,
                             "GammaData\r\n1\r\n2\r\n",
                             0,
                             "Invalid line format",
                             2,
                             {{G, 0, kBefore}}},
                    RuleCase{"letters and blanks are ignored, digits join",
                             kColor8K,
                             "GammaData (R G B)\r\n12a3, 4 5,6\r\n",
                             1,
                             "",
                             0,
                             {{R, 0, 123}, {G, 0, 45}, {B, 0, 6}, {G, 1, kBefore}}},
                    RuleCase{"a monochrome line fills Red and Blue with its other fields",
                             kMono16K,
                             "GammaData\r\n5\r\n6,9\r\n",
                             1,
                             "",
                             0,
                             {{R, 0, 0}, {G, 0, 5}, {B, 0, 0}, {G, 1, 6}, {B, 1, 9}}},
                    RuleCase{"ten data lines change ten entries",
                             kMono8K,
                             "GammaData\r\n" + Lines(10, "100"),
                             1,
                             "",
                             0,
                             {{G, 9, 100}, {G, 10, kBefore}}},
                    RuleCase{"a 4097th data line is too many, after 4096 were stored",
                             kMono8K,
                             "GammaData\r\n" + Lines(4097, "3"),
                             0,
                             "Too many data",
                             4098,
                             {{G, 4095, 3}}},
                    RuleCase{"only the first value above the range is reported",
                             kColor8K,
                             "GammaData (R G B)\r\n1,2,3\r\n4,5000,6\r\n7,8,4096\r\n",
                             1,
                             "Invalid data value: Line(1) : Value(5000)",
                             0,
                             {{G, 1, 4095}, {B, 2, 4095}}},
                    RuleCase{"too many digits count as too large",
                             kMono8K,
                             "GammaData\r\n123456789012345\r\n",
                             1,
                             "Invalid data value: Line(0) : Value(2147483647)",
                             0,
                             {{G, 0, 4095}}},
                    RuleCase{"an empty trailing line in a colour file is an invalid line",
                             kColor8K,
                             "GammaData (R G B)\r\n1,2,3\r\n4,5,6\r\n\r\n",
                             0,
                             "Invalid line format",
                             4,
                             {{B, 1, 6}}},
                    RuleCase{"LF alone ends a line",
                             kColor8K,
                             "GammaData (R G B)\n1,2,3\n4,5,6\n",
                             1,
                             "",
                             0,
                             {{B, 1, 6}}},
                    RuleCase{"CR alone ends a line",
                             kColor8K,
                             "GammaData (R G B)\r1,2,3\r4,5,6\r",
                             1,
                             "",
                             0,
                             {{R, 0, 1}, {B, 1, 6}, {R, 2, kBefore}}},
                    RuleCase{"mixed line ends",
                             kMono8K,
                             "GammaData\r\n1\n2\r3\r\n",
                             1,
                             "",
                             0,
                             {{G, 0, 1}, {G, 1, 2}, {G, 2, 3}, {G, 3, kBefore}}},
                    RuleCase{"the header is ignored whatever it holds",
                             kColor8K,
                             "1,2,3\r\n4,5,6\r\n",
                             1,
                             "",
                             0,
                             {{R, 0, 4}, {R, 1, kBefore}}},
                    RuleCase{"lines over 126 characters arrive in pieces",
                             kMono8K,
                             "GammaData\r\n" + std::string(130, ' ') + "9\r\n",
                             1,
                             "",
                             0,
                             {{G, 0, 0}, {G, 1, 9}, {G, 2, kBefore}}},
                    RuleCase{"the line of an error counts whole lines, not pieces",
                             kColor8K,
                             "GammaData (R G B)\r\n" + std::string(200, ' ') + "1,2,3\r\n7\r\n",
                             0,
                             "Invalid line format",
                             2,
                             {}}),
    [](const auto& info) { return "Rule" + std::to_string(info.index); });

// Text in memory (the fuzz target's way in) is read with the same rules as a file.
TEST_F(LutFileTest, TextReadsLikeAFile) {
    EXPECT_EQ(
        ReadLutText("mem.csv", "GammaData\r5\r6\r", CameraFamily::Mono8K, editors_, fake_.host()),
        1);
    EXPECT_EQ(editors_.table(LutChannel::Green)[1], 6u);
    EXPECT_EQ(
        ReadLutText("mem.csv", "GammaData\n1,2\n", CameraFamily::Color8K, editors_, fake_.host()),
        0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid line format\nline 2 of mem.csv"});
}

TEST_F(LutFileTest, MissingFileIsReportedWithTheReason) {
    const std::string path = Path("none.csv");
    EXPECT_EQ(ReadLutFile(path, CameraFamily::Mono8K, editors_, fake_.host()), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              path + "\nCouldn't open this file\nNo such file or directory"});
    EXPECT_EQ(fake_.messages[0].icon, MessageIcon::Error);
}

TEST_F(LutFileTest, FailedWriteKeepsThePreviousFile) {
    const std::string path = Path("sub");
    fs::create_directories(path);  // a folder where the file should go
    EXPECT_EQ(WriteLutFile(path, CameraFamily::Mono8K, editors_, fake_.host()), 0);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{path + "\nCouldn't open this file\nIs a directory"});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace cam
