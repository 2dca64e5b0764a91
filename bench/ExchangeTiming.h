#pragma once
// What the exchange benchmarks share: the median of their runs, and the time per register read
// through the tool's channel and through the minimal client on the same line.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FloorClient.h"
#include "protocol/CameraSession.h"

namespace bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Microseconds per read of command `cmdId` through the tool's open channel; ends the program
// when a read fails, since no figure would mean anything then.
inline double ToolMicrosPerRead(cam::CameraSession& session, cam::CmdId cmdId, int count) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        int32_t v = 0;
        if (!session.command().ReadCmd(cmdId, v)) {
            std::fprintf(stderr, "exchange failed\n");
            std::exit(1);
        }
    }
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - t0;
    return d.count() / count;
}

// The same reads of `address` made by the minimal client on the device at `path`.
inline double FloorMicrosPerRead(const std::string& path, uint32_t address, int count) {
    FloorClient client(path);
    if (!client.ok()) std::exit(1);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        if (!client.Read(address)) {
            std::fprintf(stderr, "floor exchange failed\n");
            std::exit(1);
        }
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - t0;
    return d.count() / count;
}

}  // namespace bench
