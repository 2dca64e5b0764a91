// Enter and Esc in each class of control: Enter never presses a button, Esc never closes the
// window from inside a page control, Enter in an edit commits it.

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "gui/AppFixture.h"
#include "protocol/ControlIds.h"

namespace cam::test {
namespace {

// Sends single keys to controls of the connected main window and checks what the window does in
// answer. SetUp connects to the simulated camera, then Press brings up the target's page, focuses
// it, notes the write and message counts and sends the key. NewWrites and NewMessages give the
// difference from those counts, so they mean something only after Press. What happened during
// connection never counts against a test.
class KeyTest : public testing::Test {
  protected:
    void SetUp() override { app.ShowAndConnect(); }

    // Focuses `target`, presses `key`, and reports what happened.
    void Press(QWidget* target, Qt::Key key) {
        app.ShowPageOf(target);
        target->setFocus();
        // A failed ASSERT leaves only Press, not the calling test. The counts then keep their
        // previous values and no key is sent.
        ASSERT_TRUE(target->hasFocus());
        // The counts are taken after the focus change, so a write or message caused by moving the
        // focus is not blamed on the key.
        writes_ = app.camera().WriteCount();
        messages_ = app.fake.messages.size();
        QTest::keyClick(target, key);
    }
    int NewWrites() { return app.camera().WriteCount() - writes_; }
    size_t NewMessages() const { return app.fake.messages.size() - messages_; }

    AppFixture app;
    int writes_ = 0;
    size_t messages_ = 0;
};

TEST_F(KeyTest, EnterInAnEditCommitsAndKeepsTheFocus) {
    auto* edit = app.Control<QLineEdit>(ctrl::Width);
    app.ShowPageOf(edit);
    edit->setFocus();
    // With the old text selected, the typed digits replace it; otherwise they would be added to
    // the old number.
    edit->selectAll();
    QTest::keyClicks(edit, "4096");
    Press(edit, Qt::Key_Return);
    EXPECT_EQ(app.Register(cmd::Width), 4096);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(app.dialog->isVisible());
    EXPECT_EQ(NewMessages(), 0u);
}

struct KeyCase {
    const char* what;
    int ctrlId;
    Qt::Key key;
};

class SwallowedKey : public KeyTest, public testing::WithParamInterface<KeyCase> {};

// None of these may write, ask to close, show a box or close the window.
TEST_P(SwallowedKey, DoesNothing) {
    QWidget* target = app.Control(GetParam().ctrlId);
    Press(target, GetParam().key);
    EXPECT_EQ(NewWrites(), 0) << GetParam().what;
    EXPECT_EQ(NewMessages(), 0u) << GetParam().what;
    EXPECT_TRUE(app.dialog->isVisible()) << GetParam().what;
    EXPECT_TRUE(target->hasFocus()) << GetParam().what;
}

// Return and the keypad's Enter are different Qt key codes, so each has its own case. The tests
// are named by index because the descriptions contain spaces, which GoogleTest names may not.
INSTANTIATE_TEST_SUITE_P(
    EachClass, SwallowedKey,
    testing::Values(KeyCase{"Esc in an edit", ctrl::Width, Qt::Key_Escape},
                    KeyCase{"Enter in a closed combo", ctrl::LineTriggerMode, Qt::Key_Return},
                    KeyCase{"Esc in a closed combo", ctrl::LineTriggerMode, Qt::Key_Escape},
                    KeyCase{"Enter on a button", ctrl::FfcCalFpn, Qt::Key_Return},
                    KeyCase{"keypad Enter on a button", ctrl::FfcCalFpn, Qt::Key_Enter},
                    KeyCase{"Esc on a button", ctrl::FfcCalFpn, Qt::Key_Escape}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(KeyTest, SpaceOnAButtonStillPressesIt) {
    Press(app.Control(ctrl::FfcCalFpn), Qt::Key_Space);
    EXPECT_EQ(NewWrites(), 1);
    ASSERT_EQ(NewMessages(), 1u);
    EXPECT_EQ(app.fake.messages.back().text, "Completed");
}

TEST_F(KeyTest, EscOnTheTabStripAsksToClose) {
    app.fake.answer = MessageResult::No;
    Press(app.dialog->tabs()->tabBar(), Qt::Key_Escape);
    ASSERT_EQ(NewMessages(), 1u);
    EXPECT_EQ(app.fake.messages.back().text, "Are you sure to terminate the Camera Control Tool ?");
    EXPECT_TRUE(app.dialog->isVisible());
}

TEST_F(KeyTest, EscInAnOpenListKeepsTheHighlightedItem) {
    auto* combo = app.Control<QComboBox>(ctrl::ExposureMode);  // "TriggerWidth", "Timed"
    app.ShowPageOf(combo);
    combo->setFocus();
    const int before = combo->currentIndex();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The combo has two items, so 1 - before is the other one: 0 gives 1 and 1 gives 0. This moves
    // only the highlight in the list.
    list->setCurrentIndex(list->model()->index(1 - before, 0));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->window()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 1 - before);
    EXPECT_EQ(app.Register(cmd::ExposureMode),
              app.dialog->values().GetControlValue(ctrl::ExposureMode));
}

}  // namespace
}  // namespace cam::test
