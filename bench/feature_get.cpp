// Time of one feature read by caption from C++, as camctl get and the Python module's get make
// it: the caption is looked up, then the register read. The reference of bench/python-get.
//
// usage: feature_get DEVICE COUNT   (a camera at 115200 baud, e.g. camsim --baud 115200)
// Prints "us_per_get N" for the median of five runs of COUNT reads.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ExchangeTiming.h"
#include "comm/Transport.h"
#include "protocol/CameraSession.h"
#include "protocol/FeatureNames.h"

namespace {

double MicrosPerGet(cam::CameraSession& session, int count) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        cam::FeatureRef feature;
        int32_t value = 0;
        if (!cam::FindFeature(session.bindings(), "Exposure Time", feature) ||
            !session.command().ReadCmd(feature.cmdId, value)) {
            std::fprintf(stderr, "feature_get: the read failed\n");
            std::exit(1);
        }
    }
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - t0;
    return d.count() / count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: feature_get DEVICE COUNT\n");
        return 2;
    }
    cam::Host host;
    cam::CameraSession session(host, nullptr);
    session.MapComPort(1, argv[1]);
    if (!session.channel().Open(cam::Transport::ComPort, 115200, 0) || !session.Identify()) {
        std::fprintf(stderr, "feature_get: no camera on %s\n", argv[1]);
        return 1;
    }
    std::vector<double> runs;
    for (int r = 0; r < 5; ++r) runs.push_back(MicrosPerGet(session, std::atoi(argv[2])));
    std::printf("us_per_get %.1f\n", bench::Median(runs));
    return 0;
}
