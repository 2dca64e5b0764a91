// Times what logging costs the window: a full LUT table read (4096 entries, about 8200
// exchanges, three logged lines each) against the unpaced in-process simulated camera, once with
// the communication window shown and the terminal hidden taking every line, once with no log
// windows at all. Both runs show the progress window and pump the window events as the tool
// does. The two kinds of run alternate; the figure is the ratio of their medians, in wall time
// and in the CPU time of the whole process (every thread: window, serial reader, simulated
// camera), which a machine busy with other work disturbs far less.
//
// usage: window_log [RUNS]   (default 9 of each)

#include <time.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ExchangeTiming.h"
#include "dialogs/CommunicationDialog.h"
#include "dialogs/GuiEventPump.h"
#include "dialogs/LogListModel.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/TerminalDialog.h"
#include "lut/LutEditorModel.h"
#include "lut/LutTransfer.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The tool's log sink: every line to the terminal's log and to the message list.
class WindowLog : public cam::ILogSink {
  public:
    WindowLog(cam::TerminalDialog& terminal, cam::CommunicationDialog& comm)
        : terminal_(terminal), comm_(comm) {}
    void AddTerminalLine(const std::string& line) override { terminal_.AddLine(line); }
    void AddMessage(const std::string& line) override { comm_.AddMessage(line); }

  private:
    cam::TerminalDialog& terminal_;
    cam::CommunicationDialog& comm_;
};

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Times {
    double wallMs;
    double cpuMs;
};

struct Rig {
    cam::sim::SimServer server{cam::sim::SimConfig{}};
    cam::ProgressDialog progress;
    cam::GuiEventPump pump{progress};
    cam::Host host{nullptr, nullptr, &progress, &pump};
    std::unique_ptr<cam::CameraSession> session;
};

Times Read(Rig& rig) {
    cam::LutTransfer transfer(rig.session->command(), rig.session->model(), rig.host);
    cam::LutEditorModel editor(cam::LutChannel::Green);
    const double cpu = CpuMs();
    const auto start = Clock::now();
    if (!transfer.ReadLutFromCamera(cam::LutChannel::Green, editor)) {
        std::fprintf(stderr, "table read failed\n");
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), CpuMs() - cpu};
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    Rig rig;
    rig.progress.SetClosePause(std::chrono::milliseconds(0));
    if (!rig.server.Start()) return 1;
    rig.session = std::make_unique<cam::CameraSession>(rig.host, nullptr);
    rig.session->command().SetWaitPump(&rig.pump);  // as the tool does
    rig.session->MapComPort(1, rig.server.SlavePath());
    if (!rig.session->channel().Open(cam::Transport::ComPort, 9600, 0) || !rig.session->Identify())
        return 1;

    cam::TerminalDialog terminal(nullptr, *rig.session, {});
    cam::CommunicationDialog comm(nullptr, *rig.session, &rig.progress, {});
    comm.show();
    WindowLog log(terminal, comm);
    Read(rig);  // warm-up: the pages of the code and the simulator's registers

    std::vector<double> bareWall, bareCpu, loggedWall, loggedCpu;
    for (int i = 0; i < runs; ++i) {
        rig.host.log = nullptr;
        const Times bare = Read(rig);
        rig.host.log = &log;
        const Times logged = Read(rig);
        QCoreApplication::processEvents();
        bareWall.push_back(bare.wallMs);
        bareCpu.push_back(bare.cpuMs);
        loggedWall.push_back(logged.wallMs);
        loggedCpu.push_back(logged.cpuMs);
    }
    std::printf(
        "LUT table read, unpaced, median of %d each (%zu lines in the terminal):\n"
        "  no log windows:                      wall %8.1f ms, cpu %8.1f ms\n"
        "  message list shown, terminal hidden: wall %8.1f ms, cpu %8.1f ms\n"
        "  ratio:                               wall %8.3f,    cpu %8.3f\n",
        runs, terminal.log().lines().size(), bench::Median(bareWall), bench::Median(bareCpu),
        bench::Median(loggedWall), bench::Median(loggedCpu),
        bench::Median(loggedWall) / bench::Median(bareWall),
        bench::Median(loggedCpu) / bench::Median(bareCpu));
    return 0;
}
