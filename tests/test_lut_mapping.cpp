// The fast nearest-sample search against the linear search it replaces: the chosen sample, and
// so the table, must be identical for every point set.

#include <gtest/gtest.h>

#include <random>

#include "lut/LutEditPoints.h"
#include "lut/LutMapper.h"
#include "lut/LutSamples.h"

namespace cam {
namespace {

// Compares the choice for every entry; reports the first difference.
void ExpectSameChoices(const LutSamples& samples, const std::string& what) {
    NearestSampleSearch search;
    search.Build(samples);
    for (int i = 0; i < kLutEntries; ++i) {
        const int expected = ChooseSampleLinear(samples, i);
        const int actual = search.Choose(i);
        if (expected != actual) {
            ADD_FAILURE() << what << ": entry " << i << " linear " << expected << " fast "
                          << actual;
            return;
        }
    }
}

LutSamples SamplesOf(const std::vector<PlotPoint>& pts) {
    LutEditPoints points;
    points.Assign(pts.data(), static_cast<int>(pts.size()));
    LutSamples samples;
    SampleCurve(points, samples);
    return samples;
}

std::string Describe(const std::vector<PlotPoint>& pts) {
    std::string s;
    for (const auto& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// Point sets as the editor produces them: random points, sorted by x, corners at both ends.
TEST(LutMapping, FastSearchMatchesLinearOnRandomSortedPointSets) {
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> coord(0, 256), count(2, 16);
    for (int round = 0; round < 60; ++round) {
        LutEditPoints points;
        points.Assign(std::vector<PlotPoint>{{0, 256}, {256, 0}}.data(), 2);
        const int n = count(rng);
        while (points.count() < n && points.Add({coord(rng), coord(rng)})) {
        }
        points.Sort();
        std::vector<PlotPoint> pts;
        for (int k = 0; k < points.count(); ++k) pts.push_back(points.point(k));
        ExpectSameChoices(SamplesOf(pts), Describe(pts));
    }
}

// Unsorted, clustered and stacked points: loops, vertical runs and many equal distances.
TEST(LutMapping, FastSearchMatchesLinearOnAwkwardPointSets) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> coord(0, 256), near(120, 136), count(2, 16);
    for (int round = 0; round < 40; ++round) {
        std::vector<PlotPoint> pts(count(rng));
        for (auto& p : pts)
            p = round % 2 ? PlotPoint{coord(rng), coord(rng)} : PlotPoint{near(rng), coord(rng)};
        ExpectSameChoices(SamplesOf(pts), Describe(pts));
    }
    const std::vector<std::vector<PlotPoint>> fixed = {
        {{128, 0}, {128, 256}},                    // all samples at one x
        {{0, 0}, {0, 256}, {256, 0}, {256, 256}},  // vertical ends
        {{256, 0}, {0, 256}},                      // descending in x
        {{0, 256}, {64, 0}, {64, 256}, {192, 0}, {192, 256}, {256, 0}},
        {{0, 256},
         {1, 0},
         {2, 256},
         {3, 0},
         {4, 256},
         {5, 0},
         {6, 256},
         {7, 0},
         {8, 256},
         {9, 0},
         {10, 256},
         {11, 0},
         {12, 256},
         {13, 0},
         {14, 256},
         {256, 0}},
    };
    for (const auto& pts : fixed) ExpectSameChoices(SamplesOf(pts), Describe(pts));
}

// Samples not from a spline at all: duplicates, values on exact 1/16 steps (integer distances)
// and values outside the plot.
TEST(LutMapping, FastSearchMatchesLinearOnArbitrarySamples) {
    std::mt19937 rng(5);
    for (int round = 0; round < 30; ++round) {
        LutSamples samples;
        samples.count = 1 + static_cast<int>(rng() % LutSamples::kCapacity);
        std::uniform_int_distribution<int> step(-160, 4400);
        std::uniform_real_distribution<double> real(-20.0, 280.0);
        for (int s = 0; s < samples.count; ++s) {
            samples.x[s] = round % 3 == 0 ? step(rng) / 16.0 : real(rng);
            samples.y[s] = real(rng);
            if (round % 3 == 1 && s > 0 && rng() % 4 == 0) samples.x[s] = samples.x[s - 1];
        }
        ExpectSameChoices(samples, "arbitrary round " + std::to_string(round));
    }
}

TEST(LutMapping, FastTableEqualsLinearTable) {
    const std::vector<PlotPoint> pts = {{0, 256}, {40, 200}, {90, 230}, {150, 20}, {256, 0}};
    LutSamples samples = SamplesOf(pts);
    LutTable linear{}, fast{};
    MapSamplesLinear(samples, linear);
    NearestSampleSearch search;
    MapSamples(samples, search, fast);
    EXPECT_EQ(linear, fast);
}

TEST(LutMapping, TieOnTheIntegerDistanceKeepsTheEarlierSample) {
    LutSamples samples;
    samples.count = 3;
    // Entry 10: distances 2.5, 2.25, 2.75: all truncate to 2, so the first sample stays.
    samples.x = {};
    samples.x[0] = 12.5 / 16;
    samples.x[1] = 12.25 / 16;
    samples.x[2] = 7.25 / 16;
    EXPECT_EQ(ChooseSampleLinear(samples, 10), 0);
    NearestSampleSearch search;
    search.Build(samples);
    EXPECT_EQ(search.Choose(10), 0);
    // Entry 11: 1.5, 1.25, 3.75; sample 0 again, though sample 1 is nearer.
    EXPECT_EQ(search.Choose(11), 0);
}

TEST(LutMapping, PlotYToTableValue) {
    EXPECT_EQ(LutValueFromPlotY(0.0), 4095u);   // 4096 is stored as 4095
    EXPECT_EQ(LutValueFromPlotY(-3.0), 4095u);  // above the plot top
    EXPECT_EQ(LutValueFromPlotY(256.05), 0u);   // -0.8 truncates toward zero
    EXPECT_EQ(LutValueFromPlotY(300.0), 0u);    // below the plot bottom
    EXPECT_EQ(LutValueFromPlotY(255.9), 1u);    // 1.6 truncates to 1
    EXPECT_EQ(LutValueFromPlotY(128.0), 2048u);
}

}  // namespace
}  // namespace cam
