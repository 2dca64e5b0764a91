#pragma once
// "Device User ID": the camera's user ID, read on every opening ("????????????????" when the
// camera does not answer), and "Save", which writes the edited text.
//
// Thread: GUI thread only.

#include "dialogs/DeviceDialog.h"

class QLineEdit;

namespace cam {

class UserIdDialog : public DeviceDialog {
    Q_OBJECT

  public:
    UserIdDialog(QWidget* parent, CameraSession& session);

  protected:
    void ReadCamera(const Host& host) override;

  private:
    void Save();

    QLineEdit* userId_ = nullptr;
};

}  // namespace cam
