// Times reading setting files of 50 MB in several shapes (one endless line, comments, binary,
// UTF-16, lone CRs, more setting lines than a file may hold), each refused after a full read,
// and the same endless line at 1, 2, 4 and 8 MB to show that the time grows in proportion to the
// size. Every read goes through SettingFile::ReadSettingFile with a simulated camera attached.
//
// usage: settingfile [MEGABYTES]

#include "files/SettingFile.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "comm/Host.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;

std::string Repeat(const std::string& unit, size_t bytes) {
    std::string text;
    text.reserve(bytes + unit.size());
    while (text.size() < bytes) text += unit;
    text.resize(bytes);
    return text;
}

std::string Binary(size_t bytes) {
    std::mt19937 rng(7);
    std::string text(bytes, '\0');
    for (char& c : text) c = static_cast<char>(rng());
    return text;
}

std::string Utf16(const std::string& ascii) {
    std::string text = "\xFF\xFE";
    for (char c : ascii) text += std::string(1, c) + '\0';
    return text;
}

struct Shape {
    std::string name;
    std::string bytes;
};

// Median seconds of kRuns reads of `path`; `result` gets the last read's return value.
double MedianSeconds(cam::SettingFile& file, const std::string& path, int& result) {
    std::vector<double> runs;
    for (int r = 0; r < kRuns; ++r) {
        const auto t0 = Clock::now();
        result = file.ReadSettingFile(path);
        runs.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[kRuns / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    const size_t size = megabytes << 20;

    cam::sim::SimConfig config;
    config.family = cam::CameraFamily::Color8K;
    cam::sim::SimServer server(config);
    if (!server.Start()) return 1;
    cam::Host host;
    cam::CameraSession session(host, nullptr);
    session.MapComPort(1, server.SlavePath());
    if (!session.channel().Open(cam::Transport::ComPort, 460800, 0) || !session.Identify())
        return 1;
    cam::SettingFile file(session.command(), session.bindings(), session.model(), host);

    std::vector<Shape> shapes = {
        {"one line without an end", std::string(size, 'x')},
        {"comment lines", Repeat("# a comment line of a setting file\r\n", size)},
        {"binary", Binary(size)},
        {"UTF-16 setting lines", Utf16(Repeat("0x01303040=4096\r\n", size / 2))},
        {"lone CR line ends", Repeat("not a setting\r", size)},
        {"setting lines (too many)", Repeat("0x01303040=4096\r\n", size)},
    };
    for (size_t mb : {1, 2, 4, 8})
        shapes.push_back({"one line, " + std::to_string(mb) + " MB", std::string(mb << 20, 'x')});

    const std::string path = "/tmp/camtool-bench-" + std::to_string(getpid()) + ".cam";
    std::printf("setting file read, median of %d runs (refused files are read in full first)\n",
                kRuns);
    for (const Shape& shape : shapes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << shape.bytes;
        int result = 0;
        const double seconds = MedianSeconds(file, path, result);
        std::printf("  %-28s %6.1f MB  %7.3f s  %s\n", shape.name.c_str(),
                    shape.bytes.size() / 1048576.0, seconds, result ? "applied" : "refused");
    }
    std::remove(path.c_str());
    server.Stop();
    return 0;
}
