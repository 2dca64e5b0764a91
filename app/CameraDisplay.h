#pragma once
// The values the pages show beyond plain bound values: line period and exposure in
// microseconds, line rate in hertz, the on-demand reads, counters, temperature, voltage, pixel
// size, the LUT value at an index and the colour matrix of a user set.
//
// Thread: GUI thread only; every read blocks until it is answered or times out.

#include <string>

#include "protocol/CameraFamily.h"

namespace cam {

class CameraModel;
class PageValues;

class CameraDisplay {
  public:
    CameraDisplay(PageValues& values, const CameraModel& model) : values_(values), model_(model) {}

    // Length of one camera clock tick in nanoseconds for the connected camera.
    double Tick() const;
    CameraFamily family() const;
    void UpdateLineRateDisplay();
    void UpdateExposureDisplay();
    // Commits of the microsecond edits beside the line period and the exposure.
    void LinePeriodEntry();
    void ExposureEntry();
    // Runs after every commit of the line period: the displays and the exposure read back.
    void LinePeriodFollowUp();

    // The "Read" and "Counter Read" buttons; false when `buttonId` is none of them.
    bool ReadOnDemand(int buttonId);
    void ReadCounters();
    void ReadTemperature();
    void ReadVoltage();
    // "Pixel Size A" from the pixel format register.
    void UpdatePixelSize();
    // The LUT value at the index shown; `writeIndex` first writes the index to the camera.
    void RefreshLutValue(bool writeIndex);
    // The nine coefficients of the selected colour matrix (none for "Default"), then commit.
    void ReadColourMatrix();

  private:
    void SetText(int ctrlId, const std::string& text);
    std::string Text(int ctrlId) const;
    // Writes `ticks` as the new value of `ctrlId`; on failure the committed value returns.
    void WriteTicks(int ctrlId, int ticks);

    PageValues& values_;
    const CameraModel& model_;
};

}  // namespace cam
