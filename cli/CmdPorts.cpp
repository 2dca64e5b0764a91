// camctl ports: the ports of every communication mode with the index to pass to camctl.

#include <cstdio>
#include <memory>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/JsonWriter.h"
#include "comm/ClSerialBase.h"
#include "comm/LowLatency.h"
#include "comm/SerialDeviceInfo.h"
#include "comm/SerialDevices.h"
#include "config/ToolSettings.h"
#include "connect/Connection.h"

namespace cam::cli {
namespace {

struct ClModeRow {
    int mode;
    const char* title;
    const char* flag;
};

const ClModeRow kClModes[] = {
    {CameraLink2000, "Camera Link spec. 2000", "--cl2000"},
    {CameraLink2001, "Camera Link spec. 2001", "--cl2001"},
    {CameraLinkV11, "Camera Link spec. ver.1.1", "--cl11"},
};

std::string JoinedFolders() {
    std::string joined;
    for (const std::string& folder : ClSearchPath::FromEnvironment().folders)
        joined += (joined.empty() ? "" : ":") + folder;
    return joined;
}

class CmdPorts : public CliCommand {
  public:
    const char* Name() const override { return "ports"; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "list the COM ports and what each Camera Link generation finds";
    }
    bool NeedsConnection(const std::vector<std::string>&) const override { return false; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (!args.empty()) return UsageError(*this, "takes no arguments");
        if (ctx.json) {
            PrintJsonDocument(ctx);
            return kExitOk;
        }
        PrintComPorts();
        std::printf("Camera Link libraries are looked for in %s\n", JoinedFolders().c_str());
        for (const ClModeRow& row : kClModes) PrintClPorts(ctx, row);
        return kExitOk;
    }

  private:
    static void PrintJsonDocument(CliContext& ctx) {
        JsonWriter json;
        json.BeginObject().Key("com").BeginArray();
        for (const auto& [n, device] : ListComPorts(PinnedComDevice)) {
            const SerialDeviceInfo info = DescribeSerialDevice(device);
            json.BeginObject().Member("com", n).Member("device", device);
            json.Member("byId", info.byIdPath).Member("description", info.Summary());
            json.Member("latencyWarning", LatencyWarning(device)).EndObject();
        }
        json.EndArray().Key("cameraLinkFolders").BeginArray();
        for (const std::string& folder : ClSearchPath::FromEnvironment().folders)
            json.String(folder);
        json.EndArray().Key("cameraLink").BeginArray();
        for (const ClModeRow& row : kClModes) {
            std::unique_ptr<ITransport> transport = MakeClTransport(row.mode, ctx.host.host());
            auto* cl = dynamic_cast<ClSerialBase*>(transport.get());
            json.BeginObject().Member("option", row.flag).Member("title", row.title);
            json.Member("loadError", cl ? cl->LastLoadError() : std::string());
            json.Key("ports").BeginArray();
            const int count = transport ? transport->GetPortCount() : 0;
            for (int i = 0; i < count; ++i)
                json.BeginObject()
                    .Member("index", i)
                    .Member("name", transport->GetPortName(i))
                    .EndObject();
            json.EndArray().EndObject();
        }
        PrintJson(json.EndArray().EndObject());
    }

    static void PrintComPorts() {
        std::printf("Com Port (--com N, or --port DEVICE)\n");
        const auto ports = ListComPorts(PinnedComDevice);
        for (const auto& [n, device] : ports) {
            const SerialDeviceInfo info = DescribeSerialDevice(device);
            const std::string summary = info.Summary();
            std::printf("  COM%-3d %s%s%s\n", n, device.c_str(), summary.empty() ? "" : "  ",
                        summary.c_str());
            // The name that stays the same when the adapter is plugged in elsewhere; pin it with
            // "COMn Device" in the settings or pass it to --port.
            if (!info.byIdPath.empty() && info.byIdPath != device)
                std::printf("         %s\n", info.byIdPath.c_str());
            const std::string latency = LatencyWarning(device);
            if (!latency.empty()) std::printf("         %s\n", latency.c_str());
        }
        if (ports.empty()) std::printf("  (no serial device)\n");
        std::printf(
            "Network port (--port URL, or a \"COMn Device\" setting holding the URL)\n"
            "  rfc2217://HOST:PORT  a serial port served by ser2net as telnet(rfc2217), "
            "e.g. rfc2217://line3-pc:4001\n"
            "  socket://HOST:PORT   a raw TCP port, at the line speed the server sets\n");
    }

    static void PrintClPorts(CliContext& ctx, const ClModeRow& row) {
        std::printf("%s (%s N)\n", row.title, row.flag);
        std::unique_ptr<ITransport> transport = MakeClTransport(row.mode, ctx.host.host());
        const int count = transport ? transport->GetPortCount() : 0;
        for (int i = 0; i < count; ++i)
            std::printf("  %-6d %s\n", i, transport->GetPortName(i).c_str());
        if (count > 0) return;
        std::printf("  (none)\n");
        auto* cl = dynamic_cast<ClSerialBase*>(transport.get());
        if (ctx.verbose && cl && !cl->LastLoadError().empty())
            std::printf("  %s\n", cl->LastLoadError().c_str());
    }
};

CliRegistration<CmdPorts> registration;

}  // namespace
}  // namespace cam::cli
