#pragma once
// What the page buttons ask of the main dialog beyond register writes.

namespace cam {

class IWindowActions {
  public:
    virtual ~IWindowActions() = default;
    // Asks, resets the camera and closes the tool.
    virtual void CameraReset() = 0;
    virtual void ShowTerminal() = 0;
    virtual void ShowLutEditors() = 0;
};

}  // namespace cam
