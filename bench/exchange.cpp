// Times register exchanges against the in-process simulated camera through the real serial code,
// and the same exchanges made by a minimal client (write, poll, read on one thread) in the same
// run: unpaced, and with the camera pacing its replies like a line at 115200 and 460800 bit/s.
// Prints the tool's time as a ratio to that floor, the wire-time bound and how late the simulated
// camera's paced replies left.
//
// usage: exchange [EXCHANGES_PER_RUN]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ExchangeTiming.h"
#include "comm/Host.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"

namespace {

constexpr int kRuns = 5;
constexpr uint32_t kExposureAddress = 0x01001010;
constexpr int32_t kExposureValue = 4000;

// Microseconds per exchange of `count` reads through the tool's channel.
double ToolRun(cam::CameraSession& session, int count) {
    if (!session.channel().Reopen()) std::exit(1);
    const double micros = bench::ToolMicrosPerRead(session, cam::cmd::ExposureTime, count);
    session.channel().Close();
    return micros;
}

double WireBoundMicros(int baud) {
    char request[32], reply[64];
    int req = std::snprintf(request, sizeof request, "rd 0x%08X\r\n", kExposureAddress);
    int rep = std::snprintf(reply, sizeof reply, "0x%08X=%d\r\nOK>\r\n", kExposureAddress,
                            kExposureValue);
    return (req + rep) * 10.0 * 1e6 / baud;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    cam::sim::SimConfig config;
    cam::sim::SimServer server(config);
    if (!server.Start()) return 1;
    cam::Host host;  // silent: no logs, no boxes
    cam::CameraSession session(host, nullptr);
    session.MapComPort(1, server.SlavePath());
    if (!session.channel().Open(cam::Transport::ComPort, 460800, 0)) return 1;
    session.channel().Close();
    server.camera().Set(kExposureAddress, kExposureValue);

    std::printf("%8s %10s %10s %8s %10s %14s\n", "baud", "tool us", "floor us", "ratio", "wire us",
                "sim late us");
    for (int baud : {0, 115200, 460800}) {
        server.SetBaud(baud);
        const int n = baud == 115200 ? std::max(count / 4, 50) : count;
        std::vector<double> tool, floor, ratios;
        server.TakeLatenessMicros();
        for (int r = 0; r < kRuns; ++r) {  // interleaved, so both see the same machine
            tool.push_back(ToolRun(session, n));
            floor.push_back(bench::FloorMicrosPerRead(server.SlavePath(), kExposureAddress, n));
            ratios.push_back(tool.back() / floor.back());
        }
        const std::vector<double> late = server.TakeLatenessMicros();
        char label[16], wire[16], lateText[32] = "-";
        std::snprintf(label, sizeof label, "%d", baud);
        std::snprintf(wire, sizeof wire, "%.1f", WireBoundMicros(baud));
        if (!late.empty())
            std::snprintf(lateText, sizeof lateText, "%.1f / %.1f", bench::Median(late),
                          *std::max_element(late.begin(), late.end()));
        std::printf("%8s %10.1f %10.1f %8.3f %10s %14s\n", baud ? label : "unpaced",
                    bench::Median(tool), bench::Median(floor), bench::Median(ratios),
                    baud ? wire : "-", lateText);
    }
    std::printf("(ratio: median of the per-run ratios; sim late: median / max)\n");
    server.Stop();
    return 0;
}
