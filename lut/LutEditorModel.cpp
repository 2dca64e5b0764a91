/*
 * Turns mouse moves and table commands into edit points, a mode and a table. Mouse edits change
 * only the points and request a repaint; the table catches up when OnPaint runs in Edit mode,
 * through SampleCurve and MapSamples. In View mode OnPaint leaves the table alone.
 */
#include "lut/LutEditorModel.h"

#include <cmath>

namespace cam {

LutEditorModel::LutEditorModel(LutChannel channel)
    : channel_(channel), samples_(std::make_unique<LutSamples>()) {}

void LutEditorModel::SetEditorMode(LutEditorMode mode) {
    mode_ = mode;
    if (hooks_.modeChanged) hooks_.modeChanged(mode);
}

void LutEditorModel::OnPaint() {
    if (mode_ != LutEditorMode::Edit) return;
    // The comparison covers unused slots too, so stale coordinates there can at most cause an
    // extra mapping.
    if (!mappedValid_ || !(mappedFrom_ == points_)) {
        RecomputeTable();
        return;
    }
    // Copied even when the mapping is current, because table() lets callers write to the table
    // between paints.
    table_ = mapped_;
}

void LutEditorModel::RecomputeTable() {
    SampleCurve(points_, *samples_);
    MapSamples(*samples_, search_, mapped_);
    mappedFrom_ = points_;
    mappedValid_ = true;
    ++mappings_;
    table_ = mapped_;
}

bool LutEditorModel::OnMouseMove(LutMouseButtons buttons, int mx, int my) {
    if (mx < kPlotLeft || mx > kPlotLeft + kPlotSize || my < kPlotTop ||
        my > kPlotTop + kPlotSize) {
        return false;
    }
    const PlotPoint p{mx - kPlotLeft, my - kPlotTop};
    bool changed = false;
    if (buttons == LutMouseButtons::LeftOnly) {
        // The point is looked up anew on each move, since sorting may have changed its slot.
        const int k = points_.Find(p, kMoveRadius, 0, points_.count() - 1);
        if (k >= 0) {
            points_.Move(k, p);
            changed = true;
        } else {
            changed = points_.Add(p);
        }
    } else if (buttons == LutMouseButtons::RightOnly) {
        // With two points the range is 1..0, so nothing is found.
        const int k = points_.Find(p, kDeleteRadius, 1, points_.count() - 2);
        if (k >= 0) changed = points_.Delete(k);
    }
    if (changed) {
        points_.Sort();
        Repaint();
    }
    return changed;
}

void LutEditorModel::ConvertEditable(int count) {
    if (count < 2) count = 2;
    if (count > LutEditPoints::kSlots) count = LutEditPoints::kSlots;
    PlotPoint points[LutEditPoints::kSlots];
    for (int k = 0; k <= count - 2; ++k) {
        // Single precision as the editor always computed it: 1/7 * 256 gives 36, not 37.
        const int x =
            static_cast<int>(static_cast<float>(k) / static_cast<float>(count - 1) * 256.0f);
        int entry = 16 * x;
        if (entry >= kLutEntries) entry = kLutEntries - 1;
        // Plot y grows downwards: a value of 2048 gives 128, while 4095 gives 0.0625, cut to 0.
        const int y = static_cast<int>(256.0 - static_cast<double>(table_[entry]) * 0.0625);
        points[k] = {x, y};
    }
    points[count - 1] = {kPlotSize, 0};
    points_.Assign(points, count);
    SetEditorMode(LutEditorMode::Edit);
    Repaint();
}

void LutEditorModel::ClearTableData() {
    points_.Reset();
    Repaint();
    SetEditorMode(LutEditorMode::Edit);
}

bool LutEditorModel::ApplyGamma(double gamma) {
    // Written as a negated range so that NaN is refused as well.
    if (!(gamma >= kMinGamma && gamma <= kMaxGamma)) return false;
    FillGammaTable(gamma, table_);
    // Leaving Edit mode comes before the repaint, or the paint would overwrite the gamma table.
    SetEditorMode(LutEditorMode::View);
    Repaint();
    return true;
}

int LutEditorModel::InputAtPlotX(int x) {
    if (x <= 0) return 0;
    return x * 16 >= kLutEntries ? kLutEntries - 1 : x * 16;
}

std::vector<PlotPoint> LutEditorModel::CurvePolyline() const {
    std::vector<PlotPoint> line;
    line.reserve(kLutEntries + 1);
    line.push_back(mode_ == LutEditorMode::View ? PlotPoint{0, kPlotSize} : points_.point(0));
    for (int i = 0; i < kLutEntries; ++i) {
        const int x = i / 16;
        // Adding 8 rounds to the nearest row: 4087 lands on 1, 4088 on 0.
        const int y = kPlotSize - static_cast<int>((table_[i] + 8) / 16);
        if (x >= 0 && x <= kPlotSize && y >= 0 && y <= kPlotSize) line.push_back({x, y});
    }
    return line;
}

}  // namespace cam
