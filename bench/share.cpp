// Times register exchanges through a program that holds the camera and serves it on its share
// socket (as the window and camctl serve do) against the same exchanges on the line directly,
// with the simulated camera paced at 115200 baud. Prints the time per exchange and the ratio of
// the shared line to the direct one (goal: at most 1.1).
//
// usage: share [EXCHANGES_PER_RUN]

#include <poll.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ExchangeTiming.h"
#include "comm/Host.h"
#include "protocol/CameraSession.h"
#include "share/ShareServer.h"
#include "sim/SimServer.h"

namespace {

constexpr int kRuns = 5;
constexpr int kBaud = 115200;

// The holder: serves `session`'s line on `socket` on a thread of its own until stopped.
class Holder {
  public:
    Holder(cam::CameraSession& session, cam::Host& host, const std::string& socket)
        : server_(session.command(), host) {
        std::string error;
        if (!server_.Listen(socket, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
    }
    void Start() {
        stop_ = false;
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{server_.descriptor(), POLLIN, 0};
                if (poll(&p, 1, 20) > 0) server_.Serve();
            }
        });
    }
    void Stop() {
        stop_ = true;
        thread_.join();
    }

  private:
    cam::ShareServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 300;
    cam::sim::SimServer camera{cam::sim::SimConfig{}};
    if (!camera.Start()) return 1;
    camera.SetBaud(kBaud);
    cam::Host host;  // silent: no logs, no boxes
    cam::CameraSession holding(host, nullptr);
    holding.MapComPort(1, camera.SlavePath());
    if (!holding.channel().Open(cam::Transport::ComPort, kBaud, 0)) return 1;
    char socket[64];
    std::snprintf(socket, sizeof socket, "/tmp/camtool-bench-%d.sock", static_cast<int>(getpid()));
    Holder holder(holding, host, socket);
    cam::CameraSession client(host, nullptr);
    client.MapComPort(1, socket);
    holder.Start();  // the version line comes from the holder
    const bool opened = client.channel().Open(cam::Transport::ComPort, kBaud, 0);
    holder.Stop();
    if (!opened) return 1;

    std::vector<double> direct, shared, ratios;
    for (int r = 0; r < kRuns; ++r) {  // interleaved, so both see the same machine
        holder.Start();
        shared.push_back(bench::ToolMicrosPerRead(client, cam::cmd::ExposureTime, count));
        holder.Stop();
        direct.push_back(bench::ToolMicrosPerRead(holding, cam::cmd::ExposureTime, count));
        ratios.push_back(shared.back() / direct.back());
    }
    std::printf("camera paced at %d baud, %d exchanges per run, median of %d runs\n", kBaud, count,
                kRuns);
    std::printf("%-28s %10s %8s\n", "line", "us/exch", "ratio");
    std::printf("%-28s %10.1f %8s\n", "direct pseudo-terminal", bench::Median(direct), "1.000");
    std::printf("%-28s %10.1f %8.3f\n", "through the share socket", bench::Median(shared),
                bench::Median(ratios));
    std::printf("(ratio: median of the per-run ratios to the direct line)\n");
    client.channel().Close();
    camera.Stop();
    return 0;
}
