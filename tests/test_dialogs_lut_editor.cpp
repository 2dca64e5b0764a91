// The "LUT Setting" window over its editor model, without a camera: its controls, the buttons
// that need no camera, mouse moves sent to the plot as real mouse events, hiding and keys,
// pixels of the drawn plot, the value under the mouse and the gamma button.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <set>

#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LutEditorDialog.h"
#include "dialogs/LutPlot.h"
#include "dialogs/StatusStrip.h"
#include "gui/FindControl.h"
#include "gui/QtPrinters.h"
#include "lut/LutEditorModel.h"
#include "protocol/ControlIds.h"
#include "protocol/OnlineStatusRegistry.h"

namespace cam {
namespace {

// The plot's client area starts inside its 2-pixel edge; the model's dialog coordinates put
// the plot's origin at (160, 20).
constexpr int kEdge = 2;
constexpr int kPlotLeft = 160;
constexpr int kPlotTop = 20;

// A mouse move over the plot at dialog position (mx, my) with `buttons` held.
void MoveMouse(LutPlot& plot, int mx, int my, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // Dialog (260, 120) is plot (100, 100) after taking off the origin, and widget position (102,
    // 102) once the edge is added.
    const QPointF pos(kEdge + mx - kPlotLeft, kEdge + my - kPlotTop);
    // A move is caused by no button, so the fourth argument is NoButton and the held ones go in
    // `buttons`. sendEvent delivers before it returns, so the model can be checked right after the
    // call and the event may live on the stack.
    QMouseEvent event(QEvent::MouseMove, pos, plot.mapToGlobal(pos), Qt::NoButton, buttons, keys);
    QApplication::sendEvent(&plot, &event);
}

// Copies the points in the model's own order, so a comparison checks their number, positions and
// order at once, and a copy taken earlier stays as it was when the model changes.
std::vector<PlotPoint> PointsOf(const LutEditorModel& model) {
    std::vector<PlotPoint> points;
    for (int k = 0; k < model.points().count(); ++k) points.push_back(model.points().point(k));
    return points;
}

// A window over its own model and status registry, with the three actions that would need a camera
// or a second window replaced by lambdas that record their calls. The constructor does not show
// the window; tests that need it on screen call ShowPainted first.
class LutEditorWindow : public testing::Test {
  protected:
    explicit LutEditorWindow(LutChannel channel = LutChannel::Green) : model_(channel) {
        LutEditorDialog::Actions actions;
        actions.readTable = [this](LutEditorDialog& d) { reads_.push_back(&d); };
        actions.writeTable = [this](LutEditorDialog& d) {
            writes_.push_back(&d);
            // A copy taken inside the call, so a test sees the table as it stood when the write
            // was requested, whatever changes it later.
            tableAtWrite_ = d.model().table();
        };
        // Stands in for the gamma question and answers at once with gamma_; an empty optional
        // means that the question was cancelled.
        actions.askGamma = [this](QWidget* parent) {
            gammaParents_.push_back(parent);
            return gamma_;
        };
        dialog_ = std::make_unique<LutEditorDialog>(model_, status_, actions);
    }

    // Shows the window and waits until its plot has been painted.
    void ShowPainted() {
        // show() returns before the window is on screen, hence the wait; repaint() then paints at
        // once instead of queueing it as update() would. A failed ASSERT leaves this helper alone,
        // and the calling test goes on.
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        dialog_->plot()->repaint();
    }
    // Finds the button by its control id and presses it like a user. The click is handled before
    // this returns, so results can be checked on the next line, also while the window is hidden.
    void Click(int id) {
        auto* button = test::FindControl<QPushButton>(*dialog_, id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString ModeText() { return test::FindControl<QLabel>(*dialog_, ctrl::LutModeText)->text(); }
    LutPlot& plot() { return *dialog_->plot(); }
    // grab() renders the widget into an image and so works for a window that is not on screen.
    // PixelAt takes plot coordinates and lets WidgetPosition add the edge.
    QImage Grab() { return plot().grab().toImage(); }
    QColor PixelAt(const QImage& image, int x, int y) {
        return image.pixelColor(plot().WidgetPosition(x, y));
    }

    // Declared before dialog_ so that they outlive it: members are destroyed in reverse order, and
    // the window clears its hooks in the model when it goes.
    OnlineStatusRegistry status_;
    LutEditorModel model_;
    std::unique_ptr<LutEditorDialog> dialog_;
    std::vector<LutEditorDialog*> reads_, writes_;
    LutTable tableAtWrite_{};
    std::optional<double> gamma_;
    std::vector<QWidget*> gammaParents_;
};

// --- Controls -------------------------------------------------------------------------------

struct TitleCase {
    LutChannel channel;
    bool monochrome;
    const char* title;
};

class LutEditorTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(LutEditorTitle, NamesTheChannel) {
    LutEditorModel model(GetParam().channel);
    OnlineStatusRegistry status;
    // No actions are set, because this test presses no button.
    LutEditorDialog dialog(model, status, {});
    dialog.SetMonochrome(GetParam().monochrome);
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(GetParam().title));
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_EQ(dialog.parentWidget(), nullptr);  // a top-level window of its own
}

INSTANTIATE_TEST_SUITE_P(
    Channels, LutEditorTitle,
    testing::Values(TitleCase{LutChannel::Red, false, "LUT Setting for Red"},
                    TitleCase{LutChannel::Green, false, "LUT Setting for Green"},
                    TitleCase{LutChannel::Blue, false, "LUT Setting for Blue"},
                    TitleCase{LutChannel::Green, true, "LUT Setting for Monochrome"},
                    // A monochrome camera uses the Green table alone.
                    TitleCase{LutChannel::Red, true, "LUT Setting for Red"}));

TEST_F(LutEditorWindow, HasItsButtonsTextsAndCountControl) {
    const std::pair<int, const char*> buttons[] = {{ctrl::LutReadTable, "Read Table Data"},
                                                   {ctrl::LutWriteTable, "Write Table Data"},
                                                   {ctrl::LutClearTable, "Clear Table Data"},
                                                   {ctrl::LutConvertEditable, "Convert Editable"},
                                                   {ctrl::LutGamma, "Gamma..."}};
    for (const auto& [id, caption] : buttons) {
        auto* button = test::FindControl<QPushButton>(*dialog_, id);
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_EQ(button->text(), caption);
        // In a QDialog a push button is autoDefault unless told otherwise, and Enter would then
        // press it.
        EXPECT_FALSE(button->autoDefault()) << caption;
    }
    EXPECT_EQ(FindChildById(dialog_.get(), 1058), nullptr);  // the functionless button is gone
    EXPECT_EQ(ModeText(), "Edit Mode");

    auto* count = test::FindControl<QLineEdit>(*dialog_, ctrl::LutPointCount);
    auto* spin = test::FindControl<QSpinBox>(*dialog_, ctrl::LutPointCountSpin);
    ASSERT_TRUE(count && spin);
    EXPECT_EQ(count->text(), "8");
    EXPECT_TRUE(count->isReadOnly());
    EXPECT_TRUE(count->alignment() & Qt::AlignRight);
    EXPECT_EQ(spin->minimum(), 2);
    EXPECT_EQ(spin->maximum(), 16);
    // A screen reader names the count by its label, not by its number.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(spin)->text(QAccessible::Name),
              "Edit Point\nCount To Add");

    std::set<QString> boxes;
    // Comparing the whole set also fails on an unexpected title, though two boxes with the same
    // title would count as one.
    for (auto* box : dialog_->findChildren<QGroupBox*>()) boxes.insert(box->title());
    EXPECT_EQ(boxes, (std::set<QString>{"Current Mode Status", "Operation", "Change To Edit Mode",
                                        "Usage Descritption"}));
    // A multiset keeps repeats, which the axis check needs: each of the three numbers stands once
    // on either axis, so it must be found twice.
    std::multiset<QString> texts;
    for (auto* label : dialog_->findChildren<QLabel*>()) texts.insert(label->text());
    for (const char* axis : {"0", "2048", "4095"}) EXPECT_EQ(texts.count(axis), 2u) << axis;
    for (const char* usage :
         {"<< Add edit point >>\n  Left mouse click\n  on LUT line",
          "<< Delete edit point >>\n  Right mouse click\n  at edit point",
          "<< Move LUT line >>\n  Move with keeping left\n  mouse click on\n  edit point.",
          "Edit Point\nCount To Add"})
        EXPECT_EQ(texts.count(usage), 1u) << usage;

    // 260 is 256 plus an edge of 2 on both sides. Plot coordinates run from 0 to 256 inclusive, so
    // 256 lands on widget position 258, on the edge but still inside the widget.
    EXPECT_EQ(plot().size(), QSize(260, 260));
    EXPECT_EQ(plot().contentsRect(), QRect(kEdge, kEdge, 256, 256));
}

TEST_F(LutEditorWindow, WheelOverTheUnfocusedCountDoesNothing) {
    ShowPainted();
    auto* spin = test::FindControl<QSpinBox>(*dialog_, ctrl::LutPointCountSpin);
    ASSERT_NE(spin, nullptr);
    const QPointF at(spin->width() / 2.0, spin->height() / 2.0);
    // 120 is one notch of a usual wheel, which would step an ordinary spin box from 8 to 9. A
    // value still at 8 shows that the notch was ignored.
    QWheelEvent wheel(at, spin->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    EXPECT_EQ(spin->value(), 8);
    EXPECT_FALSE(spin->hasFocus());
}

// --- Clear and Convert Editable ---------------------------------------------------------------

TEST_F(LutEditorWindow, ClearGivesTheStaircaseAndConvertAtEightTheListedCurve) {
    // Starting from View mode and a zero table, the "Edit Mode" text and the values below can come
    // from the Clear button alone.
    model_.SetEditorMode(LutEditorMode::View);
    model_.table().fill(0);
    ShowPainted();
    Click(ctrl::LutClearTable);
    EXPECT_EQ(ModeText(), "Edit Mode");
    // In Edit mode a paint brings the table in line with the points, so the table is read after
    // it.
    plot().repaint();
    // A reference, not a copy: the checks after Convert Editable read the new contents through the
    // same name.
    const LutTable& t = model_.table();
    // Entries 4 and 5 pin the first step from 0 to 8. 501 different values over 4096 entries make
    // about eight entries a step, which tells the staircase from a straight line of 4096 values.
    EXPECT_EQ(t[4], 0u);
    EXPECT_EQ(t[5], 8u);
    EXPECT_EQ(t[4095], 4095u);
    EXPECT_EQ(std::set<uint32_t>(t.begin(), t.end()).size(), 501u);

    Click(ctrl::LutConvertEditable);
    // The x values are k * 256 / 7 cut to whole numbers: k = 2 gives 73.14, so 73, and k = 5 gives
    // 182.86, so 182. The y values are read from the staircase, so some miss the diagonal by one:
    // x = 73 has 182 where 256 - 73 is 183.
    EXPECT_EQ(PointsOf(model_), (std::vector<PlotPoint>{{0, 256},
                                                        {36, 220},
                                                        {73, 182},
                                                        {109, 147},
                                                        {146, 110},
                                                        {182, 74},
                                                        {219, 36},
                                                        {256, 0}}));
    plot().repaint();
    // The curve through the eight points has replaced the staircase: entry 5 falls from 8 to 4. It
    // need not meet the diagonal exactly either, as the last entry, 4095, holds 4094.
    const uint32_t head[] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t[i], head[i]) << "entry " << i;
    const uint32_t tail[] = {4090, 4091, 4092, 4093, 4094};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t[4091 + i], tail[i]) << "entry " << 4091 + i;
}

TEST_F(LutEditorWindow, ConvertTakesTheCountOfTheUpDown) {
    auto* spin = test::FindControl<QSpinBox>(*dialog_, ctrl::LutPointCountSpin);
    ASSERT_NE(spin, nullptr);
    model_.SetEditorMode(LutEditorMode::View);
    // Two steps up from the initial 8 give the 10 points expected below.
    spin->stepUp();
    spin->stepUp();
    Click(ctrl::LutConvertEditable);
    EXPECT_EQ(model_.points().count(), 10);
    EXPECT_EQ(ModeText(), "Edit Mode");
    // QSpinBox limits a set value to its range, so 1 becomes the minimum of 2, the two end points
    // of a curve.
    spin->setValue(1);  // held at its range
    EXPECT_EQ(dialog_->pointCount(), 2);
}

TEST_F(LutEditorWindow, WriteSendsTheCurveOfThePointsEvenBeforeAPaint) {
    // Never shown, so never painted: the written table still follows the points.
    Click(ctrl::LutClearTable);
    Click(ctrl::LutWriteTable);
    // Exactly one call, made with this window. ASSERT, because without a write tableAtWrite_ would
    // still hold its initial zeros and the next checks would say nothing useful.
    ASSERT_EQ(writes_, std::vector<LutEditorDialog*>{dialog_.get()});
    EXPECT_EQ(tableAtWrite_[5], 8u);
    EXPECT_EQ(tableAtWrite_[4095], 4095u);
    Click(ctrl::LutReadTable);
    EXPECT_EQ(reads_, std::vector<LutEditorDialog*>{dialog_.get()});
}

// --- Mouse --------------------------------------------------------------------------------------

struct MouseCase {
    const char* name;
    int mx, my;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers keys;
    std::vector<PlotPoint> points;  // the points afterwards, from the two corners
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LutEditorMouse : public LutEditorWindow, public testing::WithParamInterface<MouseCase> {};

TEST_P(LutEditorMouse, MovesFromTheCorners) {
    const MouseCase& c = GetParam();
    // The window is not shown here: an event sent straight to the plot is handled all the same,
    // and the model starts in Edit mode with its two corners.
    MoveMouse(plot(), c.mx, c.my, c.buttons, c.keys);
    EXPECT_EQ(PointsOf(model_), c.points);
}

// Both the starting points and the expected result of each case that must change nothing.
const std::vector<PlotPoint> kCorners = {{0, 256}, {256, 0}};

// Positions are dialog coordinates: (260, 120) is plot (100, 100). (190, 260) is plot (30, 240),
// 30 across and 16 up from the first corner, near enough to drag it, and its x moves too. (416,
// 276) is plot (256, 256), still inside; it shares x = 256 with the last corner and is placed
// after it. 417 gives x = 257 and 19 gives y = -1, both one step outside. The two right button
// cases hit the end points exactly and must not delete them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LutEditorMouse,
    testing::Values(
        MouseCase{"LeftAwayAdds", 260, 120, Qt::LeftButton, {}, {{0, 256}, {100, 100}, {256, 0}}},
        MouseCase{"LeftNearACornerDragsIt", 190, 260, Qt::LeftButton, {}, {{30, 240}, {256, 0}}},
        MouseCase{"BottomRightCornerIsInside",
                  416,
                  276,
                  Qt::LeftButton,
                  {},
                  {{0, 256}, {256, 0}, {256, 256}}},
        MouseCase{"RightOfThePlotIgnored", 417, 100, Qt::LeftButton, {}, kCorners},
        MouseCase{"AboveThePlotIgnored", 300, 19, Qt::LeftButton, {}, kCorners},
        MouseCase{"ShiftLeftDoesNothing", 260, 120, Qt::LeftButton, Qt::ShiftModifier, kCorners},
        MouseCase{"CtrlLeftDoesNothing", 260, 120, Qt::LeftButton, Qt::ControlModifier, kCorners},
        MouseCase{
            "LeftAndRightDoNothing", 260, 120, Qt::LeftButton | Qt::RightButton, {}, kCorners},
        MouseCase{"MiddleDoesNothing", 260, 120, Qt::MiddleButton, {}, kCorners},
        MouseCase{"NoButtonDoesNothing", 260, 120, Qt::NoButton, {}, kCorners},
        MouseCase{"RightOnTheFirstPointKeepsIt", 160, 276, Qt::RightButton, {}, kCorners},
        MouseCase{"RightOnTheLastPointKeepsIt", 416, 20, Qt::RightButton, {}, kCorners}),
    [](const testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

TEST_F(LutEditorWindow, DragAddAndDeleteAfterConvert) {
    Click(ctrl::LutConvertEditable);  // (0, 256) (36, 256) ... from the zero table
    ASSERT_EQ(model_.points().count(), 8);
    // A copy, so that the positions below stay relative to where the point was before the drag.
    const PlotPoint third = model_.points().point(2);  // (73, 256)
    // A drag: every move takes the point along.
    MoveMouse(plot(), kPlotLeft + third.x + 10, kPlotTop + 240, Qt::LeftButton);
    // At (93, 220) the mouse is 10 across and 20 up from the point's new place (83, 240), but 20
    // and 36 from its old one. If the first move had not taken the point along, this one could add
    // a point instead, which the count of 8 would show.
    MoveMouse(plot(), kPlotLeft + third.x + 20, kPlotTop + 220, Qt::LeftButton);
    EXPECT_EQ(model_.points().point(2), (PlotPoint{third.x + 20, 220}));
    EXPECT_EQ(model_.points().count(), 8);
    // Right within 16 of the moved point deletes it.
    MoveMouse(plot(), kPlotLeft + third.x + 30, kPlotTop + 230, Qt::RightButton);
    EXPECT_EQ(model_.points().count(), 7);
    EXPECT_NE(model_.points().point(2), (PlotPoint{third.x + 20, 220}));
    // Left far from every point adds one, in x order.
    MoveMouse(plot(), kPlotLeft + 90, kPlotTop + 100, Qt::LeftButton);
    EXPECT_EQ(model_.points().count(), 8);
    EXPECT_EQ(model_.points().point(2), (PlotPoint{90, 100}));
}

// A click where the mouse does not move: press and release at one place, no move in between.
void ClickAt(LutPlot& plot, int mx, int my, Qt::MouseButton button) {
    // The same mapping as in MoveMouse, but with a press and a release instead of a move.
    QTest::mouseClick(&plot, button, Qt::NoModifier,
                      QPoint(kEdge + mx - kPlotLeft, kEdge + my - kPlotTop));
}

// Fault caught: only a move with the button held reaches the model, so a click, as the window's
// help says, adds and deletes nothing.
TEST_F(LutEditorWindow, ClickWithoutMovingAddsAndRightClickDeletes) {
    ShowPainted();
    ClickAt(plot(), kPlotLeft + 100, kPlotTop + 100, Qt::LeftButton);
    EXPECT_EQ(PointsOf(model_), (std::vector<PlotPoint>{{0, 256}, {100, 100}, {256, 0}}));
    // (180, 40) is 76 across and 40 down from the last corner and farther from the other points,
    // so it adds a fourth point instead of dragging one.
    ClickAt(plot(), kPlotLeft + 180, kPlotTop + 40, Qt::LeftButton);
    EXPECT_EQ(model_.points().count(), 4);
    ClickAt(plot(), kPlotLeft + 104, kPlotTop + 96, Qt::RightButton);  // within 16 of (100, 100)
    EXPECT_EQ(PointsOf(model_), (std::vector<PlotPoint>{{0, 256}, {180, 40}, {256, 0}}));
    ClickAt(plot(), kPlotLeft + 0, kPlotTop + 256, Qt::RightButton);  // the first point stays
    ClickAt(plot(), kPlotLeft + 60, kPlotTop + 200, Qt::MiddleButton);
    EXPECT_EQ(model_.points().count(), 3);
    plot().repaint();
    // One plot pixel covers 16 table entries and 16 output values. x = 180 is entry 2880 and y =
    // 40 is the value 16 * 216 = 3456; the tolerance of 16 is one pixel of height.
    EXPECT_NEAR(model_.table()[16 * 180], 16 * (256 - 40), 16) << "the curve passes the point";
}

TEST_F(LutEditorWindow, AdditionsStopAtFifteenPoints) {
    // Each move lies more than 32 pixels from every earlier one, so each one adds.
    const int heights[] = {40, 125, 210};
    // Successive moves differ by 85 in height, and moves at the same height lie 36 apart in x.
    // With the two corners there from the start, 13 of the 20 moves add a point and the other
    // seven must leave the count at 15. The corners stay at both ends because the points are kept
    // in x order.
    for (int k = 0; k < 20; ++k)
        MoveMouse(plot(), kPlotLeft + 10 + 12 * k, kPlotTop + heights[k % 3], Qt::LeftButton);
    EXPECT_EQ(model_.points().count(), 15);
    EXPECT_EQ(model_.points().point(0), (PlotPoint{0, 256}));
    EXPECT_EQ(model_.points().point(14), (PlotPoint{256, 0}));
}

// --- Hiding and keys ---------------------------------------------------------------------------

TEST_F(LutEditorWindow, EscAndTheCloseBoxHideAndKeepEverything) {
    ShowPainted();
    MoveMouse(plot(), 260, 120, Qt::LeftButton);
    const std::vector<PlotPoint> points = PointsOf(model_);
    // QPointer turns null when its object is destroyed, so this notices a window that deletes
    // itself on closing, which dialog_ would then delete a second time.
    QPointer<LutEditorDialog> alive(dialog_.get());
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    // Shown again, because close() has to be tried on a visible window and Esc has just hidden it.
    ShowPainted();
    dialog_->close();
    EXPECT_FALSE(dialog_->isVisible());
    ASSERT_TRUE(alive);
    EXPECT_EQ(PointsOf(model_), points);
    EXPECT_EQ(model_.mode(), LutEditorMode::Edit);
}

TEST_F(LutEditorWindow, EnterDoesNothing) {
    ShowPainted();
    // Clear Table Data switches to Edit mode, so starting in View mode makes an unwanted press
    // visible at the end.
    model_.SetEditorMode(LutEditorMode::View);
    auto* clear = test::FindControl<QPushButton>(*dialog_, ctrl::LutClearTable);
    ASSERT_NE(clear, nullptr);
    // The focused button is the likeliest one for Enter to press. Each key goes to the button and
    // also to the window itself, where a default button would be looked for.
    clear->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(clear, key);
        QTest::keyClick(dialog_.get(), key);
    }
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(model_.mode(), LutEditorMode::View);  // "Clear Table Data" was not pressed
}

// --- Drawing ----------------------------------------------------------------------------------

TEST_F(LutEditorWindow, GridAndCurvePixelsAfterClear) {
    ShowPainted();
    Click(ctrl::LutClearTable);
    // grab() paints the plot afresh, so the image already shows the result of the click without a
    // repaint.
    const QImage image = Grab();
    // Grid lines at x = 0, 25, ... and y = 255, 230, ..., away from the curve.
    for (QPoint p : {QPoint(25, 100), QPoint(50, 10), QPoint(200, 230), QPoint(0, 128)})
        EXPECT_EQ(PixelAt(image, p.x(), p.y()), LutPlot::GridColor()) << p.x() << "," << p.y();
    // The staircase runs along the diagonal in the Green window's colour.
    for (int x : {40, 100, 128, 200})
        EXPECT_EQ(PixelAt(image, x, 256 - x), QColor(0, 255, 0)) << "x " << x;
    // Between the grid lines there is neither.
    const QColor between = PixelAt(image, 12, 140);
    // (12, 140) lies between the grid lines x = 0 and 25 and y = 155 and 130, and the diagonal
    // passes x = 12 far below, at y = 244.
    EXPECT_NE(between, LutPlot::GridColor());
    EXPECT_NE(between, QColor(0, 255, 0));
}

// Counts the pixels of exactly the grid colour in a square of 13 by 13 around `centre`, which is a
// widget position. Six pixels each way hold a circle of radius 4 completely.
int GridPixelsAround(const QImage& image, QPoint centre) {
    int count = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            count += image.pixelColor(centre + QPoint(dx, dy)) == LutPlot::GridColor();
    return count;
}

TEST_F(LutEditorWindow, PointsAreDrawnInEditModeOnly) {
    ShowPainted();
    Click(ctrl::LutConvertEditable);
    // An inner point, away from the plot's left and right ends.
    const PlotPoint p = model_.points().point(3);
    const QPoint at = plot().WidgetPosition(p.x, p.y);
    const int edit = GridPixelsAround(Grab(), at);
    // Only the mode changes between the two images. Grid lines crossing the square count in both,
    // so the difference is the circle, whose outline is about 25 pixels long; the margin of 10
    // leaves room for pixels that other lines cover.
    model_.SetEditorMode(LutEditorMode::View);
    const int view = GridPixelsAround(Grab(), at);
    EXPECT_GT(edit, view + 10) << "the circle of radius 4 in the grid colour";
}

TEST_F(LutEditorWindow, CurveTakesTheChannelColour) {
    for (LutChannel channel : {LutChannel::Red, LutChannel::Blue}) {
        // The model is declared before the dialog, so the window is destroyed first and can still
        // reach the model.
        LutEditorModel model(channel);
        LutEditorDialog dialog(model, status_, {});
        // Gamma 1.0 gives each entry its own index, so the curve is the diagonal and passes
        // through (128, 128), the pixel read below.
        model.ApplyGamma(1.0);
        const QImage image = dialog.plot()->grab().toImage();
        EXPECT_EQ(image.pixelColor(dialog.plot()->WidgetPosition(128, 128)),
                  LutPlot::CurveColor(channel));
    }
    EXPECT_EQ(LutPlot::CurveColor(LutChannel::Red), QColor(255, 0, 0));
    EXPECT_EQ(LutPlot::CurveColor(LutChannel::Blue), QColor(0, 0, 255));
}

struct PenCase {
    LutChannel channel;
    bool monochrome;
    QColor pen;
};

class LutCurvePen : public testing::TestWithParam<PenCase> {};

// Fault caught: the monochrome camera's one table drawn in the green of the window it uses, or a
// window that keeps grey after the camera became a colour one.
TEST_P(LutCurvePen, IsTheChannelsColourAndGreyForMonochrome) {
    LutEditorModel model(GetParam().channel);
    OnlineStatusRegistry status;
    LutEditorDialog dialog(model, status, {});
    // The opposite setting goes first, so the wanted one has to replace it: a window that merely
    // took the first setting, or never went back from grey, fails here.
    dialog.SetMonochrome(!GetParam().monochrome);
    dialog.SetMonochrome(GetParam().monochrome);
    model.ApplyGamma(1.0);
    const QImage image = dialog.plot()->grab().toImage();
    // Three places on the diagonal, for example (40, 216), so that a single pixel covered by
    // something else cannot decide the result.
    for (int x : {40, 128, 200})
        EXPECT_EQ(image.pixelColor(dialog.plot()->WidgetPosition(x, 256 - x)), GetParam().pen)
            << "x " << x;
}

INSTANTIATE_TEST_SUITE_P(Channels, LutCurvePen,
                         testing::Values(PenCase{LutChannel::Red, false, QColor(255, 0, 0)},
                                         PenCase{LutChannel::Green, false, QColor(0, 255, 0)},
                                         PenCase{LutChannel::Blue, false, QColor(0, 0, 255)},
                                         PenCase{LutChannel::Green, true, QColor(128, 128, 128)}));

// --- The value under the mouse ------------------------------------------------------------------

TEST_F(LutEditorWindow, ShowsInputAndOutputUnderTheMouse) {
    ShowPainted();
    auto* label = test::FindControl<QLabel>(*dialog_, ctrl::LutCursorValue);
    ASSERT_NE(label, nullptr);
    model_.ApplyGamma(2.2);
    MoveMouse(plot(), kPlotLeft + 128, kPlotTop + 30, Qt::NoButton);
    // Plot x = 128 is entry 128 * 16 = 2048, and 4095 * (2048 / 4095)^(1 / 2.2) is about 2988.6,
    // rounded to 2989. The mouse height of 30 plays no part, since the output comes from the
    // table.
    EXPECT_EQ(label->text(), QString::fromUtf8("in 2048 \u2192 out 2989"));
    // 256 * 16 would be 4096, one past the table, so the input is held at the last entry, 4095.
    MoveMouse(plot(), kPlotLeft + 256, kPlotTop + 30, Qt::NoButton);
    EXPECT_EQ(label->text(), QString::fromUtf8("in 4095 \u2192 out 4095"));
    // x = 257 is outside the plot, and the text must be emptied instead of keeping the last value.
    MoveMouse(plot(), kPlotLeft + 257, kPlotTop + 30, Qt::NoButton);
    EXPECT_EQ(label->text(), "");
}

TEST_F(LutEditorWindow, ValueUnderTheMouseFollowsADrag) {
    ShowPainted();
    auto* label = test::FindControl<QLabel>(*dialog_, ctrl::LutCursorValue);
    ASSERT_NE(label, nullptr);
    MoveMouse(plot(), kPlotLeft + 128, kPlotTop + 28, Qt::LeftButton);  // adds (128, 28)
    plot().repaint();
    // The point at y = 28 stands for 16 * (256 - 28) = 3648, while the straight line gave about
    // 2048 here, so the bound of 3500 tells the new curve from the old. The label must show the
    // new value although the mouse has not moved since.
    const uint32_t out = model_.table()[2048];
    EXPECT_GT(out, 3500u);  // the curve now passes near the new point
    EXPECT_EQ(label->text(), QStringLiteral("in 2048 \u2192 out %1").arg(out));
}

// --- Gamma ----------------------------------------------------------------------------------

TEST_F(LutEditorWindow, GammaButtonSetsTheTableInViewMode) {
    gamma_ = 2.2;
    Click(ctrl::LutGamma);
    // The question gets the editor window as its parent, and one click asks once.
    EXPECT_EQ(gammaParents_, std::vector<QWidget*>{dialog_.get()});
    // 4095 * (1024 / 4095)^(1 / 2.2) is about 2180.9, rounded to 2181.
    EXPECT_EQ(model_.table()[1024], 2181u);
    // The gamma curve does not come from the edit points, and in Edit mode the points would
    // determine the table again, so the window has to change to View mode.
    EXPECT_EQ(ModeText(), "View Mode");
    // Gamma 1.0 after 2.2 must give the plain line again: the table is computed anew and not built
    // on the previous curve.
    gamma_ = 1.0;
    Click(ctrl::LutGamma);
    for (int i : {0, 1, 2048, 4095}) EXPECT_EQ(model_.table()[i], uint32_t(i));
}

TEST_F(LutEditorWindow, CancelledGammaChangesNothing) {
    // Five is a marker that neither a gamma curve nor the straight line has at entry 1024. The
    // window is not shown, so no paint replaces it.
    model_.table().fill(5);
    gamma_.reset();
    Click(ctrl::LutGamma);
    EXPECT_EQ(model_.table()[1024], 5u);
    EXPECT_EQ(ModeText(), "Edit Mode");
}

// --- Link state, busy windows and the model's hooks ----------------------------------------------

TEST_F(LutEditorWindow, ShowsTheLinkStateAndIsBusyUntilDestroyed) {
    auto* strip = test::FindControl<StatusStrip>(*dialog_, ctrl::LutStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->IsOnline());
    status_.SetOnline();
    EXPECT_TRUE(strip->IsOnline());
    // Kept so that the list can be asked about the same address after the dialog is gone.
    QWidget* window = dialog_.get();
    // The window is listed from its construction on, although it has not been shown.
    EXPECT_TRUE(BusyWindows().Contains(window));
    model_.SetEditorMode(LutEditorMode::View);
    EXPECT_EQ(ModeText(), "View Mode");

    dialog_.reset();
    EXPECT_FALSE(BusyWindows().Contains(window));
    status_.SetOffline();  // reaches no destroyed window
    // The model outlives its window and calls nothing of it any more.
    EXPECT_FALSE(model_.hooks().repaint);
    EXPECT_FALSE(model_.hooks().modeChanged);
    // Both calls would go through the hooks if these were set; with empty hooks they must simply
    // return.
    model_.SetEditorMode(LutEditorMode::Edit);
    model_.Repaint();
}

}  // namespace
}  // namespace cam
