#pragma once
// "Communication": the modeless window beside the main dialog. It shows whether the camera
// answers, the line in use (mode, port, the computer's line speed), runs the setting-file
// commands, shows and switches the camera's flash area, and keeps the message list: every line
// sent to or received from the camera, bare, newest on top, at most 4096 lines.
//
// The close box, Esc, and Enter while no button has the focus only hide it; its contents stay.
// What reaches beyond the camera exchanges (files, reopening the line, reading the camera in
// full) it hands to the main window through CommunicationActions.
//
// Thread: GUI thread only.

#include <QDialog>
#include <QPixmap>
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/ControlIds.h"
#include "protocol/OnlineStatusListener.h"

class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QLayout;

namespace cam {

class CameraSession;
class LogListModel;
class ProgressDialog;
class StatusStrip;
struct Host;

// The main window's side of the communication window; an empty hook does nothing.
struct CommunicationActions {
    std::function<void()> writeSettingFile;  // "Write To File...": all camera data to a file
    std::function<void()> readSettingFile;   // "Read To FIle....": a setting file to the camera
    std::function<void()> saveMessages;      // "Write To File": the message list to a file
    std::function<void(int portIndex)> choosePort;     // reopen there, identify, reload
    std::function<void(int baudRate)> chooseBaudRate;  // the computer's side only
    std::function<void()> reloadCamera;                // after "Load"
    std::function<uint32_t()> factoryMode;             // the factory-mode switch's value
};

class CommunicationDialog : public QDialog, public OnlineStatusListener {
    Q_OBJECT

  public:
    static constexpr int kMessageCapacity = 4096;

    // `progress` is the progress window "Store" shows over this window; may be null.
    CommunicationDialog(QWidget* parent, CameraSession& session, ProgressDialog* progress,
                        CommunicationActions actions);
    ~CommunicationDialog() override;

    // Puts `line` on top of the message list.
    void AddMessage(const std::string& line);
    // "Store" is enabled unless the factory area is chosen outside factory mode.
    void RefreshStoreButton();
    // Lists the ports of the channel's mode anew and selects the one in use.
    void FillPortList();

    LogListModel& messages() { return *messages_; }
    bool lampOnline() const { return lampOnline_; }

    void SetStripOnline(bool online) override;
    void OnStatusChanged(bool online) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildControls();
    QLayout* BuildLineStatus();
    QLayout* BuildPort();
    QLayout* BuildFiles();
    QLayout* BuildArea();
    QLayout* BuildStore();
    QLayout* BuildMessages();
    QPushButton* NewButton(const char* caption, int ctrlId, const std::function<void()>& action);
    void ShowLineState(bool online);
    void GiveFocusToMessages();

    void GetArea();
    void Store();
    void Load();
    // Runs camera exchanges with the wait cursor while the windows keep painting.
    void WithCamera(const std::function<void(const Host& host)>& exchanges);

    CameraSession& session_;
    ProgressDialog* progress_;
    CommunicationActions actions_;
    LogListModel* messages_ = nullptr;
    QLabel* lamp_ = nullptr;
    QLabel* lineStatus_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* port_ = nullptr;
    QComboBox* baudRate_ = nullptr;
    QLabel* currentArea_ = nullptr;
    QComboBox* area_ = nullptr;
    QPushButton* store_ = nullptr;
    QListView* list_ = nullptr;
    StatusStrip* strip_ = nullptr;
    QPixmap lampOn_;
    QPixmap lampOff_;
    bool lampOnline_ = false;
    bool lampDrawn_ = false;
};

}  // namespace cam
