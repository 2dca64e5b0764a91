// The LUT editor model: edit point rules, spline sampling and the table it produces.

#include <gtest/gtest.h>

#include <set>

#include "lut/LutEditorModel.h"
#include "lut/LutSamples.h"
#include "lut/NaturalSpline.h"

namespace cam {
namespace {

// --- Spline -------------------------------------------------------------------------------

TEST(NaturalSpline, PassesThroughEveryKnot) {
    const double values[] = {256, 220, 182, 147, 110, 74, 36, 0, 90};
    NaturalSpline s;
    s.Build(values, 9);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(s.Evaluate(k), values[k], 1e-9) << "knot " << k;
}

TEST(NaturalSpline, TwoKnotsGiveAStraightLineThatContinuesPastTheEnd) {
    const double values[] = {10, 30};
    NaturalSpline s;
    s.Build(values, 2);
    EXPECT_DOUBLE_EQ(s.Evaluate(0.25), 15.0);
    EXPECT_DOUBLE_EQ(s.Evaluate(2.0), 50.0);
}

// Three knots 0, 1, 0: c1 = -1.5 from the tridiagonal system, so the first segment is
// 1.5 u - 0.5 u^3 (no u^2 term: the natural end).
TEST(NaturalSpline, ThreeKnotsGiveTheNaturalCoefficients) {
    const double values[] = {0, 1, 0};
    NaturalSpline s;
    s.Build(values, 3);
    EXPECT_DOUBLE_EQ(s.Evaluate(0.5), 0.6875);
    EXPECT_DOUBLE_EQ(s.Evaluate(1.5), 0.6875);
    // The last segment 1 - 1.5 u^2 + 0.5 u^3 continues past the end: at u = 2 it gives -1.
    EXPECT_DOUBLE_EQ(s.Evaluate(3.0), -1.0);
}

// --- Sampling -----------------------------------------------------------------------------

LutEditPoints EvenPoints(int n) {
    PlotPoint pts[LutEditPoints::kSlots];
    for (int k = 0; k < n; ++k) pts[k] = {k * 256 / (n - 1), 256 - k * 256 / (n - 1)};
    LutEditPoints points;
    points.Assign(pts, n);
    return points;
}

int ExpectedSampleCount(int n) {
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

INSTANTIATE_TEST_SUITE_P(PointCounts, SampleCount, testing::Range(2, 17));

// --- Table from points --------------------------------------------------------------------

TEST(LutEditorModel, StartsInEditModeWithTwoCornerPointsAndAZeroTable) {
    LutEditorModel m(LutChannel::Blue);
    EXPECT_EQ(m.mode(), kEditMode);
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
    ExpectRange(t, 0, 4, 0);
    ExpectRange(t, 5, 12, 8);
    ExpectRange(t, 13, 20, 16);
    ExpectRange(t, 21, 28, 24);
    ExpectRange(t, 4076, 4083, 4079);
    ExpectRange(t, 4084, 4092, 4087);
    ExpectRange(t, 4093, 4095, 4095);
    EXPECT_EQ(std::set<uint32_t>(t.begin(), t.end()).size(), 501u);
}

TEST(LutEditorModel, ConvertEditableFromTheStaircase) {
    LutEditorModel m(LutChannel::Green);
    m.OnPaint();
    m.ConvertEditable(8);
    const PlotPoint expected[] = {{0, 256},   {36, 220}, {73, 182}, {109, 147},
                                  {146, 110}, {182, 74}, {219, 36}, {256, 0}};
    ASSERT_EQ(m.points().count(), 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(m.points().point(k), expected[k]) << "point " << k;

    LutSamples samples;
    SampleCurve(m.points(), samples);
    EXPECT_EQ(samples.count, 4001);

    m.OnPaint();
    const uint32_t head[] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.table()[i], head[i]) << "entry " << i;
    const uint32_t tail[] = {4090, 4091, 4092, 4093, 4094};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.table()[4091 + i], tail[i]) << "entry " << 4091 + i;
}

TEST(LutEditorModel, ConvertEditableWithTwoPointsKeepsEntryZeroAndTheTopCorner) {
    LutEditorModel m(LutChannel::Red);
    m.SetEditorMode(kViewMode);
    m.table().fill(1000);
    m.table()[0] = 1616;
    m.ConvertEditable(2);
    EXPECT_EQ(m.mode(), kEditMode);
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
    for (uint32_t v : m.table()) ASSERT_LE(v, 4095u);
}

TEST(LutEditorModel, ViewModeKeepsTheTableAtPaint) {
    LutEditorModel m(LutChannel::Green);
    m.SetEditorMode(kViewMode);
    m.table().fill(77);
    m.OnPaint();
    EXPECT_EQ(m.table()[3000], 77u);
    m.SetEditorMode(kEditMode);
    m.OnPaint();
    EXPECT_NE(m.table()[3000], 77u);
}

TEST(LutEditorModel, ClearTableDataResetsPointsAndMode) {
    LutEditorModel m(LutChannel::Green);
    m.ConvertEditable(12);
    m.SetEditorMode(kViewMode);
    int repaints = 0;
    m.hooks().repaint = [&] { ++repaints; };
    m.ClearTableData();
    EXPECT_EQ(m.mode(), kEditMode);
    EXPECT_EQ(m.points().count(), 2);
    EXPECT_EQ(m.points().point(1), (PlotPoint{256, 0}));
    for (int k = 2; k < LutEditPoints::kSlots; ++k) EXPECT_FALSE(m.points().flagged(k));
    EXPECT_EQ(repaints, 1);
}

TEST(LutEditorModel, CurvePolylineStartsAtTheFirstPointInEditModeAndTheCornerInViewMode) {
    LutEditorModel m(LutChannel::Green);
    const PlotPoint pts[] = {{0, 200}, {256, 0}};
    m.points().Assign(pts, 2);
    m.table().fill(4095);
    EXPECT_EQ(m.CurvePolyline().front(), (PlotPoint{0, 200}));
    m.SetEditorMode(kViewMode);
    auto line = m.CurvePolyline();
    EXPECT_EQ(line.front(), (PlotPoint{0, 256}));
    ASSERT_EQ(line.size(), 4097u);
    EXPECT_EQ(line[1], (PlotPoint{0, 0}));  // (4095 + 8) / 16 = 256
}

}  // namespace
}  // namespace cam
