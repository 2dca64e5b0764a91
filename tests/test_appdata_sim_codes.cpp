// Every item of every list the window offers a camera family is a value that family's camera
// takes: a mistyped code in a page or model table, or a code the simulated camera's own map lacks,
// shows up here instead of as a refused write in front of the operator.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ModelTables.h"
#include "app/PageTable.h"
#include "protocol/ModelConfig.h"
#include "sim/SimRegisterMap.h"
#include "support/ToolAddress.h"

namespace cam {
namespace {

struct FamilyCase {
    CameraFamily family;
    int32_t versionNumber;
};

class ListCodes : public ::testing::TestWithParam<FamilyCase> {};

// The items a list shows on this camera: the family's own for the lists the model configures.
std::vector<ComboItem> ItemsOn(const PageRow& row, const FamilyCase& c) {
    const auto& family = FamilyComboIds();
    if (std::find(family.begin(), family.end(), row.id) == family.end()) return row.items;
    return FamilyComboItems(row.id, c.family, c.versionNumber);
}

TEST_P(ListCodes, EveryItemTheWindowOffersIsTakenByTheCamera) {
    const FamilyCase& c = GetParam();
    int checked = 0;
    for (const PageDef& page : FeaturePages()) {
        for (const PageRow& row : page.rows) {
            if (row.kind != RowKind::Combo || !row.cmdId) continue;
            if (!IsModelParam(*row.cmdId, c.family, 1)) continue;  // not used on this camera
            const uint32_t address = test::ToolAddress(*row.cmdId, c.family);
            const sim::SimRegister* reg = sim::FindSimRegister(address, c.family);
            ASSERT_NE(reg, nullptr) << row.label;
            const std::vector<ComboItem> items = ItemsOn(row, c);
            for (size_t index = 0; index < items.size(); ++index) {
                const int32_t value =
                    items[index].data != 0 ? items[index].data : static_cast<int32_t>(index);
                EXPECT_TRUE(sim::AcceptsValue(*reg, value))
                    << row.label << ": \"" << items[index].text << "\" (" << value << ") on "
                    << FamilyName(c.family) << "; the camera takes " << sim::DescribeValues(*reg);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 80);
}

INSTANTIATE_TEST_SUITE_P(Families, ListCodes,
                         ::testing::Values(FamilyCase{CameraFamily::Mono8K, 100},
                                           FamilyCase{CameraFamily::Color8K, 100},
                                           FamilyCase{CameraFamily::Mono16K, 199},
                                           FamilyCase{CameraFamily::Mono16K, 200}));

}  // namespace
}  // namespace cam
