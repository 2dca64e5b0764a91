#include "app/CameraConnection.h"

#include "comm/CommChannel.h"
#include "comm/Host.h"
#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"
#include "protocol/FlashArea.h"
#include "protocol/ParameterReader.h"
#include "protocol/SilenceWatch.h"

namespace cam {

namespace {

constexpr const char* kReloadCancelled =
    "Reading the camera settings was cancelled.\nThe pages show the values read until then.";
constexpr const char* kReloadStoppedKept =
    "The pages show the values read until then; a feature whose value is not known is empty. "
    "The settings are read again as soon as the camera answers.";

std::string ModelNameRegister(CameraSession& session) {
    return FeatureAndRegister(session.commands(), cmd::ModelName, "Device Model Name");
}

// Why the COM port did not open. A port chosen as COMn in the communication settings is named
// so first, as the window always has; one given as a device for this run is named as given.
std::string PortOpenMessage(CameraSession& session) {
    const PortOpenFailure& failure = session.serial().OpenFailure();
    if (session.channel().PortGivenAsDevice()) return failure.Text();
    return "Failed to initialize " + failure.port + " port!\n" + failure.Text();
}

}  // namespace

CameraConnection::CameraConnection(CameraSession& session, const Host& host, ConnectionView& view)
    : session_(session), host_(host), view_(view) {
    receiver_.setInterval(kReceiverMs);
    QObject::connect(&receiver_, &QTimer::timeout, [this] { TakeUnaskedLines(); });
    receiver_.start();
    cameraProbe_.setInterval(kCameraProbeMs);
    QObject::connect(&cameraProbe_, &QTimer::timeout, [this] { ProbeCamera(); });
    lineWatch_.setInterval(kLineWatchMs);
    QObject::connect(&lineWatch_, &QTimer::timeout, [this] { WatchLine(); });
    lineWatch_.start();
}

CameraConnection::~CameraConnection() {
    receiver_.stop();
    lineWatch_.stop();
    cameraProbe_.stop();
    session_.channel().Close();
}

void CameraConnection::Connect() {
    Reconnect([](CommChannel& channel) { return channel.Reopen(); }, AfterFailedOpen::Report);
    view_.ConnectEnded();
}

bool CameraConnection::Reconnect(const std::function<bool(CommChannel&)>& reopen,
                                 AfterFailedOpen afterFailedOpen) {
    if (!reopen(session_.channel())) {
        // A Camera Link transport has said why itself.
        if (session_.channel().GetMode() == Transport::ComPort)
            host_.Message(PortOpenMessage(session_), MessageIcon::Exclamation);
        if (afterFailedOpen == AfterFailedOpen::Report)
            host_.Message("Failed to initialize!", MessageIcon::Exclamation);
        if (afterFailedOpen != AfterFailedOpen::IdentifyAnyway) return false;
    } else if (lineOpened_) {
        lineOpened_();
    }
    if (!session_.model().IdentifyCamera(session_.command(), host_)) {
        // A silent camera (not one that answered as an unsupported model) is read once it
        // answers.
        if (session_.command().TimedOut()) CameraStopped(ModelNameRegister(session_));
        return false;
    }
    Reload(AreaRead::First);
    return true;
}

bool CameraConnection::ReadArea() {
    int32_t area = 0;
    if (!session_.command().ReadCmd(cmd::FlashArea, area)) return false;
    currentArea_ = area;
    return true;
}

bool CameraConnection::Reload(AreaRead area) {
    view_.ReadStarting();
    // The progress window comes before the first exchange: against a silent camera the area and
    // the identification are the longest wait, and its Cancel is seen after them.
    IProgress* progress = host_.progress;
    if (progress) progress->ShowProgress(kReadingSettingsText);
    if (area == AreaRead::First) ReadArea();
    if (!session_.Identify() && session_.command().TimedOut()) {
        // The version and the model name went unanswered: reading on would only wait.
        if (progress) progress->CloseProgress();
        view_.ReadEnded(false);
        return CameraStopped(ModelNameRegister(session_));
    }
    view_.CameraIdentified();
    const ReadResult read =
        ReadParameters(session_.command(), session_.bindings(), session_.model(),
                       view_.FactoryModeOn(), host_, ReadFailurePolicy::ReadOn);
    if (progress) progress->CloseProgress();
    view_.ReadEnded(true);
    if (read.stoppedAnswering)
        return CameraStopped(FeatureAndRegister(session_.commands(),
                                                session_.bindings().row(read.failedRows.back())));
    if (read.cancelled) host_.Message(kReloadCancelled, MessageIcon::Information);
    return !read.cancelled;
}

void CameraConnection::ReloadOrConnect() {
    CommChannel& channel = session_.channel();
    if (!channel.IsOpen() || channel.LineLost()) return Connect();
    Reload(AreaRead::First);
}

bool CameraConnection::CameraStopped(const std::string& where) {
    host_.Notice(StoppedAnsweringAt(where) + "\n" + kReloadStoppedKept);
    AwaitAnswer();
    return false;
}

void CameraConnection::AwaitAnswer() {
    awaitingAnswer_ = true;
    cameraProbe_.start();
}

void CameraConnection::StopAwaiting() {
    awaitingAnswer_ = false;
    cameraProbe_.stop();
    if (host_.messages) host_.messages->WithdrawNotices();
}

// Any line the camera sends while it was taken for silent shows that it answers again.
void CameraConnection::TakeUnaskedLines() {
    const int lines = session_.command().ReceiveAvailable(true);
    if (lines > 0 && awaitingAnswer_ && MayStartExchange()) CameraAnswersAgain();
}

void CameraConnection::ProbeCamera() {
    if (!awaitingAnswer_) return cameraProbe_.stop();
    if (!MayStartExchange() || session_.channel().LineLost()) return;
    int32_t area = 0;
    if (session_.command().ReadCmd(cmd::FlashArea, area, kCameraProbeTimeoutMs))
        CameraAnswersAgain();
}

void CameraConnection::CameraAnswersAgain() {
    StopAwaiting();
    Reload(AreaRead::First);
}

bool CameraConnection::MayStartExchange() const {
    return !session_.command().Exchanging() && view_.WindowIdle();
}

void CameraConnection::WatchLine() {
    CommChannel& channel = session_.channel();
    if (!channel.LineLost() || !MayStartExchange() || !channel.DeviceBack()) return;
    StopAwaiting();  // the reconnect reads the camera in full
    Connect();
}

}  // namespace cam
