/*
 * Keeps the points packed in the first count_ slots with flag 1; slots past them have flag 0 but
 * may hold stale coordinates. Add and Assign do not order by x, so Sort is a separate step.
 */
#include "lut/LutEditPoints.h"

#include <cstdlib>
#include <utility>

namespace cam {

void LutEditPoints::Reset() {
    points_.fill(PlotPoint{});
    flags_.fill(0);
    points_[0] = {0, kPlotSize};
    points_[1] = {kPlotSize, 0};
    flags_[0] = flags_[1] = 1;
    count_ = 2;
}

int LutEditPoints::Find(PlotPoint p, int radius, int first, int last) const {
    for (int k = first; k <= last; ++k) {
        if (std::abs(points_[k].x - p.x) <= radius && std::abs(points_[k].y - p.y) <= radius) {
            return k;
        }
    }
    return -1;
}

bool LutEditPoints::Add(PlotPoint p) {
    if (count_ >= kMaxAdded) return false;
    points_[count_] = p;
    flags_[count_] = 1;
    ++count_;
    return true;
}

bool LutEditPoints::Delete(int k) {
    // Only count and index are checked here; OnMouseMove spares the end points by searching
    // 1..count - 2.
    if (count_ < 3 || k < 0 || k >= count_) return false;
    flags_[k] = 0;
    int to = 0;
    for (int from = 0; from < kSlots; ++from) {
        if (!flags_[from]) continue;
        points_[to] = points_[from];
        flags_[to] = 1;
        ++to;
    }
    --count_;
    // Packing leaves the old last flag set: deleting one of 4 points fills slots 0..2, so slot 3
    // is cleared here.
    for (int slot = count_; slot < kSlots; ++slot) flags_[slot] = 0;
    return true;
}

void LutEditPoints::Sort() {
    for (int i = 0; i < count_; ++i) {
        for (int j = 0; j < count_; ++j) {
            // The result ascends, since pass i leaves the largest x in slot i: 5, 9, 3 becomes 9,
            // 5, 3, then 5, 9, 3, then 3, 5, 9.
            if (points_[i].x < points_[j].x) {
                std::swap(points_[i], points_[j]);
                std::swap(flags_[i], flags_[j]);
            }
        }
    }
}

void LutEditPoints::Assign(const PlotPoint* points, int count) {
    flags_.fill(0);
    for (int k = 0; k < count; ++k) {
        points_[k] = points[k];
        flags_[k] = 1;
    }
    count_ = count;
}

}  // namespace cam
