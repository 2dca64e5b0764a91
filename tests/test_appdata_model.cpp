// The family-dependent enabling, combo lists, spin ranges and counter reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "protocol/ControlIds.h"

namespace cam {
namespace {

constexpr auto kMono8K = CameraFamily::Mono8K;
constexpr auto kColor8K = CameraFamily::Color8K;
constexpr auto kMono16K = CameraFamily::Mono16K;
constexpr auto kNone = CameraFamily::Unidentified;

struct EnableCase {
    int ctrlId;
    CameraFamily family;
    // Equality keeps three outcomes apart: an empty optional is not equal to false, so a control
    // that must be left alone cannot pass as one that is switched off.
    std::optional<bool> enabled;  // none: the control is left as it is
    const char* fault;
};

class Enabling : public ::testing::TestWithParam<EnableCase> {};

TEST_P(Enabling, ByFamily) {
    const EnableCase& c = GetParam();
    EXPECT_EQ(EnabledFor(c.ctrlId, c.family), c.enabled) << c.fault;
}

// The rows probe both ends of id ranges as well as single controls, because a range that starts or
// stops one id off changes just one neighbour. LineTriggerPreDividerLabel and
// LineTriggerPostDividerSpin are such a pair of ends. The last three rows expect no answer at all:
// one has no camera, and two use ids that the table does not cover.
INSTANTIATE_TEST_SUITE_P(
    Values, Enabling,
    ::testing::Values(
        EnableCase{ctrl::BinningHorizontalModeLabel, kColor8K, true, "binning mode label off"},
        EnableCase{ctrl::FieldCountLabel, kMono8K, false, "field count on an 8k camera"},
        EnableCase{ctrl::FieldRset, kMono16K, true, "field reset missing on Mono16K"},
        EnableCase{ctrl::LineTriggerDivider, kMono16K, false, "line trigger divider on Mono16K"},
        EnableCase{ctrl::LineTriggerPreDividerLabel, kMono16K, true,
                   "first pre-divider control missing"},
        EnableCase{ctrl::LineTriggerPostDividerSpin, kMono16K, true, "range end not included"},
        EnableCase{ctrl::LineTriggerPostDividerSpin, kColor8K, false, "post divider on Color8K"},
        EnableCase{ctrl::MeasuredExtTriggerRate, kMono8K, true,
                   "measured trigger rate off on Mono8K"},
        EnableCase{ctrl::MeasuredExtTriggerRate, kColor8K, false,
                   "measured trigger rate on Color8K"},
        EnableCase{ctrl::InputExtTriggerCount, kMono16K, false, "input trigger count on Mono16K"},
        EnableCase{ctrl::AxidgtvalidCount, kColor8K, false, "axidgtvalid count on Color8K"},
        EnableCase{ctrl::TdiRowDirectionLabel, kMono16K, true, "last TDI label missing"},
        EnableCase{ctrl::TdiParameterSpin, kColor8K, false, "TDI spin on Color8K"},
        EnableCase{ctrl::Field2GainSpin, kMono16K, true, "field 2 gain spin missing"},
        EnableCase{ctrl::FfcSampleFrames, kColor8K, false, "sample frames on Color8K"},
        EnableCase{ctrl::AwbLink, kColor8K, true, "AWB link off on Color8K"},
        EnableCase{ctrl::AwbLink, kMono8K, false, "AWB link on a mono camera"},
        EnableCase{ctrl::FfcCalAlgorithm, kMono16K, false, "cal algorithm on Mono16K"},
        EnableCase{ctrl::ColorSkewCorrectionGroup, kColor8K, true, "colour skew range start"},
        EnableCase{ctrl::ScParameter, kMono16K, false, "spatial correction on a mono camera"},
        EnableCase{ctrl::CcmSelector, kColor8K, true, "colour matrix selector off on Color8K"},
        EnableCase{ctrl::CcmA33Spin, kMono8K, false,
                   "last colour transformation control on Mono8K"},
        EnableCase{ctrl::MeasuredExtTriggerRateLabel, kMono8K, true,
                   "colour range runs one too far"},
        EnableCase{ctrl::ClDval, kColor8K, false, "Cl DVAL on Color8K"},
        EnableCase{ctrl::ClFval, kMono8K, true, "Cl FVAL off on Mono8K"},
        EnableCase{ctrl::LineTriggerDividerLabel, kNone, std::nullopt,
                   "controls changed without a camera"},
        EnableCase{ctrl::ExposureTime, kMono8K, std::nullopt, "control not in the table touched"},
        EnableCase{ctrl::DeviceReset, kMono16K, std::nullopt, "id between two rows touched"}));

// Each row covers the ids from firstId to lastId inclusive. If two rows shared an id, the answer
// for that control would depend on which row the lookup met first. The rows need not be sorted by
// id, so each pair is compared in both directions and not just neighbouring rows.
TEST(EnableTable, RowsAreOrderedRangesThatDoNotOverlap) {
    const auto& table = ModelEnableTable();
    for (size_t i = 0; i < table.size(); ++i) {
        // A reversed range would contain no id, and its controls would silently be left as they
        // are for every family.
        EXPECT_LE(table[i].firstId, table[i].lastId) << "row " << i;
        for (size_t j = i + 1; j < table.size(); ++j)
            EXPECT_TRUE(table[i].lastId < table[j].firstId || table[j].lastId < table[i].firstId)
                << "rows " << i << " and " << j << " name the same control";
    }
}

using Items = std::vector<std::pair<std::string, int>>;

struct ComboCase {
    int comboId;
    CameraFamily family;
    // Matters for the pixel formats of Mono16K, where Mono12P is offered at 199 and gone at 200.
    // Mono8K still offers it at 500.
    int32_t version;
    Items items;
    const char* fault;
};

class ComboLists : public ::testing::TestWithParam<ComboCase> {};

// The items are copied into pairs of std::string and int, so texts are compared by content and not
// by pointer, and a mismatch prints both lists. Vector equality also checks order and length, so
// an extra, missing or moved item fails.
TEST_P(ComboLists, HoldExactlyTheFamilysItems) {
    const ComboCase& c = GetParam();
    Items actual;
    for (const ComboItem& item : FamilyComboItems(c.comboId, c.family, c.version))
        actual.emplace_back(item.text, item.data);
    EXPECT_EQ(actual, c.items) << c.fault;
}

const Items kMonoPixelFormats = {{"Mono8", 0x01080001}, {"Mono10P", 0x010A0046}};
// Takes the list by value, so the shared kMonoPixelFormats stays at two items. Mono12P is
// appended, which makes its place at the end of the list part of the expectation.
Items With12Bit(Items items) {
    items.emplace_back("Mono12P", 0x010C0047);
    return items;
}

// Where the data is 0 the position carries the value, so the order Green, Blue, Red stands for 0,
// 1, 2 and must not change. The rows for Full and for Geometry_1X1 check that a list depends on
// the given family alone and keeps nothing from a camera connected before. The blank after
// "Geometry_1X1 " is part of the compared text.
INSTANTIATE_TEST_SUITE_P(
    Values, ComboLists,
    ::testing::Values(
        ComboCase{ctrl::PixelFormat, kMono16K, 199, With12Bit(kMonoPixelFormats),
                  "Mono12P gone too early"},
        ComboCase{ctrl::PixelFormat, kMono16K, 200, kMonoPixelFormats,
                  "Mono12P offered from version 200"},
        ComboCase{ctrl::PixelFormat, kMono8K, 500, With12Bit(kMonoPixelFormats),
                  "version limits Mono8K"},
        ComboCase{ctrl::PixelFormat,
                  kColor8K,
                  0,
                  {{"Mono8", 0x01080001}, {"RGB8", 0x02180014}},
                  "colour"},
        ComboCase{ctrl::ClConfiguration,
                  kMono8K,
                  0,
                  {{"Base", 0}, {"Full", 2}, {"EightyBit", 3}},
                  "Full not restored after a colour camera"},
        ComboCase{
            ctrl::ClConfiguration, kMono16K, 0, {{"Base", 0}, {"EightyBit", 3}}, "Full on Mono16K"},
        ComboCase{
            ctrl::DeviceTapGeometry,
            kColor8K,
            0,
            {{"Geometry_1X1 ", 1}, {"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X10", 10}},
            "1X1 text without its blank, or 1X8 on colour"},
        ComboCase{
            ctrl::DeviceTapGeometry,
            kMono8K,
            0,
            {{"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X8", 8}, {"Geometry_1X10", 10}},
            "1X1 left over from a colour camera"},
        ComboCase{ctrl::LutSelector,
                  kColor8K,
                  0,
                  {{"Green", 0}, {"Blue", 0}, {"Red", 0}},
                  "channel order"},
        ComboCase{ctrl::LutSelector, kMono16K, 0, {{"User", 0}}, "mono LUT selector"},
        ComboCase{ctrl::TestPattern,
                  kMono16K,
                  0,
                  {{"Off", 0},
                   {"Black", 1},
                   {"White", 2},
                   {"GreyHorizontalRamp", 3},
                   {"GreyHorizontalRampMoving", 5}},
                  "colour bar on a mono camera"},
        ComboCase{ctrl::PixelFormat, kNone, 0, {}, "lists rebuilt without a camera"},
        ComboCase{ctrl::ExposureTime,
                  kMono8K,
                  0,
                  {},
                  "items for a combo that does not depend on the family"}));

// Parameterised tests are registered with their instantiation prefix, as Values/ComboLists, so
// this plain TEST can use the bare suite name without mixing fixtures. A filter of ComboLists.*
// therefore selects the plain tests but not the table rows.
TEST(ComboLists, ColourTestPatternEndsWithColorBar) {
    const auto mono = FamilyComboItems(ctrl::TestPattern, kMono8K, 0);
    const auto colour = FamilyComboItems(ctrl::TestPattern, kColor8K, 0);
    // Stops the test on a mismatch, because back() on an empty list is undefined. Once it holds,
    // the colour list has at least one item.
    ASSERT_EQ(colour.size(), mono.size() + 1);
    EXPECT_EQ(std::string(colour.back().text), "ColorBar");
    EXPECT_EQ(colour.back().data, 7);
}

// A new combo id that lacks a list for one family would leave that combo empty on such a camera.
// kNone is left out of the loop because an empty list is the expected answer without a camera.
TEST(ComboLists, EveryFamilyComboHasItemsForEveryFamily) {
    for (int id : FamilyComboIds())
        for (CameraFamily f : {kMono8K, kColor8K, kMono16K})
            EXPECT_FALSE(FamilyComboItems(id, f, 0).empty()) << "combo " << id;
}

struct RangeCase {
    // Computed while the parameter list is built, so the function under test has already run when
    // the test body starts, and the body only compares the two limits.
    SpinRange range;
    int minValue;
    int maxValue;
    const char* fault;
};

class SpinRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SpinRanges, Limits) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(c.range.minValue, c.minValue) << c.fault;
    EXPECT_EQ(c.range.maxValue, c.maxValue) << c.fault;
}

constexpr int32_t kWidthMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kWidthMin = std::numeric_limits<int32_t>::min();

// Binning index 0 means a minimum width and an offset margin of 64, and indexes 1 and 2 mean 32:
// at width 8192 the largest offset is 8192 - 32 = 8160 with binning. At the lowest int32_t width
// the subtraction must saturate, so the maximum stays at that value. Black level is signed for
// index 0 alone; -1, no selection, gives 0 to 4095.
INSTANTIATE_TEST_SUITE_P(
    Values, SpinRanges,
    ::testing::Values(RangeCase{WidthRange(8192, 1), 32, 8192, "binning keeps the 64 minimum"},
                      RangeCase{OffsetRange(8192, 1), 0, 8160, "binning keeps the 64 margin"},
                      RangeCase{WidthRange(8192, 0), 64, 8192, "no binning allows 32"},
                      RangeCase{OffsetRange(16384, 0), 0, 16320, "offset margin without binning"},
                      RangeCase{WidthRange(8192, 2), 32, 8192, "only index 1 treated as binning"},
                      RangeCase{OffsetRange(kWidthMin, 0), 0, kWidthMin, "w - 64 wraps around"},
                      RangeCase{OffsetRange(kWidthMax, 1), 0, kWidthMax - 32,
                                "largest width limit"},
                      RangeCase{BlackLevelRange(0), -4095, 4095, "Normal mode not signed"},
                      RangeCase{BlackLevelRange(1), 0, 4095, "other mode signed"},
                      RangeCase{BlackLevelRange(-1), 0, 4095, "no selection taken as Normal"},
                      RangeCase{CalibrationStartRange(kMono8K), 0, 8192, "8k start range"},
                      RangeCase{CalibrationWidthRange(kColor8K), 16, 8192, "8k width range"},
                      RangeCase{CalibrationStartRange(kMono16K), 0, 16384, "16k start limit"},
                      RangeCase{CalibrationWidthRange(kMono16K), 16, 16384, "16k width limit"}));

struct EditCase {
    CameraFamily family;
    // One index is fed to two functions that each read it as the position of their own selector,
    // so a row checks two independent rules at once.
    int selectorIndex;
    bool lutEdits;
    bool ccmCoefficients;
    const char* fault;
};

class DependentEnabling : public ::testing::TestWithParam<EditCase> {};

TEST_P(DependentEnabling, LutAndColourMatrix) {
    const EditCase& c = GetParam();
    EXPECT_EQ(LutEditsEnabled(c.family, c.selectorIndex), c.lutEdits) << c.fault;
    EXPECT_EQ(CcmCoefficientsEnabled(c.family, c.selectorIndex), c.ccmCoefficients) << c.fault;
}

// On a colour camera the LUT can be edited at any of the listed positions, while the matrix
// coefficients need a user matrix: index 0 locks them and index 2 opens them. On Mono16K index 1
// closes the LUT. Without a camera index 0 still opens the LUT, so the family check must not come
// first and refuse.
INSTANTIATE_TEST_SUITE_P(
    Values, DependentEnabling,
    ::testing::Values(EditCase{kColor8K, 0, true, false, "Default matrix editable"},
                      EditCase{kColor8K, 2, true, true, "colour LUT or user matrix locked"},
                      EditCase{kMono8K, 0, true, false, "mono LUT locked at User"},
                      EditCase{kMono16K, 1, false, false, "mono LUT open past User"},
                      EditCase{kNone, 0, true, false, "no camera: selector alone decides"}));

// Filters the table the way a reader of the counters would walk it, and keeps the table order, so
// the comparisons below fix both which counters are read and in what sequence.
std::vector<CmdId> CountersReadOn(CameraFamily family) {
    std::vector<CmdId> cmds;
    for (const CounterRead& c : CounterReads())
        if (CounterReadFor(c, family)) cmds.push_back(c.cmdId);
    return cmds;
}

// Two counters depend on the family. InputExtTriggerCount is read on both 8K families,
// AxidgtvalidCount on Mono8K alone. Mono16K and no camera therefore end up with the same five
// reads. Adding or moving a row in the table means updating the four lists here.
TEST(Counters, ReadInOrderForTheFamily) {
    using namespace cmd;
    using Cmds = std::vector<CmdId>;
    EXPECT_EQ(CountersReadOn(kMono8K),
              (Cmds{ExtTriggerDropped, ExtTriggerCount, InputExtTriggerCount, SolCount, EolCount,
                    AxidgtvalidCount, CameratvalidCount}));
    EXPECT_EQ(CountersReadOn(kColor8K),
              (Cmds{ExtTriggerDropped, ExtTriggerCount, InputExtTriggerCount, SolCount, EolCount,
                    CameratvalidCount}))
        << "axidgtvalid read on Color8K";
    EXPECT_EQ(CountersReadOn(kMono16K),
              (Cmds{ExtTriggerDropped, ExtTriggerCount, SolCount, EolCount, CameratvalidCount}))
        << "input trigger count read on Mono16K";
    EXPECT_EQ(CountersReadOn(kNone),
              (Cmds{ExtTriggerDropped, ExtTriggerCount, SolCount, EolCount, CameratvalidCount}))
        << "family-specific counters read without a camera";
}

struct SecondReadCase {
    int buttonId;
    CameraFamily family;
    // Whether the button's second command is also to be read. Some buttons have a second value on
    // certain families only, as the trigger rate that goes with the line rate.
    bool second;
    const char* fault;
};

class OnDemand : public ::testing::TestWithParam<SecondReadCase> {};

TEST_P(OnDemand, SecondReadByFamily) {
    const SecondReadCase& c = GetParam();
    const OnDemandRead* read = FindOnDemandRead(c.buttonId);
    // Must be an ASSERT: the next line dereferences the pointer, and an EXPECT would carry on into
    // a null access.
    ASSERT_NE(read, nullptr) << c.fault;
    EXPECT_EQ(SecondReadFor(*read, c.family), c.second) << c.fault;
}

INSTANTIATE_TEST_SUITE_P(Values, OnDemand,
                         ::testing::Values(SecondReadCase{ctrl::MeasuredLineRateRead, kMono8K, true,
                                                          "trigger rate not read on Mono8K"},
                                           SecondReadCase{ctrl::MeasuredLineRateRead, kColor8K,
                                                          false, "trigger rate read on Color8K"},
                                           SecondReadCase{ctrl::LinetimeMinMaxRead, kMono16K, true,
                                                          "maximum not read after minimum"},
                                           SecondReadCase{ctrl::MeasuredExposureTimeRead, kMono8K,
                                                          false, "second read of a single value"}));

TEST(OnDemand, UnknownButtonHasNoRead) {
    // CounterRead here is the control id in namespace ctrl and not the struct of the same name
    // that CounterReads yields. That button has no entry among the single on-demand reads, and the
    // lookup reports this with a null pointer and not with a default entry.
    EXPECT_EQ(FindOnDemandRead(ctrl::CounterRead), nullptr);
}

}  // namespace
}  // namespace cam
