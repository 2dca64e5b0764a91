#pragma once
// The edit points of the LUT editor: 16 slots of plot coordinates (x to the right, y downwards,
// 0..256 each), of which the first `count` are in use. The add, delete and sort rules are those
// the operator sees: additions stop at 15 points, the first and last point are never deleted, and
// the sort exchanges whole slots so the sequence ascends in x.

#include <array>

namespace cam {

struct PlotPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};

class LutEditPoints {
  public:
    static constexpr int kSlots = 16;
    static constexpr int kMaxAdded = 15;
    static constexpr int kPlotSize = 256;

    // Two points: the plot's bottom-left (0, 256) and top-right (256, 0) corners.
    LutEditPoints() { Reset(); }
    void Reset();

    int count() const { return count_; }
    const PlotPoint& point(int slot) const { return points_[slot]; }
    bool flagged(int slot) const { return flags_[slot] != 0; }

    // Index of the first point in [first, last] within `radius` of p in both axes; -1 if none.
    int Find(PlotPoint p, int radius, int first, int last) const;

    // Appends p while fewer than 15 points are in use; false when nothing was added.
    bool Add(PlotPoint p);
    // Removes point k and closes the gap; never goes below two points.
    bool Delete(int k);
    void Move(int k, PlotPoint p) { points_[k] = p; }
    // Exchange sort over the slots in use; points with equal x keep no guaranteed order.
    void Sort();
    // Replaces all points (used by "Convert Editable"); `count` is 2..16.
    void Assign(const PlotPoint* points, int count);

    // Same points, flags and count.
    bool operator==(const LutEditPoints&) const = default;

  private:
    std::array<PlotPoint, kSlots> points_{};
    std::array<int, kSlots> flags_{};
    int count_ = 0;
};

}  // namespace cam
