// The editor's edit points: adding, deleting, sorting and the mouse rules.

#include <gtest/gtest.h>

#include "lut/LutEditorModel.h"

namespace cam {
namespace {

// The bounds cases further down fix the offset: window (416, 276) is plot (256, 256), so the plot
// starts at (160, 20).
constexpr int kLeft = LutEditorModel::kPlotLeft;
constexpr int kTop = LutEditorModel::kPlotTop;

// The model starts with two points, (0, 256) and (256, 0), so a count in these tests is two plus
// the points added. Plot y grows downward, with 256 on the bottom edge.
class LutPoints : public testing::Test {
  protected:
    // Left-button move at plot position (x, y).
    bool Left(int x, int y) {
        return m_.OnMouseMove(LutMouseButtons::LeftOnly, kLeft + x, kTop + y);
    }
    bool Right(int x, int y) {
        return m_.OnMouseMove(LutMouseButtons::RightOnly, kLeft + x, kTop + y);
    }
    void SetUp() override {
        // The hook counts repaints, which lets a test tell a move that changed the curve from one
        // that was refused.
        m_.hooks().repaint = [this] { ++repaints_; };
    }

    LutEditorModel m_{LutChannel::Green};
    int repaints_ = 0;
};

TEST_F(LutPoints, LeftMoveAwayFromPointsAddsOneAndSortsByX) {
    EXPECT_TRUE(Left(100, 100));
    ASSERT_EQ(m_.points().count(), 3);
    EXPECT_EQ(m_.points().point(1), (PlotPoint{100, 100}));
    EXPECT_EQ(m_.points().point(2), (PlotPoint{256, 0}));
    EXPECT_EQ(repaints_, 1);
}

TEST_F(LutPoints, LeftMoveNearAPointDragsTheFirstOneWithin32) {
    Left(100, 100);
    Left(140, 100);  // 40 away: a new point
    ASSERT_EQ(m_.points().count(), 4);
    // (140, 100) is the nearer point, 15 by 10 away against 25 by 10, so the index decides and not
    // the distance.
    EXPECT_TRUE(Left(125, 110));  // within 32 of both; the lower index (100,100) moves
    EXPECT_EQ(m_.points().point(1), (PlotPoint{125, 110}));
    EXPECT_EQ(m_.points().point(2), (PlotPoint{140, 100}));
}

TEST_F(LutPoints, DraggingPastANeighbourReordersThePoints) {
    Left(100, 100);
    Left(170, 200);
    ASSERT_EQ(m_.points().point(2), (PlotPoint{170, 200}));
    // Each step stays within 32 of the dragged point and more than 32 from (100, 100).
    for (PlotPoint step : {PlotPoint{150, 180}, {125, 160}, {100, 140}, {80, 150}}) {
        ASSERT_TRUE(Left(step.x, step.y));
    }
    // Still four points: every step was taken as a drag, none as an addition. The largest step is
    // 25 along one axis.
    ASSERT_EQ(m_.points().count(), 4);
    EXPECT_EQ(m_.points().point(1), (PlotPoint{80, 150}));
    EXPECT_EQ(m_.points().point(2), (PlotPoint{100, 100}));
}

TEST_F(LutPoints, AdditionsStopAtFifteenPoints) {
    // Neighbours within 32 in x differ by 60 in y, so every move adds.
    for (int k = 0; k < 13; ++k) ASSERT_TRUE(Left(20 + 16 * k, 60 + 60 * (k % 3)));
    EXPECT_EQ(m_.points().count(), 15);
    repaints_ = 0;
    // No point is within 32 of (240, 250), so this move could only be an addition, and the full
    // list refuses it without a repaint.
    EXPECT_FALSE(Left(240, 250));
    EXPECT_EQ(m_.points().count(), 15);
    EXPECT_EQ(repaints_, 0);
}

TEST_F(LutPoints, NoAdditionAfterConvertEditableWithSixteen) {
    m_.ConvertEditable(16);  // from the zero table: 15 points on the bottom edge
    // y = 10 is far above the bottom edge at 256, so the move cannot pass as a drag of one of
    // those 15 points.
    EXPECT_FALSE(Left(100, 10));
    EXPECT_EQ(m_.points().count(), 16);
}

TEST_F(LutPoints, RightClickDeletesAnInnerPointWithin16) {
    Left(100, 100);
    Left(180, 60);
    ASSERT_EQ(m_.points().count(), 4);
    EXPECT_FALSE(Right(120, 100));  // 20 away
    // 10 away on each axis from (100, 100), so inside the reach of 16.
    EXPECT_TRUE(Right(110, 110));
    ASSERT_EQ(m_.points().count(), 3);
    EXPECT_EQ(m_.points().point(1), (PlotPoint{180, 60}));
    // Valid indices are now 0 to 2; the slot freed behind the last point must not keep a flag.
    EXPECT_FALSE(m_.points().flagged(3));
}

TEST_F(LutPoints, RightClickNeverDeletesTheFirstOrLastPoint) {
    EXPECT_FALSE(Right(0, 256));
    EXPECT_FALSE(Right(256, 0));
    // With a third point present, the refusals below come from the end positions and not from the
    // minimum of two points.
    Left(100, 100);
    EXPECT_FALSE(Right(2, 254));
    EXPECT_FALSE(Right(254, 2));
    EXPECT_EQ(m_.points().count(), 3);
}

// `mx` and `my` are window coordinates, without the plot offset the fixture adds.
struct MouseCase {
    const char* fault;
    LutMouseButtons buttons;
    int mx, my;
    bool accepted;
};

class LutMouseBounds : public testing::TestWithParam<MouseCase> {};

TEST_P(LutMouseBounds, OnlyPlotPositionsAndSingleButtonsCount) {
    const MouseCase& c = GetParam();
    LutEditorModel m(LutChannel::Green);
    EXPECT_EQ(m.OnMouseMove(c.buttons, c.mx, c.my), c.accepted) << c.fault;
    EXPECT_EQ(m.points().count(), c.accepted ? 3 : 2) << c.fault;
}

// Both plot axes accept 0 to 256 inclusive. Each outside case misses by one: 417 - 160 = 257, 19 -
// 20 = -1, 159 - 160 = -1, 277 - 20 = 257.
INSTANTIATE_TEST_SUITE_P(
    Cases, LutMouseBounds,
    testing::Values(MouseCase{"right of the plot", LutMouseButtons::LeftOnly, 417, 100, false},
                    MouseCase{"above the plot", LutMouseButtons::LeftOnly, 300, 19, false},
                    MouseCase{"left of the plot", LutMouseButtons::LeftOnly, 159, 100, false},
                    MouseCase{"below the plot", LutMouseButtons::LeftOnly, 300, 277, false},
                    MouseCase{"modifier held", LutMouseButtons::Other, 300, 100, false},
                    MouseCase{"inside", LutMouseButtons::LeftOnly, 300, 100, true}));

TEST(LutPointsEdge, BottomRightPlotCornerIsAccepted) {
    LutEditorModel m(LutChannel::Green);
    m.ConvertEditable(2);  // points (0, 256) and (256, 0)
    // (416, 276) is plot (256, 256): 256 from both points, so a new point.
    EXPECT_TRUE(m.OnMouseMove(LutMouseButtons::LeftOnly, 416, 276));
    // It shares x = 256 with (256, 0) and stays behind it, at index 2.
    EXPECT_EQ(m.points().point(2), (PlotPoint{256, 256}));
}

TEST(LutPointsSort, EqualXAreNotExchangedDirectly) {
    LutEditPoints p;
    const PlotPoint pts[] = {{50, 1}, {50, 2}, {10, 3}, {50, 4}};
    p.Assign(pts, 4);
    p.Sort();
    EXPECT_EQ(p.point(0), (PlotPoint{10, 3}));
    // Only x is checked, since the order among points of equal x is left open here.
    for (int k = 1; k < 4; ++k) EXPECT_EQ(p.point(k).x, 50);
}

// A default-constructed list already holds two points, and both deletions are refused.
TEST(LutPointsDelete, NeverBelowTwoPoints) {
    LutEditPoints p;
    EXPECT_FALSE(p.Delete(0));
    EXPECT_FALSE(p.Delete(1));
    EXPECT_EQ(p.count(), 2);
}

}  // namespace
}  // namespace cam
