/*
 * Checks the table that describes the feature pages: which rows each tab holds, in what order, and
 * with which ids, commands, flags and combo items. Most tests walk the whole table and check a
 * rule that must hold for each row, and the parameterised ones look up a single row by control id
 * and compare its neighbour or its items. The page table is also matched with the binding table in
 * both directions, so neither can gain a bound control that the other lacks. The lookups return
 * pointers into the table, which works because FeaturePages hands out the same object on each
 * call. They also rely on control ids being unique, which has a test of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/PageTable.h"
#include "protocol/BindingSchema.h"
#include "protocol/ControlIds.h"

namespace cam {
namespace {

// A row together with its page and its position there, so that a test can also look at the row
// before it. The pointers refer to the shared table and own nothing. A default value, with both
// pointers null, means that no single row was found.
struct Located {
    const PageDef* page = nullptr;
    const PageRow* row = nullptr;
    size_t index = 0;
};

// Every row whose control ID is `id`, over all pages in tab order.
std::vector<Located> RowsWithId(int id) {
    // Compares the row's own id and ignores labelId and spinId, so looking up a label or spin id
    // finds nothing. It collects all matches instead of stopping at the first, which lets callers
    // tell a duplicate from a single hit.
    std::vector<Located> found;
    for (const auto& page : FeaturePages())
        for (size_t i = 0; i < page.rows.size(); ++i)
            if (page.rows[i].id == id) found.push_back({&page, &page.rows[i], i});
    return found;
}

Located OneRow(int id) {
    auto found = RowsWithId(id);
    return found.size() == 1 ? found.front() : Located{};
}

// Returns the first binding with this control id, or null when the control is not bound. Binding
// ids occur once, because a repeated one would have to match a single page row with its command
// and caption.
const BindingRow* BindingOf(int ctrlId) {
    for (const auto& b : BindingRows())
        if (b.ctrlId == ctrlId) return &b;
    return nullptr;
}

// A kind 7 row is a bound value that is only never read back: a combo or an edit with spin
// like the others.
bool KindMatches(BindingKind bindingKind, RowKind rowKind) {
    // A binding kind not listed here falls to the default and fails the check, so a new kind has
    // to be mapped to a row kind before the tests pass.
    switch (bindingKind) {
        case BindingKind::Combo:
            return rowKind == RowKind::Combo;
        case BindingKind::EditSpin:
            return rowKind == RowKind::EditSpin;
        case BindingKind::NoReadBack:
            return rowKind == RowKind::Combo || rowKind == RowKind::EditSpin;
        default:
            return false;
    }
}

bool Has(const PageRow& row, unsigned flag) {
    return (row.flags & flag) != 0;
}

TEST(FeaturePages, TabOrderCaptionsAndFactoryFlag) {
    const auto& pages = FeaturePages();
    // The loop indexes two arrays of five entries by page number, so the count has to be settled
    // before it starts.
    ASSERT_EQ(pages.size(), 5u);
    const int templates[] = {111, 112, 113, 114, 117};
    const char* captions[] = {"User A", "User B", "User C", "User D", "Factory A"};
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].templateId, templates[i]);
        EXPECT_STREQ(pages[i].caption, captions[i]);
        EXPECT_EQ(pages[i].factoryOnly, i == 4) << captions[i];
    }
    // Compares addresses and not contents. The row pointers kept in Located would dangle if each
    // call built a new table.
    EXPECT_EQ(&FeaturePages(), &pages) << "the pages are built once";
}

TEST(FeaturePages, GroupsOfEachPage) {
    struct GroupSpec {
        const char* caption;
        int id;
    };
    // Keyed by template id, with the groups in the order their rows appear. An id of 0 marks a
    // frame that has a caption but no control id of its own; the frames with an id can be
    // addressed as a whole, like the TDI group. The Factory A page is listed with no groups, so
    // adding one there fails.
    const std::map<int, std::vector<GroupSpec>> expected = {
        {111,
         {{"Line Trigger Control", 0},
          {"Camera Link", 0},
          {"Image Format Control", 0},
          {"Acquisition Control", 0}}},
        {112,
         {{"Flat Field Correction", 0},
          {"LUT Control", 0},
          {"Analog Control", 0},
          {"TDI Control", ctrl::TdiControlGroup}}},
        {113,
         {{"White Balance", ctrl::WhiteBalanceGroup},
          {"Color Skew Correction", ctrl::ColorSkewCorrectionGroup},
          {"Spatial Correction", ctrl::SpatialCorrectionGroup},
          {"Color Transformation Control", ctrl::ColorTransformationControlGroup}}},
        {114,
         {{"Acquisition Control", 0},
          {"Device Control", 0},
          {"Device Serial Port Control", 0},
          {"User Set Control", 0},
          {"EEN Output", 0}}},
        {117, {}},
    };
    for (const auto& page : FeaturePages()) {
        std::vector<std::pair<std::string, int>> groups;
        for (const auto& row : page.rows)
            if (row.kind == RowKind::Group) groups.emplace_back(row.label, row.id);
        // at() throws for a template id that is missing from the map, which gtest reports as a
        // failure, whereas operator[] would quietly supply an empty list.
        const auto& want = expected.at(page.templateId);
        ASSERT_EQ(groups.size(), want.size()) << page.caption;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(groups[i].first, want[i].caption) << page.caption;
            EXPECT_EQ(groups[i].second, want[i].id) << want[i].caption;
        }
    }
}

// The direction from binding to page: a bound value needs exactly one row, on the right tab, with
// the same command, a fitting kind and the same caption. The next test goes the other way, from
// page rows to bindings.
TEST(FeaturePages, EveryBindingRowOnceOnItsPageWithItsCommandAndKind) {
    for (const auto& b : BindingRows()) {
        SCOPED_TRACE(b.caption);
        auto found = RowsWithId(b.ctrlId);
        // Guards front() on an empty result. An ASSERT leaves the whole test, so bindings after
        // the first missing or doubled one are not checked in that run.
        ASSERT_EQ(found.size(), 1u);
        const PageRow& row = *found.front().row;
        // The enumerators of the binding's page are numbered like the dialog templates, for
        // example 113 for User C, so the cast gives a comparable id.
        EXPECT_EQ(found.front().page->templateId, static_cast<int>(b.page));
        EXPECT_EQ(row.cmdId, b.cmdId);
        EXPECT_TRUE(KindMatches(b.kind, row.kind)) << "binding kind " << static_cast<int>(b.kind);
        ASSERT_NE(row.label, nullptr);
        EXPECT_STREQ(row.label, b.caption);
    }
}

TEST(FeaturePages, BoundRowsAreInTheBindingTableAndValueControlsAreBound) {
    for (const auto& page : FeaturePages())
        for (const auto& row : page.rows) {
            SCOPED_TRACE(row.id);
            bool valueControl = row.kind == RowKind::Combo || row.kind == RowKind::EditSpin;
            if (!valueControl) {
                // cmdId converts to false when no command is set. A command on a text, button,
                // group or free edit row would have no binding row behind it.
                EXPECT_FALSE(row.cmdId) << "only combos and edits with spin are bound";
                continue;
            }
            const BindingRow* b = BindingOf(row.id);
            ASSERT_NE(b, nullptr) << "value control without binding row";
            EXPECT_EQ(row.cmdId, b->cmdId);
        }
}

TEST(FeaturePages, NoControlIdTwiceAcrossPages) {
    // Row, label and spin ids share one count, so a spin that reuses another row's label id is
    // caught as well. Zero means that the part has no id and is skipped, since many rows have it.
    std::map<int, int> uses;
    for (const auto& page : FeaturePages())
        for (const auto& row : page.rows)
            for (int id : {row.id, row.labelId, row.spinId})
                if (id != 0) ++uses[id];
    for (const auto& [id, n] : uses) EXPECT_EQ(n, 1) << "control ID " << id;
}

// Kept as a void function because ASSERT macros return from the function they stand in. A failed
// ASSERT here ends the check of this row, and the caller goes on to the next one.
void CheckRowShape(const PageRow& row) {
    // These three lines are implications written as "kind is X, or the field is empty": only a
    // group may lack an id, only an edit with spin may have a spin id, and only a combo may have
    // items.
    EXPECT_TRUE(row.kind == RowKind::Group || row.id != 0);
    EXPECT_TRUE(row.kind == RowKind::EditSpin || row.spinId == 0);
    EXPECT_TRUE(row.kind == RowKind::Combo || row.items.empty());
    switch (row.kind) {
        case RowKind::Group:
            ASSERT_NE(row.label, nullptr);
            // The column is later used as an index into a three-element array in
            // EveryColumnFitsThePage, so 0 to 2 is a hard limit there and not just a matter of
            // layout.
            EXPECT_GE(row.column, 0);
            EXPECT_LE(row.column, 2);
            // Clears the one permitted flag and expects nothing to remain, so a group can start
            // disabled but cannot be hidden, read-only or on the same line.
            EXPECT_EQ(row.flags & ~unsigned{kStartOff}, 0u);
            break;
        case RowKind::EditSpin:
            EXPECT_NE(row.spinId, 0);
            EXPECT_NE(row.label, nullptr);
            break;
        case RowKind::Combo:
            EXPECT_FALSE(row.items.empty());
            EXPECT_NE(row.label, nullptr);
            break;
        case RowKind::Text:
            ASSERT_NE(row.text, nullptr);
            // A dash is the fixed start text of a value display, shown until something has been
            // read.
            EXPECT_STREQ(row.text, "-");
            break;
        case RowKind::Button:
            ASSERT_NE(row.text, nullptr);
            EXPECT_NE(row.text[0], '\0');
            break;
        case RowKind::Edit:
            EXPECT_TRUE(Has(row, kSameLine)) << "a free edit follows its tick count";
            break;
    }
}

TEST(FeaturePages, RowsHaveWhatTheirKindNeeds) {
    for (const auto& page : FeaturePages())
        for (const auto& row : page.rows) {
            SCOPED_TRACE(std::string(page.caption) + " row " + std::to_string(row.id));
            CheckRowShape(row);
        }
}

// A row on the line of the previous one needs a line in its own frame to join.
TEST(FeaturePages, SameLineRowsContinueALineOfTheirFrame) {
    for (const auto& page : FeaturePages()) {
        // Reset for each page and at each group, because a new frame starts without a line. The
        // first row after a group caption must therefore start a line of its own.
        bool lineOpen = false;
        for (const auto& row : page.rows) {
            if (row.kind == RowKind::Group) {
                EXPECT_FALSE(Has(row, kSameLine)) << row.label;
                lineOpen = false;
                continue;
            }
            EXPECT_TRUE(lineOpen || !Has(row, kSameLine)) << page.caption << " row " << row.id;
            lineOpen = true;
        }
    }
}

// Item values as the window reads them: the item data, or the index when the data is 0.
TEST(FeaturePages, ComboItemValuesAreDistinct) {
    for (const auto& page : FeaturePages())
        for (const auto& row : page.rows) {
            // Both sets are made anew for each row, since values and texts need to be distinct
            // within one combo but may repeat in others.
            std::set<int> values;
            std::set<std::string> texts;
            for (size_t i = 0; i < row.items.size(); ++i) {
                // Mixing the two sources can make items collide. A row of LineTriggerDivider with
                // data 0 at index 7 is read as 7, so another item with data 7 in the same combo
                // would be indistinguishable from it. An item that truly means 0, like Manual in
                // WbCalibMode, has to stand at index 0.
                int value = row.items[i].data != 0 ? row.items[i].data : static_cast<int>(i);
                EXPECT_TRUE(values.insert(value).second) << row.label << " value " << value;
                EXPECT_TRUE(texts.insert(row.items[i].text).second) << row.label;
            }
        }
}

// Controls, labels, spins and groups that the model configuration switches or reshapes.
TEST(FeaturePages, ModelConfiguredControlsExist) {
    // Single ids are listed by hand, and runs of neighbouring ids are added by the loops below.
    // The list mixes labels, spins and groups, so each id is looked for in all three id fields of
    // a row.
    std::vector<int> ids = {ctrl::BinningHorizontal,
                            ctrl::BinningHorizontalLabel,
                            ctrl::BinningHorizontalMode,
                            ctrl::BinningHorizontalModeLabel,
                            ctrl::FieldCountLabel,
                            ctrl::FieldCount,
                            ctrl::FieldRsetLabel,
                            ctrl::FieldRset,
                            ctrl::LineTriggerDividerLabel,
                            ctrl::LineTriggerDivider,
                            ctrl::MeasuredExtTriggerRateLabel,
                            ctrl::MeasuredExtTriggerRate,
                            ctrl::InputExtTriggerCountLabel,
                            ctrl::InputExtTriggerCount,
                            ctrl::AxidgtvalidCountLabel,
                            ctrl::AxidgtvalidCount,
                            ctrl::TdiControlGroup,
                            ctrl::TdiStageLabel,
                            ctrl::TdiModeLabel,
                            ctrl::TdiParameterLabel,
                            ctrl::TdiRowDirectionLabel,
                            ctrl::TdiStage,
                            ctrl::TdiMode,
                            ctrl::TdiParameter,
                            ctrl::TdiParameterSpin,
                            ctrl::TdiRowDirection,
                            ctrl::Field1GainLabel,
                            ctrl::Field1Gain,
                            ctrl::Field1GainSpin,
                            ctrl::Field2GainLabel,
                            ctrl::Field2Gain,
                            ctrl::Field2GainSpin,
                            ctrl::FfcSampleFramesLabel,
                            ctrl::FfcSampleFrames,
                            ctrl::AwbLinkLabel,
                            ctrl::AwbLink,
                            ctrl::FfcCalAlgorithmLabel,
                            ctrl::FfcCalAlgorithm,
                            ctrl::ClFvalLabel,
                            ctrl::ClFval,
                            ctrl::ClDvalLabel,
                            ctrl::ClDval,
                            ctrl::PixelFormat,
                            ctrl::TestPattern,
                            ctrl::LutSelector,
                            ctrl::ClConfiguration,
                            ctrl::DeviceTapGeometry,
                            ctrl::FfcCalAreaStartXSpin,
                            ctrl::FfcCalAreaWidthSpin,
                            ctrl::LutIndex,
                            ctrl::LutValue,
                            ctrl::WidthSpin,
                            ctrl::OffsetXSpin,
                            ctrl::BlackLevelSpin,
                            ctrl::BlackLevelMode,
                            ctrl::CcmSelector};
    // Relies on consecutive numbering: each number from the first label to the last spin must
    // belong to a control on some page. Inserting an id into this span without giving it a control
    // fails the test.
    for (int id = ctrl::LineTriggerPreDividerLabel; id <= ctrl::LineTriggerPostDividerSpin; ++id)
        ids.push_back(id);
    // Two separate spans, so ids lying between ScParameter and ScParameterSpin, if there are such,
    // are not asked for. Renumbering these controls changes what the loops cover.
    for (int id = ctrl::ColorSkewCorrectionGroup; id <= ctrl::ScParameter; ++id) ids.push_back(id);
    for (int id = ctrl::ScParameterSpin; id <= ctrl::CcmA33Spin; ++id) ids.push_back(id);

    std::set<int> present;
    for (const auto& page : FeaturePages())
        for (const auto& row : page.rows)
            for (int id : {row.id, row.labelId, row.spinId})
                if (id != 0) present.insert(id);
    // An EXPECT for each id, so one run lists all missing controls and not just the first.
    for (int id : ids) EXPECT_TRUE(present.count(id)) << "control " << id << " is missing";
}

// About 620 pixels of height at 26 pixels a line: group captions and every row that starts a
// line count; hidden rows take no room.
TEST(FeaturePages, EveryColumnFitsThePage) {
    // 20 lines of 26 pixels take 520 of the roughly 620 available, so a column may fill up to this
    // limit and still leave about 100 pixels.
    constexpr int kMaxLines = 20;
    for (const auto& page : FeaturePages()) {
        int lines[3] = {0, 0, 0};
        // Rows that come before any group count toward the first column. This is what happens to
        // the visible rows of the Factory A page, which has no groups.
        int column = 0;
        for (const auto& row : page.rows) {
            // A group sets the column for itself and for the rows after it until the next group.
            // Several groups may share a column, and their lines add up.
            if (row.kind == RowKind::Group) column = row.column;
            if (Has(row, kHidden) || Has(row, kSameLine)) continue;
            ++lines[column];
        }
        for (int c = 0; c < 3; ++c) EXPECT_LE(lines[c], kMaxLines) << page.caption << " " << c;
    }
}

TEST(FeaturePages, StartStateFlags) {
    std::set<int> startOff, readOnly, hidden;
    for (const auto& page : FeaturePages())
        for (const auto& row : page.rows) {
            // The whole User C page starts disabled, groups included, since its controls are for
            // colour cameras. Its rows are checked here and then skipped, so they do not have to
            // be named in the expected start-off set.
            if (page.templateId == 113) {
                EXPECT_TRUE(Has(row, kStartOff)) << "User C row " << row.id;
                continue;
            }
            if (Has(row, kStartOff)) startOff.insert(row.id);
            if (Has(row, kReadOnly)) readOnly.insert(row.id);
            if (Has(row, kHidden)) {
                hidden.insert(row.id);
                // A hidden control must also start disabled and may appear on the factory page
                // only. The three hidden ids therefore appear in the start-off set below as well.
                EXPECT_TRUE(Has(row, kStartOff)) << row.id;
                EXPECT_EQ(page.templateId, 117) << row.id;
            }
        }
    // Compares complete sets, so a flag added to one more row fails just as a missing one does. A
    // group without an id that starts disabled outside User C would show up here as 0.
    EXPECT_EQ(startOff,
              (std::set<int>{ctrl::LineTriggerPreDivider, ctrl::LineTriggerMultiplier,
                             ctrl::LineTriggerPostDivider, ctrl::FieldCount, ctrl::FieldRset,
                             ctrl::StoreAll, ctrl::DataSize, ctrl::Parity, ctrl::StopBits}));
    EXPECT_EQ(readOnly, (std::set<int>{ctrl::Height}));
    EXPECT_EQ(hidden, (std::set<int>{ctrl::DataSize, ctrl::Parity, ctrl::StopBits}));
}

TEST(FeaturePages, ColourMatrixCoefficients) {
    // Row by row, so entry k is coefficient A(k / 3 + 1)(k % 3 + 1): k = 5 gives row 2, column 3,
    // CCM_A23. kCcmCoefficientCmds has to use the same order, because it is indexed with the same
    // k.
    const char* captions[] = {"CCM_A11", "CCM_A12", "CCM_A13", "CCM_A21", "CCM_A22",
                              "CCM_A23", "CCM_A31", "CCM_A32", "CCM_A33"};
    for (int k = 0; k < ctrl::CcmCoefficients; ++k) {
        // Label, edit and spin ids each advance by the same step from one coefficient to the next,
        // so one offset reaches all three. Renumbering one of the three series alone breaks this.
        const int step = ctrl::CcmCoefficientStep * k;
        Located at = OneRow(ctrl::CcmA11 + step);
        ASSERT_NE(at.row, nullptr) << captions[k];
        EXPECT_EQ(at.page->templateId, 113);
        EXPECT_EQ(at.row->kind, RowKind::EditSpin);
        EXPECT_STREQ(at.row->label, captions[k]);
        EXPECT_EQ(at.row->labelId, ctrl::CcmA11Label + step);
        EXPECT_EQ(at.row->spinId, ctrl::CcmA11Spin + step);
        EXPECT_EQ(at.row->cmdId, kCcmCoefficientCmds[k]);
    }
}

struct SameLineCase {
    // Names the direct predecessor and not the first row of the line. Three controls on one line
    // therefore need two cases.
    int previous;  // the row the control follows on its line
    int id;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// SameLineCase. Without it a failing case would be printed as raw bytes instead of its two ids.
void PrintTo(const SameLineCase& c, std::ostream* os) {
    *os << c.previous << " then " << c.id;
}

class SameLine : public ::testing::TestWithParam<SameLineCase> {};

TEST_P(SameLine, FollowsOnTheLineOfTheRowBefore) {
    Located at = OneRow(GetParam().id);
    ASSERT_NE(at.row, nullptr);
    // The position is unsigned, so for a row at index 0 the subtraction in the next line would
    // wrap to a huge number and read far outside the vector.
    ASSERT_GT(at.index, 0u);
    EXPECT_EQ(at.page->rows[at.index - 1].id, GetParam().previous);
    EXPECT_TRUE(Has(*at.row, kSameLine));
    // A hidden row takes no room, so it would leave no visible line for this control to continue.
    EXPECT_FALSE(Has(at.page->rows[at.index - 1], kHidden));
}

// Longer lines are covered as chains: LutSelector, LutSave and LutLoad form two links, and the
// line period, its microseconds and its rate in hertz form two more. Inserting a row between any
// listed pair breaks that link, even if the new row is itself on the same line.
INSTANTIATE_TEST_SUITE_P(
    FeaturePages, SameLine,
    ::testing::Values(
        SameLineCase{ctrl::InternalLineRate,
                     ctrl::InternalLineRateMicros},  // microseconds beside the line period
        SameLineCase{ctrl::InternalLineRateMicros,
                     ctrl::InternalLineRateHz},  // then the line rate in hertz
        SameLineCase{ctrl::ExposureTime,
                     ctrl::ExposureTimeMicros},              // microseconds beside the exposure
        SameLineCase{ctrl::LinetimeMin, ctrl::LinetimeMax},  // "Linetime MAX" after "Linetime MIN"
        SameLineCase{ctrl::LinetimeMax, ctrl::LinetimeMinMaxRead},  // and their "Read"
        SameLineCase{ctrl::ExposureTimeMax,
                     ctrl::ExposureTimeMinMaxRead},  // "Read" of the exposure limits
        SameLineCase{ctrl::FfcUserSetSelector, ctrl::FfcUserSetLoad},  // user set "Load"
        SameLineCase{ctrl::LutSelector, ctrl::LutSave},                // LUT "Save"
        SameLineCase{ctrl::LutSave, ctrl::LutLoad},                    // LUT "Load"
        SameLineCase{ctrl::ExtTriggerDropped,
                     ctrl::ExtTriggerDroppedClear},  // "Clear" of the dropped triggers
        SameLineCase{ctrl::ExtTriggerCount,
                     ctrl::ExtTriggerCountClear},  // "Clear" of the trigger count
        SameLineCase{ctrl::DeviceTemperatureSelector,
                     ctrl::DeviceTemperature},  // temperature value beside its selector
        SameLineCase{ctrl::DeviceTemperature, ctrl::DeviceTemperatureRead},  // and its "Read"
        SameLineCase{ctrl::DeviceVoltageSelector,
                     ctrl::DeviceVoltage},  // voltage value beside its selector
        SameLineCase{ctrl::DeviceVoltage, ctrl::DeviceVoltageRead}));

struct ItemCase {
    int ctrlId;
    // Part of the expectation and not just a lookup key: where data is 0 the window takes the
    // index as the value, so moving such an item changes what is sent.
    size_t index;
    const char* text;
    int data;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << "control " << c.ctrlId << " item " << c.index << " \"" << c.text << "\" (" << c.data
        << ")";
}

class ComboItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ComboItems, TextAndDataAtIndex) {
    const ItemCase& c = GetParam();
    Located at = OneRow(c.ctrlId);
    ASSERT_NE(at.row, nullptr);
    ASSERT_EQ(at.row->kind, RowKind::Combo);
    // Keeps a shortened list from being read past its end; the case then fails with the size
    // shown.
    ASSERT_LT(c.index, at.row->items.size());
    EXPECT_STREQ(at.row->items[c.index].text, c.text);
    EXPECT_EQ(at.row->items[c.index].data, c.data);
}

// The expected data are the codes the camera uses, not the numbers in the captions:
// BAUDRATE_460800 carries 64, and "1*9 Filter" carries 5. Odd spellings are compared literally, so
// correcting a caption in the table means changing it here too. Combos that depend on the family
// are checked with their starting lists, as with the single User entry of LutSelector.
INSTANTIATE_TEST_SUITE_P(
    FeaturePages, ComboItems,
    ::testing::Values(
        ItemCase{ctrl::CameraLinkClkFrequency, 2, "60Mhz", 60},         // odd spelling kept
        ItemCase{ctrl::CameraLinkClkFrequency, 6, "85MHz", 85},         // last clock
        ItemCase{ctrl::PixelFormat, 1, "Mono10P", 0x010A0046},          // pixel format code
        ItemCase{ctrl::PixelFormat, 2, "Mono12P", 0x010C0047},          // pixel format code
        ItemCase{ctrl::BaudRate, 2, "BAUDRATE_460800", 64},             // rate code, not the rate
        ItemCase{ctrl::WbCalibMode, 1, "Once", 2},                      // value skips 1
        ItemCase{ctrl::WbCalibMode, 0, "Manual", 0},                    // a real 0 that is index 0
        ItemCase{ctrl::FfcCalAlgorithm, 4, "1*9 Filter", 5},            // values start at 1
        ItemCase{ctrl::FfcCalAlgorithm, 0, "Off", 1},                   // "Off" is 1 here
        ItemCase{ctrl::TestPattern, 4, "GreyHorizontalRampMoving", 5},  // 4 is skipped
        ItemCase{ctrl::ClFval, 1, "FolllowLVAL", 0},                    // odd spelling, by index
        ItemCase{ctrl::ClConfiguration, 1, "Full", 2},                  // 1 is skipped
        ItemCase{ctrl::DeviceTapGeometry, 3, "Geometry_1X10", 10},      // tap geometry
        ItemCase{ctrl::LineTriggerMultiplier, 5, "Multiplier_32", 32},  // power-of-two values
        ItemCase{ctrl::BinningHorizontal, 1, "2 * 1binning", 2},        // binning factor
        ItemCase{ctrl::FieldCount, 1, "two-light field imaging", 2},    // field count
        ItemCase{ctrl::LineTriggerSource, 0, "CC1", 1},                 // trigger input
        ItemCase{ctrl::FfcSampleFrames, 1, "2048", 2048},               // frame count
        ItemCase{ctrl::DeviceTemperatureSelector, 0, "FPGA", 1},        // temperature sensor
        ItemCase{ctrl::LineTriggerDivider, 7, "8", 0},                  // divider by index
        ItemCase{ctrl::LutSelector, 0, "User", 0}));                    // monochrome LUT list

}  // namespace
}  // namespace cam
