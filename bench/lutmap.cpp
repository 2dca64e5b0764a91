// Time to recompute a LUT table from the editor's points: sampling the splines and mapping the
// samples onto the 4096 entries, with the linear search and with the fast search. The editor does
// this on every paint while a point is dragged, so the target is 2 ms for 16 points.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "lut/LutEditPoints.h"
#include "lut/LutMapper.h"
#include "lut/LutSamples.h"

namespace {

using Clock = std::chrono::steady_clock;

cam::LutEditPoints RandomPoints(std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> coord(0, 256);
    cam::LutEditPoints points;
    cam::PlotPoint pts[cam::LutEditPoints::kSlots];
    pts[0] = {0, 256};
    for (int k = 1; k < count - 1; ++k) pts[k] = {coord(rng), coord(rng)};
    pts[count - 1] = {256, 0};
    points.Assign(pts, count);
    points.Sort();
    return points;
}

template <typename F>
double MedianMs(int runs, F&& body) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        body();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main() {
    std::mt19937 rng(1);
    cam::LutSamples samples;
    cam::NearestSampleSearch search;
    cam::LutTable fast{}, linear{};
    std::printf("%6s %8s %12s %12s %10s\n", "points", "samples", "linear ms", "fast ms",
                "speed-up");
    for (int count : {2, 4, 8, 12, 16}) {
        const cam::LutEditPoints points = RandomPoints(rng, count);
        cam::SampleCurve(points, samples);
        const double linearMs = MedianMs(5, [&] {
            cam::SampleCurve(points, samples);
            cam::MapSamplesLinear(samples, linear);
        });
        const double fastMs = MedianMs(51, [&] {
            cam::SampleCurve(points, samples);
            cam::MapSamples(samples, search, fast);
        });
        std::printf("%6d %8d %12.3f %12.3f %9.0fx%s\n", count, samples.count, linearMs, fastMs,
                    linearMs / fastMs, fast == linear ? "" : "  TABLES DIFFER");
    }
    return 0;
}
