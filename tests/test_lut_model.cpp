// The LUT editor model: edit point rules, spline sampling, the table it produces, mapping only
// after the points changed, and the gamma table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "lut/LutEditorModel.h"
#include "lut/LutMapper.h"
#include "lut/LutSamples.h"
#include "lut/NaturalSpline.h"

namespace cam {
namespace {

// --- Spline -------------------------------------------------------------------------------

TEST(NaturalSpline, PassesThroughEveryKnot) {
    const double values[] = {256, 220, 182, 147, 110, 74, 36, 0, 90};
    NaturalSpline s;
    s.Build(values, 9);
    // Knot k lies at parameter u = k, whatever the values are. The tolerance allows for rounding
    // in the solved coefficients.
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(s.Evaluate(k), values[k], 1e-9) << "knot " << k;
}

TEST(NaturalSpline, TwoKnotsGiveAStraightLineThatContinuesPastTheEnd) {
    const double values[] = {10, 30};
    NaturalSpline s;
    s.Build(values, 2);
    // The line is 10 + 20 u, so u = 0.25 gives 15. The last knot is at u = 1, and u = 2 continues
    // the same line to 50.
    EXPECT_DOUBLE_EQ(s.Evaluate(0.25), 15.0);
    EXPECT_DOUBLE_EQ(s.Evaluate(2.0), 50.0);
}

// Three knots 0, 1, 0: c1 = -1.5 from the tridiagonal system, so the first segment is
// 1.5 u - 0.5 u^3 (no u^2 term: the natural end).
TEST(NaturalSpline, ThreeKnotsGiveTheNaturalCoefficients) {
    const double values[] = {0, 1, 0};
    NaturalSpline s;
    s.Build(values, 3);
    // 1.5 * 0.5 - 0.5 * 0.125 = 0.6875. The knots are symmetric about u = 1, so u = 1.5 gives the
    // same value.
    EXPECT_DOUBLE_EQ(s.Evaluate(0.5), 0.6875);
    EXPECT_DOUBLE_EQ(s.Evaluate(1.5), 0.6875);
    // The last segment 1 - 1.5 u^2 + 0.5 u^3 continues past the end: at u = 2 it gives -1.
    EXPECT_DOUBLE_EQ(s.Evaluate(3.0), -1.0);
}

// --- Sampling -----------------------------------------------------------------------------

LutEditPoints EvenPoints(int n) {
    PlotPoint pts[LutEditPoints::kSlots];
    // Integer division rounds down: with n = 8, point 1 is (36, 220). Plot y grows downwards, so
    // the points run from the bottom left corner to the top right. n must be at least 2, or the
    // division is by zero.
    for (int k = 0; k < n; ++k) pts[k] = {k * 256 / (n - 1), 256 - k * 256 / (n - 1)};
    LutEditPoints points;
    points.Assign(pts, n);
    return points;
}

int ExpectedSampleCount(int n) {
    // With steps of 0.002, 500 n samples take u up to about n, one unit past the last knot at n -
    // 1. Sampling therefore relies on the spline continuing past its end. Rounding in the sum
    // decides whether one more sample fits: 8 points give 4001, 16 give 8000.
    return n == 2 ? 1000 : n <= 9 ? 500 * n + 1 : 500 * n;
}

class SampleCount : public testing::TestWithParam<int> {};

// The count comes from accumulating 0.002, not from n / 0.002: an exact loop would give 500 n + 1
// everywhere.
TEST_P(SampleCount, FollowsTheRoundingOfTheRepeatedAddition) {
    LutSamples samples;
    SampleCurve(EvenPoints(GetParam()), samples);
    EXPECT_EQ(samples.count, ExpectedSampleCount(GetParam()));
}

// The end of Range is exclusive, so this covers 2 to 16 points.
INSTANTIATE_TEST_SUITE_P(PointCounts, SampleCount, testing::Range(2, 17));

// --- Table from points --------------------------------------------------------------------

TEST(LutEditorModel, StartsInEditModeWithTwoCornerPointsAndAZeroTable) {
    LutEditorModel m(LutChannel::Blue);
    EXPECT_EQ(m.mode(), LutEditorMode::Edit);
    ASSERT_EQ(m.points().count(), 2);
    EXPECT_EQ(m.points().point(0), (PlotPoint{0, 256}));
    EXPECT_EQ(m.points().point(1), (PlotPoint{256, 0}));
    for (uint32_t v : m.table()) ASSERT_EQ(v, 0u);
}

void ExpectRange(const LutTable& t, int from, int to, uint32_t value) {
    for (int i = from; i <= to; ++i) EXPECT_EQ(t[i], value) << "entry " << i;
}

TEST(LutEditorModel, TwoStartPointsGiveTheStaircase) {
    LutEditorModel m(LutChannel::Green);
    m.ClearTableData();
    m.OnPaint();
    const LutTable& t = m.table();
    // A step of 0.002 along the 256 wide diagonal is 0.512 plot units, or 8.192 table entries. The
    // values are multiples of that cut to whole numbers: 8, 16, 24. Entry 4 is 4 away from sample
    // 0 and 4.19 from sample 1; both distances truncate to 4 and the earlier sample wins, so the
    // first step begins at entry 5.
    ExpectRange(t, 0, 4, 0);
    ExpectRange(t, 5, 12, 8);
    ExpectRange(t, 13, 20, 16);
    ExpectRange(t, 21, 28, 24);
    ExpectRange(t, 4076, 4083, 4079);
    ExpectRange(t, 4084, 4092, 4087);
    ExpectRange(t, 4093, 4095, 4095);
    // Samples 0 to 500 each give their own value, and 500 * 8.192 = 4096 is stored as 4095. Later
    // samples lie beyond the plot and add none.
    EXPECT_EQ(std::set<uint32_t>(t.begin(), t.end()).size(), 501u);
}

TEST(LutEditorModel, ConvertEditableFromTheStaircase) {
    LutEditorModel m(LutChannel::Green);
    // The table is all zero until the first paint maps the points. ConvertEditable takes its
    // points from the table, so the paint has to come first.
    m.OnPaint();
    m.ConvertEditable(8);
    // Point 2 has x = 2 * 256 / 7 = 73 and reads entry 73 * 16 = 1168, which holds 1171. 256 -
    // 1171 / 16 is 182.8, stored as 182.
    const PlotPoint expected[] = {{0, 256},   {36, 220}, {73, 182}, {109, 147},
                                  {146, 110}, {182, 74}, {219, 36}, {256, 0}};
    ASSERT_EQ(m.points().count(), 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(m.points().point(k), expected[k]) << "point " << k;

    LutSamples samples;
    SampleCurve(m.points(), samples);
    EXPECT_EQ(samples.count, 4001);

    m.OnPaint();
    // Eight points give four times the samples of two, so the steps of 8 in the staircase shrink
    // to about 1.
    const uint32_t head[] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.table()[i], head[i]) << "entry " << i;
    const uint32_t tail[] = {4090, 4091, 4092, 4093, 4094};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.table()[4091 + i], tail[i]) << "entry " << 4091 + i;
}

TEST(LutEditorModel, ConvertEditableWithTwoPointsKeepsEntryZeroAndTheTopCorner) {
    LutEditorModel m(LutChannel::Red);
    m.SetEditorMode(LutEditorMode::View);
    m.table().fill(1000);
    // 1616 / 16 = 101 is the height expected at the left. The 1000 in all other entries would put
    // the right point near y = 193, so y = 0 there shows that the corner is set and not read.
    m.table()[0] = 1616;
    m.ConvertEditable(2);
    EXPECT_EQ(m.mode(), LutEditorMode::Edit);
    ASSERT_EQ(m.points().count(), 2);
    EXPECT_EQ(m.points().point(0), (PlotPoint{0, 256 - 101}));
    EXPECT_EQ(m.points().point(1), (PlotPoint{256, 0}));
}

TEST(LutEditorModel, ConvertEditableReadsEntry4095ForTheSixteenthPoint) {
    LutEditorModel m(LutChannel::Red);
    m.table().fill(0);
    m.table()[4095] = 4095;  // x = 256 for k = 15 of 16 would be entry 4096
    m.ConvertEditable(16);
    EXPECT_EQ(m.points().count(), 16);
    // 14 * 256 / 15 = 238.9, cut to 238.
    EXPECT_EQ(m.points().point(14).x, 238);
    EXPECT_EQ(m.points().point(15), (PlotPoint{256, 0}));
}

TEST(LutEditorModel, OvershootAboveThePlotTopGives4095AndBelowTheBottomGivesZero) {
    LutEditorModel m(LutChannel::Green);
    const PlotPoint pts[] = {{0, 256}, {60, 0}, {120, 256}, {180, 0}, {256, 256}};
    m.points().Assign(pts, 5);
    m.OnPaint();
    // The spline swings past y = 0 near x = 60 and past y = 256 near x = 120.
    EXPECT_EQ(m.table()[60 * 16], 4095u);
    EXPECT_EQ(m.table()[120 * 16], 0u);
    // The entries are unsigned, so a negative overshoot stored without clamping would show up here
    // as a huge number.
    for (uint32_t v : m.table()) ASSERT_LE(v, 4095u);
}

TEST(LutEditorModel, ViewModeKeepsTheTableAtPaint) {
    LutEditorModel m(LutChannel::Green);
    m.SetEditorMode(LutEditorMode::View);
    m.table().fill(77);
    m.OnPaint();
    EXPECT_EQ(m.table()[3000], 77u);
    m.SetEditorMode(LutEditorMode::Edit);
    m.OnPaint();
    // Back in Edit Mode the paint maps the points, which puts a value near 3000 into this entry.
    EXPECT_NE(m.table()[3000], 77u);
}

TEST(LutEditorModel, ClearTableDataResetsPointsAndMode) {
    LutEditorModel m(LutChannel::Green);
    m.ConvertEditable(12);
    m.SetEditorMode(LutEditorMode::View);
    int repaints = 0;
    // Installed after the calls above, so only the repaint asked for by ClearTableData is counted.
    m.hooks().repaint = [&] { ++repaints; };
    m.ClearTableData();
    EXPECT_EQ(m.mode(), LutEditorMode::Edit);
    EXPECT_EQ(m.points().count(), 2);
    EXPECT_EQ(m.points().point(1), (PlotPoint{256, 0}));
    // Twelve slots were in use before, so flags left over from the dropped points would be found
    // here.
    for (int k = 2; k < LutEditPoints::kSlots; ++k) EXPECT_FALSE(m.points().flagged(k));
    EXPECT_EQ(repaints, 1);
}

TEST(LutEditorModel, CurvePolylineStartsAtTheFirstPointInEditModeAndTheCornerInViewMode) {
    LutEditorModel m(LutChannel::Green);
    const PlotPoint pts[] = {{0, 200}, {256, 0}};
    m.points().Assign(pts, 2);
    m.table().fill(4095);
    EXPECT_EQ(m.CurvePolyline().front(), (PlotPoint{0, 200}));
    m.SetEditorMode(LutEditorMode::View);
    auto line = m.CurvePolyline();
    EXPECT_EQ(line.front(), (PlotPoint{0, 256}));
    // The corner comes first, followed by one point for each of the 4096 entries.
    ASSERT_EQ(line.size(), 4097u);
    EXPECT_EQ(line[1], (PlotPoint{0, 0}));  // (4095 + 8) / 16 = 256
}

// --- Mapping only when the points changed --------------------------------------------------

TEST(LutEditorModel, PaintsWithoutAPointChangeDoNotMapAgain) {
    LutEditorModel m(LutChannel::Green);
    m.OnPaint();
    m.OnPaint();
    EXPECT_EQ(m.mappings(), 1);
    // The plot's origin is at (160, 20) in mouse coordinates, so this is plot point (128, 60).
    m.OnMouseMove(LutMouseButtons::LeftOnly, 160 + 128, 20 + 60);  // adds a point
    m.OnPaint();
    m.OnPaint();
    EXPECT_EQ(m.mappings(), 2);
    // Points changed from outside the mouse path count too.
    const PlotPoint pts[] = {{0, 256}, {100, 40}, {256, 0}};
    m.points().Assign(pts, 3);
    m.OnPaint();
    EXPECT_EQ(m.mappings(), 3);
}

TEST(LutEditorModel, EditModePaintRestoresTheMappingOverAnyOtherTable) {
    // A LUT file that fails half-way leaves an Edit Mode editor with entries of the file; the
    // next paint shows the curve of the points again, as it always did.
    LutEditorModel m(LutChannel::Green);
    m.OnPaint();
    const LutTable mapped = m.table();
    m.table().fill(1234);
    m.OnPaint();
    EXPECT_EQ(m.table(), mapped);
    // The table came back without a second mapping, so the model has to keep its own copy of the
    // last result, apart from the table that callers can write to.
    EXPECT_EQ(m.mappings(), 1);
}

TEST(LutEditorModel, TableAfterADragEqualsTheLinearReferenceSearch) {
    LutEditorModel m(LutChannel::Red);
    m.OnPaint();
    m.ConvertEditable(16);
    m.OnPaint();
    for (int step = 0; step < 5; ++step) {
        // Read again in each round because the drag moves the point. Five moves of 3 take x from
        // 119 to 134, still left of the next point at 136.
        const PlotPoint p = m.points().point(7);
        ASSERT_TRUE(m.OnMouseMove(LutMouseButtons::LeftOnly, 160 + p.x + 3, 20 + p.y - 7));
        m.OnPaint();
        LutSamples samples;
        SampleCurve(m.points(), samples);
        LutTable reference{};
        MapSamplesLinear(samples, reference);
        ASSERT_EQ(m.table(), reference) << "after move " << step;
    }
}

// --- Gamma ----------------------------------------------------------------------------------

TEST(LutEditorModel, GammaOneIsTheIdentityInViewMode) {
    LutEditorModel m(LutChannel::Blue);
    int repaints = 0;
    m.hooks().repaint = [&] { ++repaints; };
    ASSERT_TRUE(m.ApplyGamma(1.0));
    for (int i = 0; i < kLutEntries; ++i) ASSERT_EQ(m.table()[i], uint32_t(i)) << i;
    EXPECT_EQ(m.mode(), LutEditorMode::View);
    EXPECT_EQ(repaints, 1);
    m.OnPaint();  // View Mode keeps the exact table
    // The curve of the two start points would give 999 here (122 * 8.192 = 999.4), so the exact
    // 1000 proves that the paint did not map.
    EXPECT_EQ(m.table()[1000], 1000u);
}

struct GammaCase {
    double gamma;
    int entry;
    uint32_t value;  // round(4095 (entry / 4095)^(1 / gamma)), worked out by hand
};

class GammaTable : public testing::TestWithParam<GammaCase> {};

TEST_P(GammaTable, FollowsTheFormula) {
    LutTable t{};
    FillGammaTable(GetParam().gamma, t);
    EXPECT_EQ(t[GetParam().entry], GetParam().value);
    // 0 and 1 raised to any positive power stay as they are, so both ends of the table are fixed
    // for every gamma.
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[4095], 4095u);
    // Equal neighbours count as sorted, which is needed because a gamma of 0.45 rounds many low
    // entries to 0.
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
}

// Gamma 2.2 lifts the middle (1024 becomes 2181) and 0.45 lowers it (1024 becomes 188). Entry 16
// at 0.45 comes to about 0.02 and rounds to 0.
INSTANTIATE_TEST_SUITE_P(Values, GammaTable,
                         testing::Values(GammaCase{2.2, 1, 93}, GammaCase{2.2, 16, 329},
                                         GammaCase{2.2, 1024, 2181}, GammaCase{2.2, 2048, 2989},
                                         GammaCase{2.2, 4094, 4095}, GammaCase{0.45, 16, 0},
                                         GammaCase{0.45, 1024, 188}, GammaCase{0.45, 2048, 878},
                                         GammaCase{0.45, 4094, 4093}));

TEST(LutEditorModel, GammaOutsideItsRangeChangesNothing) {
    // NaN compares false with everything, so a check that only rejects values below or above the
    // limits would let it through.
    for (double gamma : {0.0, 0.09, 10.01, -1.0, std::nan("")}) {
        // A new model for each value, so that one wrongly accepted gamma cannot affect the next
        // check.
        LutEditorModel m(LutChannel::Green);
        m.table().fill(7);
        EXPECT_FALSE(m.ApplyGamma(gamma)) << gamma;
        EXPECT_EQ(m.mode(), LutEditorMode::Edit) << gamma;
        EXPECT_EQ(m.table()[100], 7u) << gamma;
    }
}

struct ColumnCase {
    int x;
    int input;
};

class InputAtPlotX : public testing::TestWithParam<ColumnCase> {};

TEST_P(InputAtPlotX, IsSixteenTimesTheColumnWithinTheTable) {
    EXPECT_EQ(LutEditorModel::InputAtPlotX(GetParam().x), GetParam().input);
}

// Column 256 would be entry 4096, one past the table, and is held at 4095; a column left of the
// plot gives 0.
INSTANTIATE_TEST_SUITE_P(Columns, InputAtPlotX,
                         testing::Values(ColumnCase{0, 0}, ColumnCase{1, 16}, ColumnCase{128, 2048},
                                         ColumnCase{255, 4080}, ColumnCase{256, 4095},
                                         ColumnCase{-3, 0}));

}  // namespace
}  // namespace cam
