// Times register exchanges against the in-process simulated camera through the real serial code:
// unpaced (pure tool overhead), and with the camera pacing its replies like a line at 115200 and
// 460800 bit/s, compared with the wire-time bound of request and reply at 10 bits per byte.
//
// usage: exchange [EXCHANGES_PER_RUN]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "comm/Host.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr int kExposureCmd = 30;
constexpr uint32_t kExposureAddress = 0x01001010;
constexpr int32_t kExposureValue = 4000;

// Median microseconds per exchange over kRuns runs of `count` reads.
double MedianMicros(cam::Command& command, int count) {
    std::vector<double> runs;
    for (int r = 0; r < kRuns; ++r) {
        auto t0 = Clock::now();
        for (int i = 0; i < count; ++i) {
            int32_t v = 0;
            if (!command.ReadCmd(kExposureCmd, v)) {
                std::fprintf(stderr, "exchange failed\n");
                std::exit(1);
            }
        }
        std::chrono::duration<double, std::micro> d = Clock::now() - t0;
        runs.push_back(d.count() / count);
    }
    std::sort(runs.begin(), runs.end());
    return runs[kRuns / 2];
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
    int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    cam::sim::SimConfig config;
    cam::sim::SimServer server(config);
    if (!server.Start()) return 1;
    cam::Host host;  // silent: no logs, no boxes
    cam::CameraSession session(host, nullptr);
    session.MapComPort(1, server.SlavePath());
    if (!session.channel().Open(cam::ComPort, 460800, 0)) return 1;
    server.camera().Set(kExposureAddress, kExposureValue);

    double unpaced = MedianMicros(session.command(), count);
    std::printf("unpaced:  %8.1f us per exchange (tool and pty overhead)\n", unpaced);
    for (int baud : {115200, 460800}) {
        server.SetBaud(baud);
        int n = baud == 115200 ? std::max(count / 4, 50) : count;
        double paced = MedianMicros(session.command(), n);
        double bound = WireBoundMicros(baud);
        std::printf("%6d:   %8.1f us per exchange, wire bound %7.1f us, ratio %.3f\n", baud, paced,
                    bound, paced / bound);
    }
    server.Stop();
    return 0;
}
