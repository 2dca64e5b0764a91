// The LUT editor in Edit Mode at 16 points: time from one mouse move of a drag to the table the
// next paint shows (the points are mapped again), and of a paint after which nothing moved.
// Every table after a move is compared, bit for bit, with the linear reference search. The goal
// is 2 ms for the move, so a drag follows the mouse.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "lut/LutEditorModel.h"
#include "lut/LutMapper.h"
#include "lut/LutSamples.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPoints = 16;
constexpr int kRuns = 41;  // the reference search takes tens of ms per run

double Ms(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %7.3f ms   p90 %7.3f ms   max %7.3f ms\n", what, ms[ms.size() / 2],
                ms[ms.size() * 9 / 10], ms.back());
}

bool MatchesReference(const cam::LutEditorModel& model) {
    static cam::LutSamples samples;
    cam::SampleCurve(model.points(), samples);
    cam::LutTable reference{};
    cam::MapSamplesLinear(samples, reference);
    return reference == model.table();
}

}  // namespace

int main() {
    cam::LutEditorModel model(cam::LutChannel::Green);
    model.OnPaint();  // the staircase of the two corner points
    model.ConvertEditable(kPoints);
    model.OnPaint();
    // The drag takes hold of a point in the middle of the curve and pulls it up a little.
    const cam::PlotPoint a = model.points().point(kPoints / 2 - 1);
    const cam::PlotPoint b = model.points().point(kPoints / 2);
    const int mx = cam::LutEditorModel::kPlotLeft + (a.x + b.x) / 2;
    const int my = cam::LutEditorModel::kPlotTop + (a.y + b.y) / 2 - 10;
    model.OnMouseMove(cam::LutMouseButtons::LeftOnly, mx, my);
    model.OnPaint();

    std::vector<double> moveMs, paintMs;
    int unchanged = 0, mismatches = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        unchanged += !model.OnMouseMove(cam::LutMouseButtons::LeftOnly, mx, my + run % 2 + 1);
        model.OnPaint();
        moveMs.push_back(Ms(start));

        const auto still = Clock::now();
        model.OnPaint();
        paintMs.push_back(Ms(still));
        mismatches += !MatchesReference(model);
    }
    std::printf("Edit Mode, %d points, %d runs\n", model.points().count(), kRuns);
    Report("one mouse move, then the paint", moveMs);
    Report("a paint with nothing moved", paintMs);
    std::printf("tables equal to the reference search: %d of %d%s\n", kRuns - mismatches, kRuns,
                unchanged ? "  (SOME MOVES CHANGED NOTHING)" : "");
    return mismatches || unchanged ? 1 : 0;
}
