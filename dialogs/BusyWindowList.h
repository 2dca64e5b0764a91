#pragma once
// The tool's dialogs that are disabled together while the camera is read in full or a LUT table
// is transferred, so that no second operation can start in between. Each dialog that shows the
// status strip adds itself when its window is set up and removes itself when it is destroyed.
//
// Thread: GUI thread only.

#include <QPointer>
#include <QWidget>
#include <vector>

namespace cam {

class BusyWindowList {
  public:
    void Add(QWidget* window);
    // Removes every entry of `window`.
    void Remove(QWidget* window);
    void DisableAll() { SetAllEnabled(false); }
    void EnableAll() { SetAllEnabled(true); }
    bool Contains(const QWidget* window) const;

  private:
    void SetAllEnabled(bool enabled);

    std::vector<QPointer<QWidget>> windows_;
};

// The process-wide list.
BusyWindowList& BusyWindows();

}  // namespace cam
