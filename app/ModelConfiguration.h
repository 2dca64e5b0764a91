#pragma once
// Shapes the pages for the identified camera family: register addresses, enabled controls,
// combo lists and spin ranges; and keeps the ranges and enablings that depend on other controls
// in step after a full read and after the changes that drive them.
//
// Thread: GUI thread only.

namespace cam {

class CameraDisplay;
class CameraSession;
class PageValues;

class ModelConfiguration {
  public:
    ModelConfiguration(PageValues& values, CameraDisplay& display, CameraSession& session)
        : values_(values), display_(display), session_(session) {}

    // Address substitution, control enabling, combo lists, calibration-area ranges. Nothing
    // changes while no camera family is identified.
    void ApplyModelConfiguration();
    // Pixel size, LUT enabling, width and offset ranges, black level range, colour matrix
    // enabling, in that order.
    void UpdateDependentControls();

    void UpdateLutEnabling();
    void UpdateWidthOffsetRanges();
    void UpdateBlackLevelRange();
    void UpdateCcmEnabling();

  private:
    void ApplyEnabling();
    void ApplyComboLists();
    void SetSpinRange(int spinId, int minValue, int maxValue);
    int SelectedIndex(int comboId) const;

    PageValues& values_;
    CameraDisplay& display_;
    CameraSession& session_;
};

}  // namespace cam
