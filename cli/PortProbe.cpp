/*
 * Lists the ports as connection requests, has IdentifyEveryCamera ask them in parallel, and prints
 * one entry per port. The requests in `probe.cameras` and the runs made from them keep the same
 * order, so both printers pair them by index. Printing starts once all the threads have been
 * joined. A port where no camera answered becomes an entry with the reason and does not change the
 * exit status.
 */
#include "cli/PortProbe.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/CliHost.h"
#include "cli/JsonWriter.h"
#include "cli/SeveralCameras.h"
#include "comm/SerialDevices.h"
#include "config/ToolSettings.h"
#include "connect/Connection.h"
#include "diag/PortsText.h"
#include "protocol/ShownText.h"

namespace cam::cli {

namespace {

// Every COM port present and every port the Camera Link generations list, as camera requests.
std::vector<ConnectionRequest> EveryPort(CliContext& ctx, int baud) {
    std::vector<ConnectionRequest> ports;
    for (const auto& [n, device] : ListComPorts(PinnedComDevice)) {
        // The mode stays at its default, which OptionOf expects to be Transport::ComPort; the
        // device path alone tells these ports apart.
        ConnectionRequest request;
        request.devicePath = device;
        ports.push_back(request);
    }
    for (const diag::ClModeRow& row : diag::ClModeRows()) {
        std::unique_ptr<ITransport> transport = MakeClTransport(row.mode, ctx.host.host());
        // A mode for which no transport could be made counts as having no ports, so it adds
        // nothing to the list.
        const int count = transport ? transport->GetPortCount() : 0;
        for (int i = 0; i < count; ++i) {
            ConnectionRequest request;
            request.mode = row.mode;
            request.portIndex = i;
            ports.push_back(request);
        }
    }
    for (ConnectionRequest& request : ports) {
        request.baud = baud;
        request.choices = 1;
    }
    return ports;
}

// The option that reaches the port again: "--port /dev/ttyUSB0", "--cl11 0".
std::string OptionOf(const ConnectionRequest& request) {
    if (request.mode == Transport::ComPort) return "--port " + request.devicePath;
    for (const diag::ClModeRow& row : diag::ClModeRows())
        if (row.mode == request.mode)
            return std::string(row.flag) + " " + std::to_string(request.portIndex);
    // EveryPort takes its Camera Link modes from these same rows, so its requests are matched
    // above.
    return {};
}

// A text the camera gave, its control characters (a tab among them) written out.
std::string OrUnknown(const std::optional<std::string>& value) {
    return value ? EscapeControls(*value) : "unknown";
}

// The first of the camera's failure lines: why nothing answered there.
std::string FirstLine(const std::string& text) {
    // Without a line end, find gives npos and the whole text is returned; an empty text stays
    // empty.
    return text.substr(0, text.find('\n'));
}

void PrintText(CameraRuns& cameras, const CliOptions& probe, FILE* out) {
    for (size_t i = 0; i < cameras.size(); ++i) {
        CameraRun& camera = *cameras[i];
        const std::string where = OptionOf(probe.cameras[i]) + "\t" + camera.label().port;
        if (!camera.GoesOn()) {
            std::fprintf(out, "%s\tno camera: %s\n", where.c_str(),
                         FirstLine(camera.Failures()).c_str());
            continue;
        }
        // Five tab-separated fields here, three for a port without a camera. Escaping the tabs in
        // the camera's own texts keeps them from adding fields.
        std::fprintf(out, "%s\t%s\t%s\t%s\n", where.c_str(),
                     OrUnknown(camera.label().model).c_str(),
                     OrUnknown(camera.label().serial).c_str(), OrUnknown(camera.userId()).c_str());
    }
}

void Optional(JsonWriter& json, const char* name, const std::optional<std::string>& value) {
    // The key is written even when there is no value, so each port's object has the same members.
    json.Key(name);
    value ? json.String(*value) : json.Null();
}

void PrintJsonDocument(CameraRuns& cameras, const CliOptions& probe, FILE* out) {
    JsonWriter json;
    json.BeginArray();
    for (size_t i = 0; i < cameras.size(); ++i) {
        CameraRun& camera = *cameras[i];
        json.BeginObject().Member("option", OptionOf(probe.cameras[i]));
        json.Member("port", camera.label().port).Key("camera").Bool(camera.GoesOn());
        Optional(json, "model", camera.label().model);
        Optional(json, "serialNumber", camera.label().serial);
        Optional(json, "userId", camera.userId());
        const std::string failure = FirstLine(camera.Failures());
        // This follows the failure text and not GoesOn: "error" is null exactly when the first
        // failure line is empty.
        Optional(json, "error", failure.empty() ? std::nullopt : std::optional(failure));
        json.EndObject();
    }
    PrintJson(json.EndArray(), out);
}

}  // namespace

int ProbeEveryPort(CliContext& ctx) {
    CliOptions probe;
    probe.json = ctx.json;
    probe.cameras = EveryPort(ctx, ctx.request ? ctx.request->baud : 9600);
    CameraRuns cameras = IdentifyEveryCamera(probe, true);
    if (ctx.json)
        PrintJsonDocument(cameras, probe, ctx.out);
    else
        PrintText(cameras, probe, ctx.out);
    return kExitOk;
}

}  // namespace cam::cli
