// Times register exchanges with the simulated camera served by ser2net on the loopback, through
// the tool's COM port named rfc2217://127.0.0.1:PORT (and socket://), against the same exchanges
// on the camera's pseudo-terminal directly, in the same run and unpaced. Prints the time per
// exchange and the network's ratio to the direct line (goal: at most 1.2), and the floors: a
// minimal client on the direct line and one through ser2net's raw port, which shows what the
// relay itself costs.
//
// usage: rfc2217 [EXCHANGES_PER_RUN]

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ExchangeTiming.h"
#include "comm/Clock.h"
#include "comm/Host.h"
#include "comm/NetConnect.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"
#include "support/Ser2NetServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr uint32_t kExposureAddress = 0x01001010;

// Microseconds per exchange of `count` reads through the tool's COM port on `device`.
double ToolRun(const std::string& device, int count) {
    cam::Host host;  // silent: no logs, no boxes
    cam::CameraSession session(host, nullptr);
    session.MapComPort(1, device);
    if (!session.channel().Open(cam::Transport::ComPort, 460800, 0)) {
        std::fprintf(stderr, "cannot open %s\n", device.c_str());
        std::exit(1);
    }
    return bench::ToolMicrosPerRead(session, cam::cmd::ExposureTime, count);
}

// The least a program can do over the raw TCP port: connect, then write the request and poll and
// read on one thread until the prompt line arrived. What ser2net's relay costs by itself.
double RawFloorRun(const std::string& url, int count) {
    cam::NetAddress address;
    std::string error;
    cam::ParseNetAddress(url, address, error);
    const uint32_t start = cam::TickCount();
    const cam::UniqueFd socket =
        cam::ConnectWithin(cam::ResolveNetAddress(address, 3000, error), start, 3000, error);
    if (!socket.valid()) std::exit(1);
    const int fd = socket.get();
    char request[32];
    const int length = std::snprintf(request, sizeof request, "rd 0x%08X\r\n", kExposureAddress);
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (send(fd, request, static_cast<size_t>(length), MSG_NOSIGNAL) != length) std::exit(1);
        std::string reply;
        while (reply.size() < 5 || reply.compare(reply.size() - 5, 5, "OK>\r\n") != 0) {
            pollfd p{fd, POLLIN, 0};
            char chunk[256];
            const ssize_t n = poll(&p, 1, 1000) > 0 ? recv(fd, chunk, sizeof chunk, 0) : -1;
            if (n <= 0) std::exit(1);
            reply.append(chunk, static_cast<size_t>(n));
        }
    }
    std::chrono::duration<double, std::micro> d = Clock::now() - t0;
    return d.count() / count;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (cam::test::Ser2NetServer::Program().empty()) {
        std::fprintf(stderr, "ser2net is not installed (apt-get install ser2net)\n");
        return 1;
    }
    cam::sim::SimServer server{cam::sim::SimConfig{}};
    if (!server.Start()) return 1;
    cam::test::Ser2NetServer ser2net(server.SlavePath());
    if (!ser2net.Start() || !ser2net.WaitDeviceReleased()) {
        std::fprintf(stderr, "%s\n", ser2net.Error().c_str());
        return 1;
    }
    std::vector<double> direct, telnet, raw, floor, rawFloor, ratios, rawRatios, relayRatios;
    for (int r = 0; r < kRuns; ++r) {  // interleaved, so all see the same machine
        telnet.push_back(ToolRun(ser2net.TelnetUrl(), count));
        ser2net.WaitDeviceReleased();
        raw.push_back(ToolRun(ser2net.RawUrl(), count));
        ser2net.WaitDeviceReleased();
        rawFloor.push_back(RawFloorRun(ser2net.RawUrl(), count));
        ser2net.WaitDeviceReleased();
        direct.push_back(ToolRun(server.SlavePath(), count));
        relayRatios.push_back(telnet.back() / rawFloor.back());
        floor.push_back(bench::FloorMicrosPerRead(server.SlavePath(), kExposureAddress, count));
        ratios.push_back(telnet.back() / direct.back());
        rawRatios.push_back(raw.back() / direct.back());
    }
    std::printf("unpaced, %d exchanges per run, median of %d runs\n", count, kRuns);
    std::printf("%-28s %10s %8s\n", "line", "us/exch", "ratio");
    std::printf("%-28s %10.1f %8s\n", "direct pseudo-terminal", bench::Median(direct), "1.000");
    std::printf("%-28s %10.1f %8.3f\n", "rfc2217:// through ser2net", bench::Median(telnet),
                bench::Median(ratios));
    std::printf("%-28s %10.1f %8.3f\n", "socket:// through ser2net", bench::Median(raw),
                bench::Median(rawRatios));
    std::printf("%-28s %10.1f %8s\n", "floor client, direct", bench::Median(floor), "-");
    std::printf("%-28s %10.1f %8s\n", "floor client, socket://", bench::Median(rawFloor), "-");
    std::printf("rfc2217:// against the floor client through the same ser2net: %.3f\n",
                bench::Median(relayRatios));
    std::printf("(ratio: median of the per-run ratios to the tool on the direct line)\n");
    ser2net.Stop();
    server.Stop();
    return 0;
}
