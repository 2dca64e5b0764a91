// The pages as the builder makes them from the tables: every control findable by its ID, of the
// class its row says, edits paired with their up-down controls, and a window that fits the
// screen without scrolling.

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "app/ControlClassifier.h"
#include "app/PageBuilder.h"
#include "app/PageTable.h"
#include "dialogs/ControlIdProperty.h"
#include "gui/AppFixture.h"
#include "protocol/ControlIds.h"

namespace cam::test {
namespace {

ControlClass ClassOf(RowKind kind) {
    switch (kind) {
        case RowKind::Combo:
            return ControlClass::Combo;
        case RowKind::EditSpin:
        case RowKind::Edit:
            return ControlClass::Edit;
        case RowKind::Button:
            return ControlClass::PushButton;
        default:
            return ControlClass::None;
    }
}

TEST(AppPagesBuilt, EveryRowIsAControlOfItsClassWithItsId) {
    AppFixture app("");
    for (const PageDef& page : FeaturePages()) {
        for (const PageRow& row : page.rows) {
            if (row.id == 0) continue;
            QWidget* control = app.dialog->controls().Find(row.id);
            ASSERT_NE(control, nullptr) << row.id;
            EXPECT_EQ(ControlId(control), row.id);
            EXPECT_EQ(ControlClassifier::Classify(control), ClassOf(row.kind)) << row.id;
            if (row.labelId) {
                auto* label = app.dialog->controls().As<QLabel>(row.labelId);
                ASSERT_NE(label, nullptr) << row.labelId;
                EXPECT_EQ(label->text(), QString::fromUtf8(row.label));
            }
        }
    }
}

QString AccessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QStringLiteral("<no interface>");
}

class PageFieldNames : public testing::TestWithParam<int> {};

// Fault caught: a drop-down list announced by its item ("RisingEdge") or a field by the title of
// its frame, because the page builder left it without its label.
TEST_P(PageFieldNames, EveryLabelledFieldIsAnnouncedByItsLabel) {
    AppFixture app("");
    const PageDef& page = FeaturePages()[static_cast<size_t>(GetParam())];
    int named = 0;
    for (const PageRow& row : page.rows) {
        if (!row.label || row.kind == RowKind::Group || row.kind == RowKind::Button) continue;
        QWidget* control = app.dialog->controls().Find(row.id);
        ASSERT_NE(control, nullptr) << row.id;
        const QString caption = QString::fromUtf8(row.label).remove('&');
        EXPECT_EQ(AccessibleText(control, QAccessible::Name), caption) << row.id;
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            EXPECT_EQ(AccessibleText(control, QAccessible::Value), combo->currentText()) << row.id;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->role(),
                      QAccessible::ComboBox);
        }
        if (row.kind == RowKind::EditSpin) {
            QWidget* spin = app.dialog->controls().Find(row.spinId);
            EXPECT_EQ(AccessibleText(spin, QAccessible::Name), caption) << row.spinId;
        }
        ++named;
    }
    EXPECT_GE(named, 3) << page.caption;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageFieldNames, testing::Range(0, 5), [](const auto& info) {
    std::string caption = FeaturePages()[static_cast<size_t>(info.param)].caption;
    caption.erase(std::remove(caption.begin(), caption.end(), ' '), caption.end());
    return caption;
});

// The label of a field carries the field as its buddy, and sits beside it under the same parent,
// where Qt looks for it; so the label's mnemonic moves the focus there.
TEST(AppPagesBuilt, EveryLabelHasItsFieldAsBuddyBesideIt) {
    AppFixture app("");
    int checked = 0;
    for (const PageDef& page : FeaturePages()) {
        for (const PageRow& row : page.rows) {
            if (!row.label || row.kind == RowKind::Group || row.kind == RowKind::Button) continue;
            QWidget* control = app.dialog->controls().Find(row.id);
            ASSERT_NE(control, nullptr) << row.id;
            QLabel* label = nullptr;
            for (auto* sibling :
                 control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (sibling->buddy() == control) label = sibling;
            ASSERT_NE(label, nullptr) << row.id;
            EXPECT_EQ(label->text(), QString::fromUtf8(row.label)) << row.id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 80);
}

TEST(AppPagesBuilt, EditsAndTheirSpinsArePairedWithTheTablesRanges) {
    AppFixture app("");
    const ControlBindingTable& bindings = app.session->bindings();
    for (const PageDef& page : FeaturePages()) {
        for (const PageRow& row : page.rows) {
            if (row.kind != RowKind::EditSpin) continue;
            auto* edit = app.dialog->controls().As<QLineEdit>(row.id);
            auto* spin = app.dialog->controls().As<UpDownControl>(row.spinId);
            ASSERT_TRUE(edit && spin) << row.id;
            EXPECT_EQ(spin->buddy(), edit);
            EXPECT_EQ(edit->property(kSpinIdProperty).toInt(), row.spinId);
            EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
            int minValue = 0, maxValue = 0;
            ASSERT_TRUE(bindings.GetDataRange(row.id, minValue, maxValue)) << row.id;
            EXPECT_EQ(spin->minimum(), minValue) << row.id;
            EXPECT_EQ(spin->maximum(), maxValue) << row.id;
        }
    }
}

TEST(AppPagesBuilt, StartStatesFollowTheTable) {
    AppFixture app("");
    for (const PageDef& page : FeaturePages()) {
        for (const PageRow& row : page.rows) {
            QWidget* control = app.dialog->controls().Find(row.id);
            if (!control) continue;
            if (row.flags & kStartOff) {
                EXPECT_FALSE(control->isEnabled()) << row.id;
            }
            if (row.flags & kHidden) {
                EXPECT_FALSE(control->isVisibleTo(app.dialog.get())) << row.id;
            }
        }
    }
    EXPECT_TRUE(app.Control<QLineEdit>(ctrl::Height)->isReadOnly());
    EXPECT_FALSE(app.Control<QPushButton>(ctrl::FfcCalFpn)->autoDefault());
}

TEST(AppPagesBuilt, EveryPageFitsTheScreenWithoutScrolling) {
    AppFixture app;
    app.dialog->connection().Connect();
    app.dialog->ToggleFactoryMode();  // all five pages are tabs now
    ASSERT_EQ(app.dialog->tabs()->count(), 5);
    const QSize size = app.dialog->sizeHint();
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 800 - 60);  // room for a title bar and a panel
    for (int i = 0; i < app.dialog->tabs()->count(); ++i) {
        QWidget* page = app.dialog->tabs()->widget(i);
        EXPECT_LE(page->sizeHint().width(), size.width()) << i;
        EXPECT_LE(page->minimumSizeHint().height(), size.height()) << i;
    }
}

// Fault caught: a minimum size as large as the largest page (1074 x 601), which puts the close
// button off a 1024 x 768 screen and the window off any screen at a large scale factor.
TEST(AppPagesBuilt, WindowFitsASmallScreenAndThePagesScroll) {
    AppFixture app;
    app.dialog->connection().Connect();
    app.dialog->ToggleFactoryMode();
    ASSERT_EQ(app.dialog->tabs()->count(), 5);
    const QSize minimum = app.dialog->minimumSizeHint().expandedTo(app.dialog->minimumSize());
    // 1024 x 768 less a title bar, borders and a panel; at scale 2 a 1920 x 1080 screen is
    // 960 x 540 of these units.
    EXPECT_LE(minimum.width(), 940);
    EXPECT_LE(minimum.height(), 480);
    app.dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.dialog.get()));
    app.dialog->resize(minimum);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.dialog->size(), minimum);
    RecordProperty("minimum",
                   std::to_string(minimum.width()) + "x" + std::to_string(minimum.height()));
    int fitting = 0;
    for (int i = 0; i < app.dialog->tabs()->count(); ++i) {
        app.dialog->tabs()->setCurrentIndex(i);
        auto* area = qobject_cast<QScrollArea*>(app.dialog->tabs()->widget(i));
        ASSERT_NE(area, nullptr) << i;
        QCoreApplication::processEvents();
        // Every control can still be reached: the page scrolls instead of being cut off.
        const QSize page = area->widget()->size();
        const QSize needed = area->widget()->minimumSizeHint();
        EXPECT_TRUE(page.width() >= needed.width() && page.height() >= needed.height()) << i;
        const QSize view = area->maximumViewportSize();
        if (needed.width() > view.width() || needed.height() > view.height())
            EXPECT_TRUE(area->verticalScrollBar()->isVisible() ||
                        area->horizontalScrollBar()->isVisible())
                << i;
        else
            ++fitting;
    }
    EXPECT_LT(fitting, 4) << "the user pages are larger than the smallest window";
}

// Catches rows that land on one grid cell: no two visible controls of a page may overlap.
TEST(AppPagesBuilt, NoTwoControlsOfAPageOverlap) {
    AppFixture app;
    app.ShowAndConnect();
    app.dialog->ToggleFactoryMode();
    QTabWidget& tabs = *app.dialog->tabs();
    ASSERT_EQ(tabs.count(), 5);
    for (int i = 0; i < tabs.count(); ++i) {
        tabs.setCurrentIndex(i);
        QWidget* page = tabs.widget(i);
        QCoreApplication::processEvents();
        std::vector<std::pair<int, QRect>> placed;
        for (const QPointer<QWidget>& control : app.dialog->controls().all()) {
            if (!control || qobject_cast<QGroupBox*>(control.data())) continue;
            if (!page->isAncestorOf(control) || !control->isVisibleTo(page)) continue;
            const QRect rect(control->mapTo(page, QPoint(0, 0)), control->size());
            for (const auto& [otherId, other] : placed)
                EXPECT_FALSE(rect.intersects(other)) << tabs.tabText(i).toStdString() << ": "
                                                     << ControlId(control) << " and " << otherId;
            placed.emplace_back(ControlId(control), rect);
        }
        EXPECT_GT(placed.size(), 2u);
    }
}

}  // namespace
}  // namespace cam::test
