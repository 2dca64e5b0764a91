#pragma once
// The LUT editor below its window: one channel's table, the edit points and the mode. In Edit
// Mode the table follows the points (a spline, sampled and mapped onto the 4096 entries) each
// time the plot is painted; in View Mode the table is shown as it stands.
//
// Thread: the host's main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "lut/LutEditPoints.h"
#include "lut/LutMapper.h"
#include "lut/LutSamples.h"
#include "lut/LutTable.h"

namespace cam {

enum LutEditorMode : int { kEditMode = 0, kViewMode = 1 };

// Mouse buttons and keys held during a mouse move, as far as the editor tells them apart.
enum class LutMouseButtons { LeftOnly, RightOnly, Other };

// What the editor's window does when the model asks; all optional.
struct LutEditorHooks {
    std::function<void(int mode)> modeChanged;  // show "Edit Mode" / "View Mode"
    std::function<void()> repaint;              // invalidate the plot; the paint recomputes
    std::function<void()> drawCurve;            // draw the table at once, outside a paint
    std::function<void()> activate;             // make the editor the active window again
};

class LutEditorModel {
  public:
    static constexpr int kPlotLeft = 160;  // plot origin in dialog client coordinates
    static constexpr int kPlotTop = 20;
    static constexpr int kPlotSize = 256;
    static constexpr int kMoveRadius = 32;
    static constexpr int kDeleteRadius = 16;

    explicit LutEditorModel(LutChannel channel);

    LutChannel channel() const { return channel_; }
    int mode() const { return mode_; }
    void SetEditorMode(int mode);
    LutTable& table() { return table_; }
    const LutTable& table() const { return table_; }
    LutEditPoints& points() { return points_; }
    const LutEditPoints& points() const { return points_; }
    LutEditorHooks& hooks() { return hooks_; }

    // The paint's work below the window: in Edit Mode the table is recomputed from the points.
    void OnPaint();
    // Recomputes the table from the points, whatever the mode.
    void RecomputeTable();

    // A mouse move at dialog client position (mx, my). Left button alone drags the nearest point
    // or adds one; right button alone deletes an inner point. True when the points changed (they
    // are then sorted and a repaint was requested).
    bool OnMouseMove(LutMouseButtons buttons, int mx, int my);

    // Points taken from the current table at `count` (2..16) evenly spaced inputs; Edit Mode.
    void ConvertEditable(int count);
    // Back to the two corner points; Edit Mode.
    void ClearTableData();

    // The curve as the paint draws it: the start position, then one plot point per entry that
    // lies inside the plot.
    std::vector<PlotPoint> CurvePolyline() const;

    void Repaint() const {
        if (hooks_.repaint) hooks_.repaint();
    }
    void DrawCurve() const {
        if (hooks_.drawCurve) hooks_.drawCurve();
    }
    void Activate() const {
        if (hooks_.activate) hooks_.activate();
    }

  private:
    LutChannel channel_;
    int mode_ = kEditMode;
    LutTable table_{};
    LutEditPoints points_;
    LutEditorHooks hooks_;
    // Scratch space of the mapping, kept between paints.
    std::unique_ptr<LutSamples> samples_;
    NearestSampleSearch search_;
};

}  // namespace cam
