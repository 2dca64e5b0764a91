// Times a full LUT table read (4096 entries, an index write and a value read each) against the
// in-process simulated camera through the real serial code, with the camera pacing its replies
// like a line at 460800 and 115200 bit/s. Compares it with the same exchanges made by a minimal
// client in the same run (the floor) and with the wire-time bound: every byte of every request
// and reply at 10 bits per byte.
//
// usage: lutread [BAUD...]   (default: 460800 115200)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FloorClient.h"
#include "comm/Host.h"
#include "lut/LutEditorModel.h"
#include "lut/LutTransfer.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"

namespace {

using Clock = std::chrono::steady_clock;

size_t WriteBytes(uint32_t address, int32_t value) {
    char request[48], reply[48];
    return std::snprintf(request, sizeof request, "wr 0x%08X %u\r\n", address, uint32_t(value)) +
           std::snprintf(reply, sizeof reply, "0x%08X=%d\r\nOK>\r\n", address, value);
}

size_t ReadBytes(uint32_t address, int32_t value) {
    char request[48], reply[48];
    return std::snprintf(request, sizeof request, "rd 0x%08X\r\n", address) +
           std::snprintf(reply, sizeof reply, "0x%08X=%d\r\nOK>\r\n", address, value);
}

// Bytes on the wire for reading the table behind `selector`: save selector and index, select,
// 4096 entries, put selector and index back.
size_t TableReadBytes(cam::sim::SimCamera& camera, int32_t selector) {
    const uint32_t sel = camera.AddressOf("LUT Selector");
    const uint32_t idx = camera.AddressOf("LUT Index");
    const uint32_t val = camera.AddressOf("LUT Value");
    size_t bytes = ReadBytes(sel, 0) + ReadBytes(idx, 0) + WriteBytes(sel, selector);
    for (int32_t i = 0; i < cam::kLutEntries; ++i) {
        bytes += WriteBytes(idx, i) + ReadBytes(val, camera.LutEntry(selector, i));
    }
    return bytes + WriteBytes(sel, 0) + WriteBytes(idx, 0);
}

// The table read's exchanges, made by the floor client; seconds.
double FloorTableRead(const std::string& path, cam::sim::SimCamera& camera, int32_t selector) {
    bench::FloorClient client(path);
    const uint32_t sel = camera.AddressOf("LUT Selector");
    const uint32_t idx = camera.AddressOf("LUT Index");
    const uint32_t val = camera.AddressOf("LUT Value");
    const auto start = Clock::now();
    bool ok = client.ok() && client.Read(sel) && client.Read(idx) && client.Write(sel, selector);
    for (int32_t i = 0; ok && i < cam::kLutEntries; ++i)
        ok = client.Write(idx, i) && client.Read(val);
    ok = ok && client.Write(sel, 0) && client.Write(idx, 0);
    if (!ok) {
        std::fprintf(stderr, "floor table read failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> bauds;
    for (int i = 1; i < argc; ++i) bauds.push_back(std::atoi(argv[i]));
    if (bauds.empty()) bauds = {460800, 115200};

    cam::sim::SimConfig config;
    config.family = cam::CameraFamily::Color8K;
    cam::sim::SimServer server(config);
    if (!server.Start()) return 1;
    cam::Host host;  // silent: no logs, no boxes, no progress
    cam::CameraSession session(host, nullptr);
    session.MapComPort(1, server.SlavePath());
    if (!session.channel().Open(cam::Transport::ComPort, 460800, 0) || !session.Identify())
        return 1;
    cam::LutTransfer transfer(session.command(), session.model(), host);
    cam::LutEditorModel editor(cam::LutChannel::Green);
    const int32_t selector = cam::LutSelectorValue(cam::LutChannel::Green);
    const size_t bytes = TableReadBytes(server.camera(), selector);

    std::printf("%8s %10s %10s %10s %8s %8s\n", "baud", "read s", "floor s", "bound s", "/floor",
                "/bound");
    for (int baud : bauds) {
        server.SetBaud(baud);
        session.channel().Reopen();
        const auto start = Clock::now();
        if (!transfer.ReadLutFromCamera(cam::LutChannel::Green, editor)) {
            std::fprintf(stderr, "table read failed at %d\n", baud);
            return 1;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        session.channel().Close();
        const double floor = FloorTableRead(server.SlavePath(), server.camera(), selector);
        const double bound = bytes * 10.0 / baud;
        std::printf("%8d %10.2f %10.2f %10.2f %8.3f %8.3f\n", baud, seconds, floor, bound,
                    seconds / floor, seconds / bound);
    }
    session.channel().Reopen();
    server.SetBaud(0);
    const auto start = Clock::now();
    transfer.ReadLutFromCamera(cam::LutChannel::Green, editor);
    std::printf("%8s %10.2f %10s %8s\n", "unpaced",
                std::chrono::duration<double>(Clock::now() - start).count(), "-", "-");
    server.Stop();
    return 0;
}
