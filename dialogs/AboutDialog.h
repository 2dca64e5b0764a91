#pragma once
// "About This Control": the tool's title and version, the maker's web address as a link, and
// the camera's identity data read afresh on every opening. The user ID can be unlocked, edited
// and written ("Save User ID"); protection is on whenever the window opens.
//
// Thread: GUI thread only.

#include <QString>
#include <utility>
#include <vector>

#include "dialogs/DeviceDialog.h"
#include "protocol/DeviceInfo.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGridLayout;

namespace cam {

class LinkLabel;

class AboutDialog : public DeviceDialog {
    Q_OBJECT

  public:
    // `webAddress`: the maker's web site, opened with the desktop's handler on a click.
    AboutDialog(QWidget* parent, CameraSession& session, const QString& webAddress);

    LinkLabel* webAddressLabel() const { return webAddress_; }

  protected:
    void ReadCamera(const Host& host) override;

  private:
    void BuildHeader(const QString& webAddress);
    void BuildCameraData();
    void AddUserIdControls(QGridLayout& grid, int row);
    void SetProtected(bool on);
    void SaveUserId();
    bool ShowField(DeviceField field, const std::string& text);

    LinkLabel* webAddress_ = nullptr;
    std::vector<std::pair<DeviceField, QLineEdit*>> fields_;
    QLineEdit* userId_ = nullptr;
    QPushButton* save_ = nullptr;
    QRadioButton* protect_ = nullptr;
    QRadioButton* enable_ = nullptr;
};

}  // namespace cam
