#pragma once
// "Device Serial Number": the camera's serial number in ten one-character fields, read on every
// opening (characters past the tenth are not shown; the fields stay empty when the camera does
// not answer). "Save" exists only where writing is allowed (factory mode) and writes the first
// character of every non-empty field, left to right.
//
// Thread: GUI thread only.

#include <vector>

#include "dialogs/DeviceDialog.h"

class QLineEdit;

namespace cam {

class SerialNumberDialog : public DeviceDialog {
    Q_OBJECT

  public:
    // `saveAllowed`: show "Save" (factory mode).
    SerialNumberDialog(QWidget* parent, CameraSession& session, bool saveAllowed);

  protected:
    void ReadCamera(const Host& host) override;

  private:
    void Save();

    std::vector<QLineEdit*> chars_;
};

}  // namespace cam
