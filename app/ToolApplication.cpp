#include "app/ToolApplication.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/CommWindows.h"
#include "app/DeviceCommands.h"
#include "app/FileChooser.h"
#include "app/FileCommands.h"
#include "app/LutEditorWindows.h"
#include "app/MainDialog.h"
#include "app/PortSection.h"
#include "app/QtHost.h"
#include "app/ToolOptions.h"
#include "app/WindowPlaces.h"
#include "app/WindowShare.h"
#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "dialogs/GuiEventPump.h"
#include "dialogs/ProgressDialog.h"
#include "lut/LutEditorSet.h"
#include "protocol/CameraSession.h"
#include "protocol/ChannelSettingsStore.h"
#include "sim/SimServer.h"

namespace cam {

namespace {

std::unique_ptr<sim::SimServer> StartSimulator(const ToolOptions& options) {
    sim::SimConfig config;
    sim::ParseSimConfig(options.simulate, config);
    auto server = std::make_unique<sim::SimServer>(config);
    if (!server->Start()) return nullptr;
    server->SetBaud(options.pace);
    return server;
}

int Usage(const ToolOptions& options) {
    if (!options.error.empty()) std::fprintf(stderr, "camtool: %s\n\n", options.error.c_str());
    std::fputs(ToolUsage(), options.help ? stdout : stderr);
    return options.help ? 0 : 2;
}

// Points COM1 at the simulated camera or the given device for this run; false when the
// simulated camera cannot be started.
bool ConnectForRun(const ToolOptions& options, CameraSession& session,
                   std::unique_ptr<sim::SimServer>& simulator) {
    if (!options.simulate.empty()) {
        simulator = StartSimulator(options);
        if (!simulator) {
            std::fputs("camtool: cannot create a pseudo-terminal for the simulated camera\n",
                       stderr);
            return false;
        }
        UseComOneFor(session, simulator->SlavePath());
    } else if (!options.port.empty()) {
        UseComOneFor(session, options.port);
    }
    return true;
}

// Makes `sink` the host's log sink for as long as it lives.
class LogSinkScope {
  public:
    LogSinkScope(Host& host, ILogSink& sink) : host_(host) { host_.log = &sink; }
    ~LogSinkScope() { host_.log = nullptr; }
    LogSinkScope(const LogSinkScope&) = delete;
    LogSinkScope& operator=(const LogSinkScope&) = delete;

  private:
    Host& host_;
};

// Puts the windows back where the operator had them in the last run; the main dialog, when it
// has no stored place, opens as large as its pages where the screen allows.
void RestorePlaces(WindowPlaces& places, MainDialog& dialog, CommWindows& comm,
                   LutEditorWindows& editors) {
    if (!places.Restore(dialog, kMainWindowPlace)) FitNewWindow(dialog);
    places.Keep(comm.communication(), kCommunicationWindowPlace);
    places.Restore(comm.terminal(), kTerminalWindowPlace);
    for (int c = 0; c < kLutChannels; ++c) {
        const auto channel = static_cast<LutChannel>(c);
        places.Restore(editors.window(channel), LutEditorWindows::PlaceName(channel));
    }
}

// Runs the main dialog with the file, LUT and device commands, the LUT editor windows, the
// communication window and the terminal beside it; the windows go before the dialog. Every line
// that crosses the wire goes to the two logs. Closing the tool during an operation abandons it:
// the exchanges stop and no box is shown any more.
void RunMainDialog(ToolServices services, Host& host, QtMessageSink& messages, GuiEventPump& pump,
                   const std::string& port) {
    services.abandonRun = [&pump, &messages] {
        messages.SetQuiet(true);
        pump.Abandon();
    };
    LutEditorSet luts;
    MainDialog dialog(services);
    dialog.SetTitlePort(port);
    pump.SetMainWindow(&dialog);
    QtFileChooser chooser;
    FileCommands files(dialog, services, chooser, luts);
    DeviceCommands devices(dialog, services);
    LutEditorWindows editors(dialog, services, luts, files.lutTransfer());
    files.SetLutTablesLoaded([&editors] { editors.ShowForCamera(); });
    CommWindows comm(dialog, services, files, chooser);
    LogSinkScope logging(host, comm);
    WindowShare share(services.session, host,
                      [&dialog](uint32_t address) { dialog.WrittenElsewhere(address); });
    dialog.connection().SetLineOpened([&share] { share.Follow(); });
    messages.SetParent(&dialog);
    WindowPlaces places(services.settings);
    RestorePlaces(places, dialog, comm, editors);
    QTimer::singleShot(0, &dialog, [&dialog, &comm, &places] {
        comm.ShowCommunicationBeside(
            places.Stored(comm.communication(), kCommunicationWindowPlace));
        dialog.connection().Connect();
    });
    RunUntilFinished(dialog);
    dialog.connection().SetLineOpened({});
    places.SaveAll();
    pump.SetMainWindow(nullptr);
    messages.SetParent(nullptr);
}

}  // namespace

void UseComOneFor(CameraSession& session, const std::string& path) {
    session.MapComPort(1, path);
    session.channel().NameByDevice(0);
    session.channel().SetMode(Transport::ComPort);
    session.channel().SetPortIndex(Transport::ComPort, 0);
}

int RunUntilFinished(QDialog& dialog) {
    QEventLoop loop;
    int result = QDialog::Rejected;
    QObject::connect(&dialog, &QDialog::finished, &loop, [&loop, &result](int code) {
        result = code;
        loop.quit();
    });
    dialog.show();
    loop.exec();
    return result;
}

int ToolApplication::Run(int argc, char** argv) {
    // --help and --version need no display: they are answered before Qt looks for one. Anything
    // else is parsed again once Qt has taken its own options (-platform and the like).
    const ToolOptions early = ParseToolOptions(argc, argv);
    if (early.error.empty() && early.help) return Usage(early);
    if (early.error.empty() && early.version) {
        std::printf("%s\n", ToolVersion().c_str());
        return 0;
    }
    QApplication app(argc, argv);
    const ToolOptions options = ParseToolOptions(argc, argv);
    if (options.help || !options.error.empty()) return Usage(options);
    // A window on a port of its own keeps its values apart from the windows on other ports.
    auto settings = std::make_unique<ToolSettings>(options.settingsFile, PortSection(options.port));
    FactoryMode factory(*settings);
    QtMessageSink messages;
    GuiEventPump pump(ProgressBar());
    Host host{&messages, nullptr, &ProgressBar(), &pump};
    CameraSession session(host, settings.get());
    session.command().SetWaitPump(&pump);
    session.channel().ApplySettings(LoadChannelSettings(*settings));
    std::unique_ptr<sim::SimServer> simulator;
    if (!ConnectForRun(options, session, simulator)) return 1;
    RunMainDialog(ToolServices{session, *settings, factory, host, &ProgressBar(), {}, {}}, host,
                  messages, pump, options.port);
    SaveAtExit(*settings, factory, session.channel().Settings(), options);
    return 0;
}

void SaveAtExit(ToolSettings& settings, FactoryMode& factory, const ChannelSettings& channel,
                const ToolOptions& options) {
    factory.Save();
    // The stored channel is the plain window's; a window on its own port keeps its own.
    const bool ownSection = !settings.WindowSection().empty();
    if (!options.RunOnly() || ownSection) SaveChannelSettings(settings, channel);
    if (ownSection) settings.WriteText(kWindowPortName, options.port, ToolSettings::Scope::Window);
    settings.MarkCleanShutdown();
}

}  // namespace cam
