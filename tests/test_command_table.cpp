/*
 * Checks how commands and register addresses map to each other, and which commands each camera
 * family reads. A CommandTable starts with the texts of the static command list, is searched by
 * exact address text together with a family, and can have some addresses replaced in place for
 * Mono16K. The free functions beside it take no table: they look up an address across families,
 * bring an address into the table's spelling, turn register bits into a number and decide whether
 * a command is a model parameter.
 */
#include <gtest/gtest.h>

#include "protocol/CommandTable.h"
#include "protocol/ModelConfig.h"

namespace cam {
namespace {

// The fault text says what a failing case would mean and is printed with the mismatch.
struct FindCase {
    const char* text;
    CameraFamily family;
    std::optional<CmdId> expected;
    const char* fault;
};

class FindCmd : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCmd, FindsFirstExactMatch) {
    CommandTable table;
    // Some commands share a register, so the address alone does not settle the result: 0x0100604C
    // gives LineTriggerDivider for Color8K but LineTriggerPreDivider for Mono16K, and elsewhere
    // the expected command is the one that comes first in the table.
    EXPECT_EQ(table.FindCmdByAddressText(GetParam().text, GetParam().family), GetParam().expected)
        << GetParam().fault;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCmd,
    ::testing::Values(
        FindCase{"0x0100604C", CameraFamily::Color8K, cmd::LineTriggerDivider,
                 "shared divider register is 51"},
        FindCase{"0x0100604C", CameraFamily::Mono16K, cmd::LineTriggerPreDivider,
                 "Mono16K owns the pre divider"},
        FindCase{"0x0100604c", CameraFamily::Color8K, std::nullopt,
                 "lower-case hex must not match"},
        FindCase{"0100604C", CameraFamily::Color8K, std::nullopt, "missing 0x must not match"},
        FindCase{" 0x0100604C", CameraFamily::Color8K, std::nullopt, "blanks are not trimmed"},
        FindCase{"0x01600314", CameraFamily::Color8K, cmd::FlashLoad,
                 "user set load before data size"},
        FindCase{"0x01600318", CameraFamily::Color8K, cmd::FlashStore,
                 "user set save before parity"},
        FindCase{"0x01600320", CameraFamily::Color8K, cmd::UserSetDefaultSelector,
                 "default set before stop bits"},
        FindCase{"0x01600000", CameraFamily::Color8K, cmd::DeviceType, "first row"},
        FindCase{"0x01501110", CameraFamily::Color8K, cmd::EenOutput, "last row"}));

struct AnyFamilyCase {
    const char* text;
    std::optional<CmdId> expected;
    const char* fault;
};

class FindCmdOfAnyFamilyTest : public ::testing::TestWithParam<AnyFamilyCase> {};

// Whatever table the camera's family has changed, a register of some family is found.
TEST_P(FindCmdOfAnyFamilyTest, FindsTheRegisterOfSomeFamily) {
    // FindCmdOfAnyFamily is given only the text, so changing this local table could affect it only
    // through shared state. Both the 8k and the Mono16K black level address must still be found.
    CommandTable mono16k;
    ApplyMono16KAddresses(mono16k);  // a run on a Mono16K camera leaves no trace here
    EXPECT_EQ(FindCmdOfAnyFamily(GetParam().text), GetParam().expected) << GetParam().fault;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCmdOfAnyFamilyTest,
    ::testing::Values(AnyFamilyCase{"0x01209050", cmd::BlackLevel, "the 8k black level"},
                      AnyFamilyCase{"0x0120C050", cmd::BlackLevel, "Mono16K's own black level"},
                      AnyFamilyCase{"0x0BADF00D", std::nullopt, "no register of any family"},
                      AnyFamilyCase{"0x01209050 ", std::nullopt, "only the exact text"},
                      AnyFamilyCase{"0x0120c050", std::nullopt,
                                    "lower case is no address of the table"}));

// No expected text means the input is rejected as an address.
struct CanonicalCase {
    const char* text;
    std::optional<std::string> expected;
};

class CanonicalAddress : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(CanonicalAddress, WritesAddressesAsTheTableDoes) {
    // The result has "0x" and eight upper-case digits, the spelling that the exact table search
    // needs: "0x100101C" has seven digits and becomes "0x0100101C". Nine digits, no digits, a
    // character that is not hex and a missing prefix give nothing.
    EXPECT_EQ(CanonicalAddressText(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanonicalAddress,
    ::testing::Values(CanonicalCase{"0x0100101c", "0x0100101C"},
                      CanonicalCase{"0X0100101C", "0x0100101C"},
                      CanonicalCase{"0x100101C", "0x0100101C"}, CanonicalCase{"0x1", "0x00000001"},
                      CanonicalCase{"0x101303040", std::nullopt},  // more than 32 bits
                      CanonicalCase{"0x", std::nullopt}, CanonicalCase{"0x01G0101C", std::nullopt},
                      CanonicalCase{"100101C", std::nullopt}));

struct NumberCase {
    CmdId cmdId;
    int32_t bits;
    // 64 bits wide, because both 4294967295 and -1294967296 must fit.
    int64_t expected;
    const char* fault;
};

class FeatureNumberTest : public ::testing::TestWithParam<NumberCase> {};

// A register holds 32 bits; the number they stand for follows the feature's range.
TEST_P(FeatureNumberTest, ReadsTheBitsAsTheFeatureTakesThem) {
    EXPECT_EQ(FeatureNumber(GetParam().cmdId, GetParam().bits), GetParam().expected)
        << GetParam().fault;
}

// The same bits give two numbers: 3000000000 stays as it is for an exposure time but reads as
// 3000000000 - 4294967296 = -1294967296 for the black level, which takes negative values.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureNumberTest,
    ::testing::Values(NumberCase{cmd::ExposureTime, static_cast<int32_t>(3000000000u), 3000000000,
                                 "no negative exposure: unsigned"},
                      NumberCase{cmd::Width, -1, 4294967295, "all bits set of a width"},
                      NumberCase{cmd::BlackLevel, -1, -1, "black level takes negative values"},
                      NumberCase{cmd::BlackLevel, static_cast<int32_t>(3000000000u), -1294967296,
                                 "signed feature, top bit set"},
                      NumberCase{cmd::PixelFormat, static_cast<int32_t>(3000000000u), 3000000000,
                                 "a list of non-negative entries"},
                      NumberCase{cmd::FlashArea, -1, 4294967295,
                                 "no feature: unsigned, as the wire carries it"}));

TEST(CommandTable, AddressesAndReplacement) {
    CommandTable table;
    EXPECT_EQ(table.GetCmdAddress(cmd::BaudRate), 0x00010004u);
    EXPECT_EQ(table.GetCmdAddress(cmd::DeviceType), 0x01600000u);
    // A new table must repeat the static list exactly. Ten characters are "0x" and eight digits,
    // and the upper limit keeps the top bit of each address clear.
    for (const CommandInfo& c : Commands()) {
        const std::string& t = table.GetCmdAddressText(c.id);
        ASSERT_EQ(t.size(), 10u) << c.name;
        EXPECT_LT(table.GetCmdAddress(c.id), 0x80000000u) << c.name;
        EXPECT_EQ(t, c.addressText) << c.name;
    }
    // Command numbers end at 123, so adding a command moves both this limit and the last command
    // checked below.
    EXPECT_FALSE(CmdFromNumber(124)) << "no command past the last";
    EXPECT_FALSE(CmdFromNumber(-1));
    EXPECT_EQ(CmdFromNumber(123), cmd::EenOutput);
}

TEST(CommandTable, Mono16KSubstitutionSwapsCountersAndStays) {
    CommandTable table;
    // The substitution rewrites the table passed in, and the search below then goes by the new
    // texts. A later call for Color8K undoes nothing, so the original addresses need a new
    // CommandTable.
    ApplyAddressSubstitution(table, CameraFamily::Mono16K);
    EXPECT_EQ(table.GetCmdAddressText(cmd::BlackLevelMode), "0x0120C054");
    EXPECT_EQ(table.GetCmdAddressText(cmd::BlackLevel), "0x0120C050");
    EXPECT_EQ(table.GetCmdAddressText(cmd::ExtTriggerCount), "0x01001064");
    EXPECT_EQ(table.GetCmdAddressText(cmd::InputExtTriggerCount), "0x0100106C");
    ApplyAddressSubstitution(table, CameraFamily::Color8K);  // nothing restores the texts
    EXPECT_EQ(table.GetCmdAddressText(cmd::BlackLevel), "0x0120C050");
    EXPECT_EQ(table.FindCmdByAddressText("0x01001064", CameraFamily::Mono16K),
              cmd::ExtTriggerCount);
}

struct ModelParamCase {
    CameraFamily family;
    // Decides for Color8K whether the matrix commands are read: they are refused at 0 and read at
    // 1.
    int ccmIndex;
    // Commands the family must refuse; a sample, not the full list.
    std::vector<CmdId> notRead;
};

TEST(ModelConfig, IsModelParamPerFamily) {
    using namespace cmd;
    const ModelParamCase cases[] = {
        {CameraFamily::Mono8K,
         1,
         {FieldCount, LineTriggerPreDivider, LineTriggerMultiplier, LineTriggerPostDivider,
          Field1Gain, Field2Gain, AwbLink, CscEnable, ScParameter, WbCalibAoiWidth, CcmEnable,
          CcmA33}},
        {CameraFamily::Color8K,
         0,
         {FieldCount, LineTriggerPreDivider, LineTriggerPostDivider, TdiStage, TdiRowDirection,
          Field2Gain, FfcSampleFrames, ClFval, ClDval, CcmA11, CcmA33}},
        {CameraFamily::Mono16K,
         0,
         {LineTriggerDivider, AwbLink, FfcCalAlgorithm, CscEnable, WbCalibAoiWidth, CcmEnable,
          CcmA33, ClFval, ClDval}},
    };
    for (const auto& c : cases) {
        int refused = 0;
        for (const CommandInfo& command : Commands()) {
            const CmdId id = command.id;
            bool listed = std::find(c.notRead.begin(), c.notRead.end(), id) != c.notRead.end();
            if (listed) {
                EXPECT_FALSE(IsModelParam(id, c.family, c.ccmIndex)) << command.name;
            }
            // Counts refusals over the whole command list, so the total may exceed the sample but
            // must not fall below it.
            refused += IsModelParam(id, c.family, c.ccmIndex) ? 0 : 1;
        }
        EXPECT_GE(refused, static_cast<int>(c.notRead.size()));
    }
    EXPECT_TRUE(IsModelParam(cmd::CcmA11, CameraFamily::Color8K, 1)) << "UserSet1 reads the matrix";
    EXPECT_TRUE(IsModelParam(cmd::LineTriggerDivider, CameraFamily::Mono8K, 0));
    EXPECT_TRUE(IsModelParam(cmd::LineTriggerPreDivider, CameraFamily::Mono16K, 0));
    EXPECT_TRUE(IsModelParam(cmd::TdiStage, CameraFamily::Mono8K, 0)) << "Mono8K has TDI";
    // A camera whose family is not identified has no model parameters at all, even with the index
    // that lets Color8K read the matrix.
    for (const CommandInfo& command : Commands())
        EXPECT_FALSE(IsModelParam(command.id, CameraFamily::Unidentified, 1)) << command.name;
}

TEST(ModelConfig, ExactRefusalCounts) {
    // Counts the commands refused for a family. The exact totals catch a command that changes
    // sides without being in the samples above, and they must be adjusted when a new command is
    // refused.
    auto count = [](CameraFamily f, int ccm) {
        int n = 0;
        for (const CommandInfo& command : Commands()) n += IsModelParam(command.id, f, ccm) ? 0 : 1;
        return n;
    };
    EXPECT_EQ(count(CameraFamily::Mono8K, 0), 1 + 3 + 2 + 1 + 13 + 11);
    // Color8K refuses 13 commands at index 1 and 22 at index 0; the difference is the nine matrix
    // commands.
    EXPECT_EQ(count(CameraFamily::Color8K, 1), 1 + 3 + 6 + 1 + 2);
    EXPECT_EQ(count(CameraFamily::Color8K, 0), 1 + 3 + 6 + 1 + 2 + 9);
    EXPECT_EQ(count(CameraFamily::Mono16K, 0), 1 + 1 + 1 + 13 + 11 + 2);
}

}  // namespace
}  // namespace cam
