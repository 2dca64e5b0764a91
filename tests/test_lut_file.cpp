// LUT files: the written format per family and every reading rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/LutFile.h"
#include "lut/LutEditorSet.h"
#include "support/FakeHost.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

class LutFileTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("camlut-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        for (LutChannel c : kChannels) editors_.table(c).fill(7);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Read(const std::string& text, CameraFamily family) {
        const fs::path path = dir_ / "in.csv";
        std::ofstream(path, std::ios::binary) << text;
        return ReadLutFile(path.string(), family, editors_, fake_.host());
    }
    std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : fake_.messages) texts.push_back(m.text);
        return texts;
    }
    uint32_t R(int i) { return editors_.table(LutChannel::Red)[i]; }
    uint32_t G(int i) { return editors_.table(LutChannel::Green)[i]; }
    uint32_t B(int i) { return editors_.table(LutChannel::Blue)[i]; }

    static constexpr LutChannel kChannels[] = {LutChannel::Red, LutChannel::Green,
                                               LutChannel::Blue};
    test::FakeHost fake_;
    LutEditorSet editors_;
    fs::path dir_;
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
    const fs::path path = dir_ / "out.csv";
    ASSERT_EQ(WriteLutFile(path.string(), GetParam(), editors_, fake_.host()), 1);
    const std::string text = Slurp(path);
    EXPECT_TRUE(text.starts_with(mono ? "GammaData\r\n4095\r\n4094\r\n"
                                      : "GammaData (R G B)\r\n0,4095,0\r\n1,4094,0\r\n"));
    EXPECT_TRUE(text.ends_with(mono ? "\r\n0\r\n" : "\r\n4095,0,1365\r\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4097);

    LutTable written[3];
    for (LutChannel c : kChannels) {
        written[int(c)] = editors_.table(c);
        editors_.table(c).fill(0);
    }
    ASSERT_EQ(ReadLutFile(path.string(), GetParam(), editors_, fake_.host()), 1);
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

TEST_F(LutFileTest, ColourFileOnAMonochromeCameraStopsAtTheFirstLine) {
    EXPECT_EQ(Read("GammaData (R G B)\r\n1,2,3\r\n4,5,6\r\n", CameraFamily::Mono8K), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid data count format"});
    EXPECT_EQ(G(0), 7u);
    EXPECT_EQ(editors_.editor(LutChannel::Green).mode(), kEditMode);
}

TEST_F(LutFileTest, MonochromeFileOnAColourCameraStopsAtTheFirstLine) {
    EXPECT_EQ(Read("GammaData\r\n1\r\n2\r\n", CameraFamily::Color8K), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid line format"});
    EXPECT_EQ(G(0), 7u);
}

TEST_F(LutFileTest, LettersAndBlanksAreIgnoredAndDigitsJoin) {
    EXPECT_EQ(Read("GammaData (R G B)\r\n12a3, 4 5,6\r\n", CameraFamily::Color8K), 1);
    EXPECT_EQ(R(0), 123u);
    EXPECT_EQ(G(0), 45u);
    EXPECT_EQ(B(0), 6u);
    EXPECT_EQ(G(1), 7u);  // beyond the data lines nothing changes
}

TEST_F(LutFileTest, MonochromeLineFillsRedAndBlueWithItsOtherFields) {
    EXPECT_EQ(Read("GammaData\r\n5\r\n6,9\r\n", CameraFamily::Mono16K), 1);
    EXPECT_EQ(R(0), 0u);
    EXPECT_EQ(G(0), 5u);
    EXPECT_EQ(B(0), 0u);
    EXPECT_EQ(G(1), 6u);
    EXPECT_EQ(B(1), 9u);
}

TEST_F(LutFileTest, TenDataLinesChangeTenEntries) {
    EXPECT_EQ(Read("GammaData\r\n" + Lines(10, "100"), CameraFamily::Mono8K), 1);
    EXPECT_EQ(G(9), 100u);
    EXPECT_EQ(G(10), 7u);
}

TEST_F(LutFileTest, A4097thDataLineIsTooMany) {
    EXPECT_EQ(Read("GammaData\r\n" + Lines(4097, "3"), CameraFamily::Mono8K), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Too many data"});
    EXPECT_EQ(G(4095), 3u);
    EXPECT_EQ(editors_.editor(LutChannel::Green).mode(), kEditMode);
}

TEST_F(LutFileTest, OnlyTheFirstValueAboveTheRangeIsReported) {
    EXPECT_EQ(Read("GammaData (R G B)\r\n1,2,3\r\n4,5000,6\r\n7,8,4096\r\n", CameraFamily::Color8K),
              1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid data value: Line(1) : Value(5000)"});
    EXPECT_EQ(G(1), 4095u);
    EXPECT_EQ(B(2), 4095u);
    EXPECT_EQ(fake_.messages[0].icon, MessageIcon::Error);
}

TEST_F(LutFileTest, TooManyDigitsCountAsTooLarge) {
    EXPECT_EQ(Read("GammaData\r\n123456789012345\r\n", CameraFamily::Mono8K), 1);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Invalid data value: Line(0) : Value(2147483647)"});
    EXPECT_EQ(G(0), 4095u);
}

TEST_F(LutFileTest, EmptyTrailingLineInAColourFileIsAnInvalidLine) {
    EXPECT_EQ(Read("GammaData (R G B)\r\n1,2,3\r\n4,5,6\r\n\r\n", CameraFamily::Color8K), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid line format"});
    EXPECT_EQ(B(1), 6u);
}

TEST_F(LutFileTest, LfAloneIsALineEndToo) {
    EXPECT_EQ(Read("GammaData (R G B)\n1,2,3\n4,5,6\n", CameraFamily::Color8K), 1);
    EXPECT_EQ(B(1), 6u);
}

TEST_F(LutFileTest, HeaderIsIgnoredWhateverItHolds) {
    EXPECT_EQ(Read("1,2,3\r\n4,5,6\r\n", CameraFamily::Color8K), 1);
    EXPECT_EQ(R(0), 4u);
    EXPECT_EQ(R(1), 7u);
}

TEST_F(LutFileTest, LinesOver126CharactersArriveInPieces) {
    // 130 blanks and "9": the blank piece stores 0, then the rest stores 9.
    EXPECT_EQ(Read("GammaData\r\n" + std::string(130, ' ') + "9\r\n", CameraFamily::Mono8K), 1);
    EXPECT_EQ(G(0), 0u);
    EXPECT_EQ(G(1), 9u);
    EXPECT_EQ(G(2), 7u);
}

TEST_F(LutFileTest, MissingFileIsReported) {
    const std::string path = (dir_ / "none.csv").string();
    EXPECT_EQ(ReadLutFile(path, CameraFamily::Mono8K, editors_, fake_.host()), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{path + "\nCouldn't open this file"});
    EXPECT_EQ(fake_.messages[0].icon, MessageIcon::Error);
}

TEST_F(LutFileTest, FailedWriteKeepsThePreviousFile) {
    const fs::path path = dir_ / "sub";
    fs::create_directories(path);  // a folder where the file should go
    EXPECT_EQ(WriteLutFile(path.string(), CameraFamily::Mono8K, editors_, fake_.host()), 0);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{path.string() + "\nCouldn't open this file"});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace cam
