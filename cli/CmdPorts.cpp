// camctl ports: the ports of every communication mode with the index to pass to camctl.

#include <cstdio>
#include <memory>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/JsonWriter.h"
#include "cli/PortProbe.h"
#include "comm/ClLibraryCheck.h"
#include "comm/ClSerialBase.h"
#include "comm/LowLatency.h"
#include "comm/SerialDeviceInfo.h"
#include "comm/SerialDevices.h"
#include "config/ToolSettings.h"
#include "connect/Connection.h"
#include "diag/PortsText.h"

namespace cam::cli {
namespace {

using diag::ClModeRow;
using diag::ClModeRows;

class CmdPorts : public CliCommand {
  public:
    const char* Name() const override { return "ports"; }
    const char* Usage() const override { return "[--probe]"; }
    const char* Summary() const override {
        return "list the COM ports and what each Camera Link generation finds; --probe: the "
               "camera on each (model, serial number, user ID), all asked at once";
    }
    // The spelling here has to match the one Run looks up in ctx.flags.
    std::vector<CommandFlag> Flags() const override { return {{"--probe"}}; }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        return NoArguments(args);
    }
    bool NeedsConnection(const std::vector<std::string>&) const override { return false; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (auto why = NoArguments(args)) return UsageError(*this, *why);
        // Tested before ctx.json, so a run with both goes to the probe and PrintJsonDocument is
        // not reached.
        if (ctx.flags.contains("--probe")) return ProbeEveryPort(ctx);
        if (ctx.json) {
            PrintJsonDocument(ctx);
            return kExitOk;
        }
        std::fputs(diag::PortsText(ctx.host.host(), ctx.verbose).c_str(), stdout);
        return kExitOk;
    }

  private:
    // Begin and End calls must pair up by hand across the loops: each row closes its own object,
    // and each array is closed in the same chain that opens the next key.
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
        for (const ClModeRow& row : ClModeRows()) {
            // Owned by this pass of the loop, so the transport outlives the port name calls below
            // and is released before the next generation is tried.
            std::unique_ptr<ITransport> transport = MakeClTransport(row.mode, ctx.host.host());
            // The cast gives null both for a missing transport and for one that is not a
            // ClSerialBase; loadError is then written as an empty string, so the member is present
            // in every row.
            auto* cl = dynamic_cast<ClSerialBase*>(transport.get());
            json.BeginObject().Member("option", row.flag).Member("title", row.title);
            json.Member("loadError", cl ? cl->LastLoadError() : std::string());
            json.Key("ports").BeginArray();
            // Without a transport the count is 0 and "ports" becomes an empty array instead of
            // being left out. With a count of 2 the rows carry index 0 and 1.
            const int count = transport ? transport->GetPortCount() : 0;
            for (int i = 0; i < count; ++i)
                json.BeginObject()
                    .Member("index", i)
                    .Member("name", transport->GetPortName(i))
                    .EndObject();
            json.EndArray();
            // Has to run before the row's EndObject, because it adds a key to the object still
            // open.
            PrintJsonLibraries(json, row.mode);
            json.EndObject();
        }
        PrintJson(json.EndArray().EndObject());
    }

    // Every library the generation finds, usable or not, with the functions it lacks.
    static void PrintJsonLibraries(JsonWriter& json, Transport mode) {
        // Expects the caller to have an object open and leaves it open; only the array begun here
        // is closed.
        json.Key("libraries").BeginArray();
        for (const ClLibraryCheck& check :
             CheckClLibraries(mode, ClSearchPath::FromEnvironment())) {
            json.BeginObject().Member("path", check.path).Key("usable").Bool(check.Usable());
            json.Member("loadError", check.loadError).Key("missing").BeginArray();
            // A library that lacks nothing gets an empty "missing" array.
            for (const std::string& name : check.missing) json.String(name);
            json.EndArray().EndObject();
        }
        json.EndArray();
    }
};

CliRegistration<CmdPorts> portsRegistration;

}  // namespace
}  // namespace cam::cli
