#pragma once
// The LUT editor below its window: one channel's table, the edit points and the mode. In Edit
// Mode the table follows the points (a spline, sampled and mapped onto the 4096 entries) each
// time the plot is painted; in View Mode the table is shown as it stands. The mapping is kept
// with the points it came from, so a paint maps again only after the points changed.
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

// Edit: the table follows the points. View: the table is shown as read, loaded or computed.
enum class LutEditorMode { Edit, View };

// Mouse buttons and keys held during a mouse move, as far as the editor tells them apart.
enum class LutMouseButtons { LeftOnly, RightOnly, Other };

// What the editor's window does when the model asks; all optional.
struct LutEditorHooks {
    std::function<void(LutEditorMode mode)> modeChanged;  // show "Edit Mode" / "View Mode"
    std::function<void()> repaint;    // invalidate the plot; the paint recomputes
    std::function<void()> drawCurve;  // draw the table at once, outside a paint
    std::function<void()> activate;   // make the editor the active window again
};

class LutEditorModel {
  public:
    static constexpr int kPlotLeft = 160;  // plot origin in dialog client coordinates
    static constexpr int kPlotTop = 20;
    static constexpr int kPlotSize = 256;
    static constexpr int kMoveRadius = 32;
    static constexpr int kDeleteRadius = 16;
    static constexpr double kMinGamma = 0.1;
    static constexpr double kMaxGamma = 10.0;

    explicit LutEditorModel(LutChannel channel);

    LutChannel channel() const { return channel_; }
    LutEditorMode mode() const { return mode_; }
    void SetEditorMode(LutEditorMode mode);
    LutTable& table() { return table_; }
    const LutTable& table() const { return table_; }
    LutEditPoints& points() { return points_; }
    const LutEditPoints& points() const { return points_; }
    LutEditorHooks& hooks() { return hooks_; }

    // The paint's work below the window: in Edit Mode the table becomes the mapping of the
    // points (also when something else wrote to it since). The points are mapped again only
    // when they differ from those of the last mapping.
    void OnPaint();
    // Recomputes the table from the points, whatever the mode.
    void RecomputeTable();
    // How often the points were mapped so far.
    int mappings() const { return mappings_; }

    // A mouse move at dialog client position (mx, my). Left button alone drags the nearest point
    // or adds one; right button alone deletes an inner point. True when the points changed (they
    // are then sorted and a repaint was requested).
    bool OnMouseMove(LutMouseButtons buttons, int mx, int my);

    // Points taken from the current table at `count` (2..16) evenly spaced inputs; Edit Mode.
    void ConvertEditable(int count);
    // Back to the two corner points; Edit Mode.
    void ClearTableData();
    // The table becomes the gamma curve of `gamma` (kMinGamma..kMaxGamma); View Mode, so it
    // stays exact until it is written. False, and nothing changes, for any other value.
    bool ApplyGamma(double gamma);

    // The table entry under plot column x (0..256): x = input / 16, the last column 4095.
    static int InputAtPlotX(int x);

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
    LutEditorMode mode_ = LutEditorMode::Edit;
    LutTable table_{};
    LutEditPoints points_;
    LutEditorHooks hooks_;
    // Scratch space of the mapping, kept between paints, and the last mapping with its points.
    std::unique_ptr<LutSamples> samples_;
    NearestSampleSearch search_;
    LutTable mapped_{};
    LutEditPoints mappedFrom_;
    bool mappedValid_ = false;
    int mappings_ = 0;
};

}  // namespace cam
