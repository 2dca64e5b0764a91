// Times the window against the in-process simulated camera: start-up from construction to a
// filled window, and a full reload, unpaced and with the camera answering at the pace of a
// 115200 bit/s line. The progress window's closing pause (one second) is left out and named
// separately, since it is a fixed wait of the design.
//
// usage: window [RUNS]

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ExchangeTiming.h"
#include "app/MainDialog.h"
#include "app/QtHost.h"
#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "dialogs/GuiEventPump.h"
#include "dialogs/ProgressDialog.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Times in milliseconds; the exchange count covers the reload alone, not the start-up.
struct Figures {
    double startMs;
    double reloadMs;
    int exchanges;
};

// Answers each message box with No at once, so a run can't stall waiting for a user, and puts the
// text on stderr, apart from the figures on stdout.
class NoMessages : public cam::IMessageSink {
  public:
    cam::MessageResult Show(const std::string& text, const std::string&, cam::MessageIcon,
                            bool) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return cam::MessageResult::No;
    }
};

// Builds a new camera, session and window for each run, with the settings file in a temporary
// directory, so no run inherits state from the one before. A baud of 0 leaves the camera unpaced.
Figures RunOnce(int baud) {
    QTemporaryDir dir;
    cam::ToolSettings settings(dir.filePath("s.ini").toStdString());
    cam::FactoryMode factory(settings);
    NoMessages messages;
    cam::ProgressDialog progress;
    cam::GuiEventPump pump(progress);
    progress.SetClosePause(std::chrono::milliseconds(0));
    cam::Host host{&messages, nullptr, &progress, &pump};
    cam::sim::SimConfig config;
    cam::sim::SimServer server(config);
    if (!server.Start()) std::exit(1);
    server.SetBaud(baud);
    cam::CameraSession session(host, &settings);
    session.command().SetWaitPump(&pump);
    session.MapComPort(1, server.SlavePath());

    // The simulated camera and the session already exist here, so their setup is not counted.
    const auto start = Clock::now();
    cam::MainDialog dialog(cam::ToolServices{session, settings, factory, host, &progress, {}, {}});
    dialog.show();
    dialog.connection().Connect();
    // Handles the events still queued by showing and filling the window, so that their cost falls
    // within the start-up time.
    QCoreApplication::processEvents();
    Figures f{};
    f.startMs = Millis(start);
    // The camera's counters already include the start-up's exchanges, so the reload's share is the
    // difference.
    const int before = server.camera().ReadCount() + server.camera().WriteCount();
    const auto reload = Clock::now();
    dialog.connection().Reload();
    f.reloadMs = Millis(reload);
    f.exchanges = server.camera().ReadCount() + server.camera().WriteCount() - before;
    server.Stop();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform when constructed. The 0 keeps a value
    // already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // At least one run, so the medians have a value: "0" or text that is not a number gives 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    for (int baud : {0, 115200}) {
        std::vector<double> start, reload;
        int exchanges = 0;
        for (int i = 0; i < runs; ++i) {
            const Figures f = RunOnce(baud);
            start.push_back(f.startMs);
            reload.push_back(f.reloadMs);
            exchanges = f.exchanges;
        }
        // Microseconds per exchange come from the median reload and the last run's count: 50 ms
        // over 100 exchanges gives 500 us.
        std::printf(
            "%-8s start-up to a filled window %8.1f ms, full reload %8.1f ms "
            "(%d exchanges, %.0f us each); median of %d, without the 1 s progress pause\n",
            baud ? std::to_string(baud).c_str() : "unpaced", bench::Median(start),
            bench::Median(reload), exchanges, bench::Median(reload) * 1000.0 / exchanges, runs);
    }
    return 0;
}
