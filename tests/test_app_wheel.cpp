// Scrolling never changes the camera: the wheel over a list without the focus neither moves it
// nor writes; over the focused list it steps the list and writes as a choice does.

#include <QComboBox>
#include <QWheelEvent>

#include "gui/AppFixture.h"
#include "protocol/ControlIds.h"

namespace cam::test {
namespace {

// One notch of the wheel over the middle of `widget`, downwards.
void WheelDown(QWidget* widget) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(0, 0), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

class Wheel : public testing::TestWithParam<int> {};

TEST_P(Wheel, OverAnUnfocusedListDoesNothing) {
    AppFixture app;
    app.ShowAndConnect();
    auto* combo = app.Control<QComboBox>(GetParam());
    ASSERT_NE(combo, nullptr);
    app.ShowPageOf(combo);
    const int index = combo->currentIndex();
    const int writes = app.camera().WriteCount();
    WheelDown(combo);
    EXPECT_FALSE(combo->hasFocus()) << "the wheel gave the list the focus";
    EXPECT_EQ(combo->currentIndex(), index);
    EXPECT_EQ(app.camera().WriteCount(), writes);
}

TEST_P(Wheel, OverTheFocusedListStepsAndWrites) {
    AppFixture app;
    app.ShowAndConnect();
    auto* combo = app.Control<QComboBox>(GetParam());
    ASSERT_NE(combo, nullptr);
    app.ShowPageOf(combo);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    const int writes = app.camera().WriteCount();
    WheelDown(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(app.camera().WriteCount(), writes + 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, Wheel,
                         testing::Values(ctrl::LineTriggerMode, ctrl::TestPattern,
                                         ctrl::GammaEnable));

}  // namespace
}  // namespace cam::test
