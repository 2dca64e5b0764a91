/*
 * Builds the port list as one string: serial devices first, then the forms of a network port, then
 * the Camera Link generations in the order of ClModeRows. Each section is added by a helper that
 * writes through Append, and a section without ports says so in a line of its own. A Camera Link
 * transport lives only while its generation is being listed.
 */
#include "diag/PortsText.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "comm/ClLibraryCheck.h"
#include "comm/ClSerialFactory.h"
#include "comm/LowLatency.h"
#include "comm/SerialDeviceInfo.h"
#include "comm/SerialDevices.h"
#include "comm/Transport.h"
#include "config/ToolSettings.h"

namespace cam::diag {

namespace {

// Declared apart from the definition because the attribute may not follow the declarator of a
// definition. Argument 2 is the format and the values start at 3, which lets the compiler check
// them.
void Append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Append(std::string& text, const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    // Writes at most 1023 characters and the terminator; what goes beyond is cut, so a longer text
    // has to be added in several calls.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
}

std::string JoinedFolders() {
    std::string joined;
    // The colon goes before every folder but the first: "/a" and "/b" give "/a:/b".
    for (const std::string& folder : ClSearchPath::FromEnvironment().folders)
        joined += (joined.empty() ? "" : ":") + folder;
    return joined;
}

void AppendComPorts(std::string& text) {
    Append(text, "Com Port (--com N, or --port DEVICE)\n");
    const auto ports = ListComPorts(PinnedComDevice);
    for (const auto& [n, device] : ports) {
        const SerialDeviceInfo info = DescribeSerialDevice(device);
        const std::string summary = info.Summary();
        Append(text, "  COM%-3d %s%s%s\n", n, device.c_str(), summary.empty() ? "" : "  ",
               summary.c_str());
        // The name that stays the same when the adapter is plugged in elsewhere; pin it with
        // "COMn Device" in the settings or pass it to --port.
        if (!info.byIdPath.empty() && info.byIdPath != device)
            Append(text, "         %s\n", info.byIdPath.c_str());
        const std::string latency = LatencyWarning(device);
        if (!latency.empty()) Append(text, "         %s\n", latency.c_str());
    }
    if (ports.empty()) Append(text, "  (no serial device)\n");
    Append(text,
           "Network port (--port URL, or a \"COMn Device\" setting holding the URL)\n"
           "  rfc2217://HOST:PORT  a serial port served by ser2net as telnet(rfc2217), "
           "e.g. rfc2217://line3-pc:4001\n"
           "  socket://HOST:PORT   a raw TCP port, at the line speed the server sets\n");
}

// The ports of one generation. A 2000 library that lacks a function keeps its index (the
// index is the file's place in the list) but is marked unusable; the other generations name
// each incomplete copy of their library under the list.
void AppendClPorts(std::string& text, const ClModeRow& row, const Host& host, bool verbose) {
    Append(text, "%s (%s N)\n", row.title, row.flag);
    // May be null, which counts as no ports; the transport is used below only when count is above
    // 0 or after a test of its own.
    std::unique_ptr<ClSerialBase> transport = MakeClSerial(row.mode, host);
    const int count = transport ? transport->GetPortCount() : 0;
    const std::vector<ClLibraryCheck> checks =
        CheckClLibraries(row.mode, ClSearchPath::FromEnvironment());
    const bool perPort = row.mode == Transport::CameraLink2000;
    for (int i = 0; i < count; ++i) {
        // A port past the end of the checks is listed without a mark: with three ports and two
        // checks, port 2 has nothing to look up.
        const bool marked = perPort && i < static_cast<int>(checks.size()) && !checks[i].Usable();
        Append(text, "  %-6d %s%s%s\n", i, transport->GetPortName(i).c_str(),
               marked ? "  unusable: " : "", marked ? checks[i].Problem().c_str() : "");
    }
    if (count == 0) Append(text, "  (none)\n");
    if (!perPort)
        for (const ClLibraryCheck& check : checks)
            if (!check.Usable())
                Append(text, "  unusable: %s: %s\n", check.path.c_str(), check.Problem().c_str());
    if (count == 0 && verbose && transport && !transport->LastLoadError().empty())
        Append(text, "  %s\n", transport->LastLoadError().c_str());
}
}  // namespace

const std::vector<ClModeRow>& ClModeRows() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference and its rows.
    static const std::vector<ClModeRow> rows = {
        {Transport::CameraLink2000, "Camera Link spec. 2000", "--cl2000"},
        {Transport::CameraLink2001, "Camera Link spec. 2001", "--cl2001"},
        {Transport::CameraLinkV11, "Camera Link spec. ver.1.1", "--cl11"},
    };
    return rows;
}

std::string PortsText(const Host& host, bool verbose) {
    std::string text;
    AppendComPorts(text);
    Append(text, "Camera Link libraries are looked for in %s\n", JoinedFolders().c_str());
    for (const ClModeRow& row : ClModeRows()) AppendClPorts(text, row, host, verbose);
    return text;
}

}  // namespace cam::diag
