/*
 * Gives each table entry the value of its nearest curve sample, where distances with equal whole
 * parts tie and the lowest sample index wins. MapSamples calls Build once, which sorts the samples
 * by x and prepares range minimums, then Choose for each entry. Choose relies on what Build
 * stored, so Build must run again whenever the samples change.
 */
#include "lut/LutMapper.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace cam {

namespace {

constexpr int kNoChoice = 999999;

inline double EntryDistance(int entry, double scaledX) {
    return std::fabs(static_cast<double>(entry) - scaledX);
}

}  // namespace

uint32_t LutValueFromPlotY(double y) {
    // Clamped before the cast because a spline can overshoot the plot, and converting a negative
    // double to unsigned is undefined; y = 0 gives 4096, held to 4095.
    const double value = std::trunc(16.0 * (256.0 - y));
    if (value > kLutMaxValue) return kLutMaxValue;
    if (value < 0.0) return 0;
    return static_cast<uint32_t>(value);
}

int ChooseSampleLinear(const LutSamples& samples, int entry) {
    int best = kNoChoice;
    int chosen = -1;
    for (int s = 0; s < samples.count; ++s) {
        const double d = EntryDistance(entry, 16.0 * samples.x[s]);
        if (best > d) {
            chosen = s;
            // Truncation makes sample order matter: for distances 5.9, 5.2, 4.8, 4.1 best goes to
            // 5, then 4, and 4.8 stays chosen.
            best = static_cast<int>(d);
        }
    }
    return chosen;
}

void MapSamplesLinear(const LutSamples& samples, LutTable& table) {
    for (int i = 0; i < kLutEntries; ++i) {
        const int s = ChooseSampleLinear(samples, i);
        table[i] = s < 0 ? 0 : LutValueFromPlotY(samples.y[s]);
    }
}

void NearestSampleSearch::Build(const LutSamples& samples) {
    const int n = samples.count;
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        return samples.x[a] < samples.x[b] || (samples.x[a] == samples.x[b] && a < b);
    });
    sorted_.resize(n);
    for (int p = 0; p < n; ++p) sorted_[p] = 16.0 * samples.x[order_[p]];

    const int levels = n > 0 ? std::bit_width(static_cast<unsigned>(n)) : 0;
    table_.resize(levels);
    if (levels == 0) return;
    table_[0] = order_;
    for (int k = 1; k < levels; ++k) {
        const int half = 1 << (k - 1);
        // Only windows that fit are kept: 5 samples give widths 5, 4 and 2.
        const int width = n - (1 << k) + 1;
        table_[k].resize(width);
        for (int p = 0; p < width; ++p) {
            table_[k][p] = std::min(table_[k - 1][p], table_[k - 1][p + half]);
        }
    }
}

double NearestSampleSearch::Distance(int entry, int pos) const {
    return EntryDistance(entry, sorted_[pos]);
}

int NearestSampleSearch::FirstIndexIn(int lo, int hi) const {
    // Two windows of 2^k cover the range and may overlap, which a minimum tolerates: 3..7 uses
    // 3..6 and 4..7. Needs lo <= hi.
    const int k = std::bit_width(static_cast<unsigned>(hi - lo + 1)) - 1;
    return std::min(table_[k][lo], table_[k][hi - (1 << k) + 1]);
}

int NearestSampleSearch::Choose(int entry) const {
    const int n = static_cast<int>(sorted_.size());
    if (n == 0) return -1;
    const double target = entry;
    // Positions below p lie left of the entry, where the distance falls as x grows; from p on it
    // rises again.
    const int p = static_cast<int>(std::lower_bound(sorted_.begin(), sorted_.end(), target) -
                                   sorted_.begin());
    double nearest = p < n ? Distance(entry, p) : Distance(entry, p - 1);
    if (p > 0) nearest = std::min(nearest, Distance(entry, p - 1));
    if (!(kNoChoice > nearest)) return -1;
    // A nearest distance of 4.1 gives the limit 5, so 4.8 qualifies and 5.0 does not.
    const double limit = static_cast<double>(static_cast<int>(nearest)) + 1.0;

    // First position left of p whose distance is within the limit.
    int lo = 0, hi = p;  // answer in [lo, hi]; hi == p means none on the left
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Distance(entry, mid) < limit) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    const int first = lo;
    // Last position from p on whose distance is within the limit.
    lo = p - 1;  // lo == p - 1 means none on the right
    hi = n - 1;
    while (lo < hi) {
        // Rounded up, since lo = mid would otherwise never advance when hi is lo + 1.
        const int mid = lo + (hi - lo + 1) / 2;
        if (Distance(entry, mid) < limit) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    const int last = lo;
    // The run is never empty: the nearest sample sits at p or p - 1 and is within the limit.
    return FirstIndexIn(first, last);
}

void MapSamples(const LutSamples& samples, NearestSampleSearch& search, LutTable& table) {
    search.Build(samples);
    for (int i = 0; i < kLutEntries; ++i) {
        const int s = search.Choose(i);
        table[i] = s < 0 ? 0 : LutValueFromPlotY(samples.y[s]);
    }
}

}  // namespace cam
