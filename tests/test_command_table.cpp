#include <gtest/gtest.h>

#include "protocol/CommandTable.h"
#include "protocol/ModelConfig.h"

namespace cam {
namespace {

struct FindCase {
    const char* text;
    CameraFamily family;
    int expected;
    const char* fault;
};

class FindCmd : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCmd, FindsFirstExactMatch) {
    CommandTable table;
    EXPECT_EQ(table.FindCmdByAddressText(GetParam().text, GetParam().family), GetParam().expected)
        << GetParam().fault;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCmd,
    ::testing::Values(
        FindCase{"0x0100604C", CameraFamily::Color8K, 51, "shared divider register is 51"},
        FindCase{"0x0100604C", CameraFamily::Mono16K, 52, "Mono16K owns the pre divider"},
        FindCase{"0x0100604c", CameraFamily::Color8K, -1, "lower-case hex must not match"},
        FindCase{"0100604C", CameraFamily::Color8K, -1, "missing 0x must not match"},
        FindCase{" 0x0100604C", CameraFamily::Color8K, -1, "blanks are not trimmed"},
        FindCase{"0x01600314", CameraFamily::Color8K, 111, "first of 111/120 wins"},
        FindCase{"0x01600318", CameraFamily::Color8K, 112, "first of 112/121 wins"},
        FindCase{"0x01600320", CameraFamily::Color8K, 113, "first of 113/122 wins"},
        FindCase{"0x01600000", CameraFamily::Color8K, 0, "first row"},
        FindCase{"0x01501110", CameraFamily::Color8K, 123, "last row"}));

TEST(CommandTable, AddressesAndReplacement) {
    CommandTable table;
    EXPECT_EQ(table.GetCmdAddress(119), 0x00010004u);
    EXPECT_EQ(table.GetCmdAddress(0), 0x01600000u);
    for (int id = 0; id < CommandTable::kCount; ++id) {
        const std::string& t = table.GetCmdAddressText(id);
        ASSERT_EQ(t.size(), 10u) << id;
        EXPECT_LT(table.GetCmdAddress(id), 0x80000000u) << id;
    }
    EXPECT_FALSE(table.SetCmdAddressText(124, "0x00000000"));
    for (int id = 0; id < CommandTable::kCount; ++id)
        EXPECT_EQ(table.GetCmdAddressText(id), CommandTable::DefaultAddressTexts()[id]);
}

TEST(CommandTable, Mono16KSubstitutionSwapsCountersAndStays) {
    CommandTable table;
    ApplyAddressSubstitution(table, CameraFamily::Mono16K);
    EXPECT_EQ(table.GetCmdAddressText(55), "0x0120C054");
    EXPECT_EQ(table.GetCmdAddressText(56), "0x0120C050");
    EXPECT_EQ(table.GetCmdAddressText(41), "0x01001064");
    EXPECT_EQ(table.GetCmdAddressText(43), "0x0100106C");
    ApplyAddressSubstitution(table, CameraFamily::Color8K);  // nothing restores the texts
    EXPECT_EQ(table.GetCmdAddressText(56), "0x0120C050");
    EXPECT_EQ(table.FindCmdByAddressText("0x01001064", CameraFamily::Mono16K), 41);
}

struct ModelParamCase {
    CameraFamily family;
    int ccmIndex;
    std::vector<int> notRead;
};

TEST(ModelConfig, IsModelParamPerFamily) {
    const ModelParamCase cases[] = {
        {CameraFamily::Mono8K, 1, {26, 52, 53, 54, 65, 66, 71, 79, 85, 91, 93, 103}},
        {CameraFamily::Color8K, 0, {26, 52, 54, 61, 64, 66, 68, 117, 118, 95, 103}},
        {CameraFamily::Mono16K, 0, {51, 71, 74, 79, 91, 93, 103, 117, 118}},
    };
    for (const auto& c : cases) {
        int refused = 0;
        for (int id = 0; id < CommandTable::kCount; ++id) {
            bool listed = std::find(c.notRead.begin(), c.notRead.end(), id) != c.notRead.end();
            if (listed) {
                EXPECT_FALSE(IsModelParam(id, c.family, c.ccmIndex)) << id;
            }
            refused += IsModelParam(id, c.family, c.ccmIndex) ? 0 : 1;
        }
        EXPECT_GE(refused, static_cast<int>(c.notRead.size()));
    }
    EXPECT_TRUE(IsModelParam(95, CameraFamily::Color8K, 1)) << "UserSet1 reads the matrix";
    EXPECT_TRUE(IsModelParam(51, CameraFamily::Mono8K, 0));
    EXPECT_TRUE(IsModelParam(52, CameraFamily::Mono16K, 0));
    EXPECT_TRUE(IsModelParam(61, CameraFamily::Mono8K, 0)) << "Mono8K has TDI";
    for (int id = 0; id < CommandTable::kCount; ++id)
        EXPECT_FALSE(IsModelParam(id, CameraFamily::Unidentified, 1)) << id;
}

TEST(ModelConfig, ExactRefusalCounts) {
    auto count = [](CameraFamily f, int ccm) {
        int n = 0;
        for (int id = 0; id < CommandTable::kCount; ++id) n += IsModelParam(id, f, ccm) ? 0 : 1;
        return n;
    };
    EXPECT_EQ(count(CameraFamily::Mono8K, 0), 1 + 3 + 2 + 1 + 13 + 11);
    EXPECT_EQ(count(CameraFamily::Color8K, 1), 1 + 3 + 6 + 1 + 2);
    EXPECT_EQ(count(CameraFamily::Color8K, 0), 1 + 3 + 6 + 1 + 2 + 9);
    EXPECT_EQ(count(CameraFamily::Mono16K, 0), 1 + 1 + 1 + 13 + 11 + 2);
}

}  // namespace
}  // namespace cam
