// "Parameter Flash Area Select": the offered areas, titles and prompts by mode and factory mode,
// the area OK gives, Cancel, and the dialog's place in the busy window list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/FlashAreaDialog.h"
#include "dialogs/StatusStrip.h"
#include "protocol/OnlineStatusRegistry.h"

namespace cam {
namespace {

using Dialog = FlashAreaDialog;

// Each test gets a registry of its own. The dialogs are locals of the test body, so they are
// destroyed before the fixture and the registry they were built with; a dialog kept in a member
// declared above registry_ would turn that order round.
class AreaSelect : public testing::Test {
  protected:
    // Uses show(), which returns at once, and not exec(), so the test can drive the dialog itself.
    // Waiting for exposure means that the clicks and the geometry checks meet a window already on
    // the screen. The wait is checked with EXPECT because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    std::unique_ptr<Dialog> Open(Dialog::Mode mode, bool factoryMode) {
        auto dialog = std::make_unique<Dialog>(nullptr, mode, factoryMode, registry_);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static QComboBox* Areas(Dialog& d) {
        return FindChildById<QComboBox>(&d, FlashAreaDialog::kAreaComboId);
    }
    // Returns void so that ASSERT_NE can be used. A failed assertion leaves only this helper, not
    // the calling test. The mouse events are delivered before mouseClick returns, so callers can
    // read result() on the next line.
    static void Click(Dialog& d, int buttonId) {
        QPushButton* button = FindChildById<QPushButton>(&d, buttonId);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    OnlineStatusRegistry registry_;
};

struct ModeCase {
    const char* name;
    Dialog::Mode mode;
    bool factoryMode;
    QStringList items;
    const char* title;
    const char* prompt;
    // An area number, not a position in the list. In StoreUser the first item is "User 1", so
    // index 0 must give area 1; in the other three cases the first item is "Factory" and gives 0.
    int areaOnOk;  // OK without changing the selection
};

class AreaSelectModes : public AreaSelect, public testing::WithParamInterface<ModeCase> {};

TEST_P(AreaSelectModes, OffersAreasAndOkTakesTheFirst) {
    const ModeCase& c = GetParam();
    auto dialog = Open(c.mode, c.factoryMode);
    QComboBox* areas = Areas(*dialog);
    ASSERT_NE(areas, nullptr);
    // The texts are gathered into one list, so a missing, extra or reordered item fails in a
    // single comparison that shows both lists.
    QStringList items;
    for (int i = 0; i < areas->count(); ++i) items << areas->itemText(i);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(areas->currentIndex(), 0);
    EXPECT_EQ(dialog->windowTitle(), QString(c.title));
    EXPECT_EQ(FindChildById<QLabel>(dialog.get(), FlashAreaDialog::kPromptId)->text(),
              QString(c.prompt));
    // The first item is already selected in the list, yet -1 must be reported until OK is pressed.
    EXPECT_EQ(dialog->selectedArea(), -1);

    Click(*dialog, FlashAreaDialog::kOkId);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedArea(), c.areaOnOk);
}

const char* const kStorePrompt = "Select the flash memory area to save setting data";
const char* const kLoadPrompt = "Select the flash memory area to load setting data";

// The last argument names the cases, giving for example
// Modes/AreaSelectModes.OffersAreasAndOkTakesTheFirst/StoreUser. Names must be unique and made of
// letters, digits and underscores, or gtest rejects them.
INSTANTIATE_TEST_SUITE_P(Modes, AreaSelectModes,
                         testing::Values(
                             // an operator must not overwrite the factory area outside factory mode
                             ModeCase{"StoreUser",
                                      Dialog::Mode::Store,
                                      false,
                                      {"User 1", "User 2", "User 3"},
                                      "Store setting data",
                                      kStorePrompt,
                                      1},
                             ModeCase{"StoreFactoryMode",
                                      Dialog::Mode::Store,
                                      true,
                                      {"Factory", "User 1", "User 2", "User 3"},
                                      "Store setting data",
                                      kStorePrompt,
                                      0},
                             // loading the factory area is always allowed
                             ModeCase{"LoadUser",
                                      Dialog::Mode::Load,
                                      false,
                                      {"Factory", "User 1", "User 2", "User 3"},
                                      "Load setting data",
                                      kLoadPrompt,
                                      0},
                             ModeCase{"LoadFactoryMode",
                                      Dialog::Mode::Load,
                                      true,
                                      {"Factory", "User 1", "User 2", "User 3"},
                                      "Load setting data",
                                      kLoadPrompt,
                                      0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaSelect, OkTakesTheChosenArea) {
    auto dialog = Open(Dialog::Mode::Store, false);
    // Index 2 of the three user areas is "User 3", area 3. Here index and area differ, so a dialog
    // that returned the bare index would give 2 and fail.
    Areas(*dialog)->setCurrentIndex(2);
    Click(*dialog, FlashAreaDialog::kOkId);
    EXPECT_EQ(dialog->selectedArea(), 3);
}

TEST_F(AreaSelect, CancelLeavesNoArea) {
    auto dialog = Open(Dialog::Mode::Load, false);
    // The selection is moved first, to show that Cancel discards a choice the operator has really
    // made.
    Areas(*dialog)->setCurrentIndex(1);
    Click(*dialog, FlashAreaDialog::kCancelId);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->selectedArea(), -1);
}

TEST_F(AreaSelect, ControlsOfTheWindow) {
    auto dialog = Open(Dialog::Mode::Load, false);
    EXPECT_FALSE(Areas(*dialog)->isEditable());  // a drop-down list
    EXPECT_TRUE(FindChildById<QPushButton>(dialog.get(), FlashAreaDialog::kOkId)->isDefault());
    EXPECT_NE(FindChildById<QWidget>(dialog.get(), FlashAreaDialog::kLineId), nullptr);
    // alignment() also carries the vertical flags, so the horizontal one is masked out before
    // comparing.
    EXPECT_EQ(FindChildById<QLabel>(dialog.get(), FlashAreaDialog::kPromptId)->alignment() &
                  Qt::AlignHCenter,
              Qt::AlignHCenter);
    // The strip runs along the whole bottom edge.
    auto* strip = FindChildById<StatusStrip>(dialog.get(), FlashAreaDialog::kStripId);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width(), dialog->width());
    // QRect::bottom() is top + height - 1, so a strip touching the lower edge of a dialog 200
    // pixels high has its bottom at 199.
    EXPECT_EQ(strip->geometry().bottom(), dialog->height() - 1);
}

TEST_F(AreaSelect, BusyWindowListDisablesTheDialogWhileItLives) {
    auto dialog = Open(Dialog::Mode::Store, false);
    EXPECT_TRUE(BusyWindows().Contains(dialog.get()));
    // The dialog is not passed in; that it becomes disabled shows it is reached through the list.
    BusyWindows().DisableAll();
    EXPECT_FALSE(dialog->isEnabled());
    BusyWindows().EnableAll();
    EXPECT_TRUE(dialog->isEnabled());
}

struct TextCase {
    const char* text;
    int area;
};

class AreaText : public testing::TestWithParam<TextCase> {};

// AreaFromText is static, so no window is opened and the suite needs no dialog fixture. The -1
// expected for an unknown text is the same value selectedArea() gives when nothing was chosen.
TEST_P(AreaText, MapsToTheAreaNumber) {
    EXPECT_EQ(Dialog::AreaFromText(QString(GetParam().text)), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(Texts, AreaText,
                         testing::Values(TextCase{"Factory", 0}, TextCase{"User 1", 1},
                                         TextCase{"User 2", 2}, TextCase{"User 3", 3},
                                         // the resource's own items name no area
                                         TextCase{"User1 Area", -1}, TextCase{"Factory Area", -1},
                                         // exact texts only
                                         TextCase{"user 1", -1}, TextCase{"", -1}));

}  // namespace
}  // namespace cam
