#pragma once
// The window's hold on its camera: opening the line, identifying the camera and reading it in
// full, taking up a line opened anew (another port, another rate), and coming back by itself
// after a camera that stopped answering or a device that was unplugged.
//
// Widget-free: what the window shows around this work goes through ConnectionView, messages
// and progress through the session's host. Thread: the GUI thread, whose timers drive the
// watches.

#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

namespace cam {

class CameraSession;
class CommChannel;
struct Host;

// What a reconnect does when the line did not open.
enum class AfterFailedOpen {
    Report,          // "Failed to initialize!" (start-up, a device that came back)
    Stop,            // nothing more than why the port did not open (another port)
    IdentifyAnyway,  // the line may still reach the camera (a refused rate leaves it open)
};

// Whether a full read asks the camera for its current flash area before the settings.
enum class AreaRead { Skip, First };

// The window around a connection: its pages and its input.
class ConnectionView {
  public:
    virtual ~ConnectionView() = default;
    // True when nothing holds the window: it takes input and no modal window is up.
    virtual bool WindowIdle() const = 0;
    virtual bool FactoryModeOn() const = 0;
    // A full read begins: the window holds its input.
    virtual void ReadStarting() = 0;
    // The camera answered its identification: the pages take its model.
    virtual void CameraIdentified() = 0;
    // The read is over. `identified`: the camera answered and its values were read (all or
    // some); otherwise it did not answer at all. The window shows what is known and takes input
    // again.
    virtual void ReadEnded(bool identified) = 0;
    // A connect attempt is over, whether or not the line opened: the pages show what is known.
    virtual void ConnectEnded() = 0;
};

class CameraConnection {
  public:
    // How often a lost device is looked for.
    static constexpr int kLineWatchMs = 250;
    // How often a camera that stopped answering is asked whether it is back, and how long each
    // question waits: short, since the window holds its input while it waits.
    static constexpr int kCameraProbeMs = 2000;
    static constexpr uint32_t kCameraProbeTimeoutMs = 300;
    // How often lines the camera sends unasked are taken between exchanges.
    static constexpr int kReceiverMs = 25;

    CameraConnection(CameraSession& session, const Host& host, ConnectionView& view);
    ~CameraConnection();  // closes the line
    CameraConnection(const CameraConnection&) = delete;
    CameraConnection& operator=(const CameraConnection&) = delete;

    // Opens the channel with the stored settings, identifies the camera and reads it in full;
    // why the port did not open, then "Failed to initialize!", when the channel cannot be
    // opened.
    void Connect();
    // The one way a line opened anew is taken up: `reopen` opens the channel (a COM port that
    // does not open is named with its reason); once the camera answers the identification, its
    // flash area and every setting are read. Start-up, a device
    // that came back and the communication window's port and line-speed lists all come here.
    // True when the camera answered.
    bool Reconnect(const std::function<bool(CommChannel&)>& reopen,
                   AfterFailedOpen afterFailedOpen);
    // Reads the camera in full. False when the operator cancelled or the camera stopped
    // answering on the way (then one notice says where, and the camera is read again once it
    // answers).
    bool Reload(AreaRead area = AreaRead::Skip);
    // Opens the line anew when it was never opened or its device went away; otherwise reads the
    // camera in full with its flash area.
    void ReloadOrConnect();
    // After a run that the camera stopped answering: asks it now and then (and listens for
    // anything it sends) and reads it in full once it answers again.
    void AwaitAnswer();
    bool awaitingAnswer() const { return awaitingAnswer_; }

    // The flash area last read from or chosen for the camera.
    int currentArea() const { return currentArea_; }
    void SetCurrentArea(int area) { currentArea_ = area; }
    // Asks the camera for its flash area; false when it did not answer.
    bool ReadArea();

    // Runs after every open of the line that succeeded (the line may be another port now).
    void SetLineOpened(std::function<void()> opened) { lineOpened_ = std::move(opened); }

    // No exchange of the connection's own starts while another one waits or while the window
    // is held.
    bool MayStartExchange() const;

    // The watches' work, run by their timers.
    void TakeUnaskedLines();
    void ProbeCamera();
    void WatchLine();

  private:
    // One notice that the camera stopped answering at `where`, then AwaitAnswer; false.
    bool CameraStopped(const std::string& where);
    void CameraAnswersAgain();
    void StopAwaiting();

    CameraSession& session_;
    const Host& host_;
    ConnectionView& view_;
    QTimer receiver_;
    QTimer lineWatch_;
    QTimer cameraProbe_;
    std::function<void()> lineOpened_;
    bool awaitingAnswer_ = false;  // the camera stopped answering during a run
    int currentArea_ = 0;
};

}  // namespace cam
