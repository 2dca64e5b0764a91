// Every bound control that the camera's family enables writes its new value to the camera and
// then shows what the camera holds.

#include "app/FeaturePage.h"
#include "app/PageBuilder.h"
#include "gui/AppFixture.h"

namespace cam::test {
namespace {

// Visible when its page is the current tab (the hidden factory controls are not).
bool IsShownOnItsPage(QWidget& control) {
    QWidget* page = control.parentWidget();
    while (page && !dynamic_cast<FeaturePage*>(page)) page = page->parentWidget();
    return page && control.isVisibleTo(page);
}

class EveryBoundControl : public testing::TestWithParam<const char*> {};

// A value for the edit other than the one it shows, inside its spin's present range.
int OtherValue(const UpDownControl& spin, int shown) {
    const int64_t lo = spin.minimum(), hi = spin.maximum();
    const int64_t mid = lo + (hi - lo) / 2;
    return static_cast<int>(mid != shown ? mid : (shown > lo ? shown - 1 : shown + 1));
}

TEST_P(EveryBoundControl, WritesToTheCameraAndShowsItsAnswer) {
    AppFixture app(GetParam());
    app.ShowAndConnect();
    const ControlBindingTable& bindings = app.session->bindings();
    int checked = 0;
    for (int i = 0; i < bindings.size(); ++i) {
        const BindingRow& row = bindings.row(i);
        QWidget* control = app.dialog->controls().Find(row.ctrlId);
        ASSERT_NE(control, nullptr) << row.ctrlId;
        if (!control->isEnabled() || !IsShownOnItsPage(*control)) continue;
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (combo->count() < 2) continue;
            const int next = (combo->currentIndex() + 1) % combo->count();
            combo->setCurrentIndex(next);
            emit combo->activated(next);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (edit->isReadOnly()) continue;
            auto* spin =
                app.dialog->controls().As<UpDownControl>(edit->property(kSpinIdProperty).toInt());
            ASSERT_NE(spin, nullptr) << row.ctrlId;
            app.TypeAndLeave(row.ctrlId, QString::number(OtherValue(*spin, edit->text().toInt())));
        } else {
            continue;
        }
        ++checked;
        EXPECT_EQ(app.dialog->values().GetControlValue(row.ctrlId), app.Register(row.cmdId))
            << row.caption;
        EXPECT_EQ(bindings.GetCommittedValue(row.ctrlId), app.Register(row.cmdId)) << row.caption;
    }
    EXPECT_GT(checked, 40);
    EXPECT_TRUE(app.dialog->strip()->IsOnline());
    EXPECT_TRUE(app.fake.messages.empty()) << app.fake.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(Families, EveryBoundControl,
                         testing::Values("color8k", "mono8k", "mono16k", "mono16k@2.0.0"));

}  // namespace
}  // namespace cam::test
