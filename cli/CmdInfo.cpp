// camctl info: every field of the "About This Control" window: the tool's title and version, then
// the camera's identity data, each with its label, read in the window's order.

#include <cstdio>
#include <map>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/JsonWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"
#include "protocol/ShownText.h"

namespace cam::cli {
namespace {

// The member names of --json; "version" is the Device Version, as identify names it.
const std::map<DeviceField, const char*> kJsonNames = {
    {DeviceField::VendorName, "vendor"},
    {DeviceField::ModelName, "model"},
    {DeviceField::SerialNumber, "serialNumber"},
    {DeviceField::DeviceType, "deviceType"},
    {DeviceField::ScanType, "scanType"},
    {DeviceField::SensorId, "sensorId"},
    {DeviceField::DeviceVersion, "version"},
    {DeviceField::FpgaVersion, "fpgaVersion"},
    {DeviceField::FirmwareVersion, "firmwareVersion"},
    {DeviceField::XmlVersion, "xmlVersion"},
    {DeviceField::UserId, "userId"},
};

using FieldValues = std::map<DeviceField, std::string>;

void PrintText(const FieldValues& values, FILE* out) {
    std::fprintf(out, "%s\nVersion: %s\n", kToolTitle, kToolVersion);
    for (const DeviceFieldInfo& info : DeviceFields()) {
        // A placeholder has no control characters to write out.
        const std::string value = EscapeControls(values.at(info.field));
        std::fprintf(out, "%s:%s%s\n", info.label, value.empty() ? "" : " ", value.c_str());
    }
}

void PrintJsonDocument(const FieldValues& values, FILE* out) {
    JsonWriter json;
    json.BeginObject().Member("title", kToolTitle).Member("toolVersion", kToolVersion);
    for (const DeviceFieldInfo& info : DeviceFields())
        json.Member(kJsonNames.at(info.field), values.at(info.field));
    PrintJson(json.EndObject(), out);
}

class CmdInfo : public CliCommand {
  public:
    const char* Name() const override { return "info"; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "print the tool's version and the camera's identity (vendor, model, serial, ...)";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        return NoArguments(args);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& /*args*/) override {
        FieldValues values;
        for (const DeviceFieldInfo& info : DeviceFields()) values[info.field] = info.placeholder;
        CameraSession& s = ctx.session;
        const DeviceInfoRead read =
            ReadDeviceInfo(s.command(), s.model(), s.host(), [&values](DeviceField f, auto& text) {
                values[f] = text;
                return true;
            });
        const int outcome = Outcome(ctx, read);
        // A document holds read values only; the text shows the placeholders of the others.
        if (!ctx.json)
            PrintText(values, ctx.out);
        else if (outcome == kExitOk)
            PrintJsonDocument(values, ctx.out);
        return outcome;
    }

  private:
    static int Outcome(CliContext& ctx, const DeviceInfoRead& read) {
        if (!read.firstRead) return CameraFailure(ctx, "reading the firmware version");
        if (read.failedReads > 0) {
            ctx.host.PrintLine(std::to_string(read.failedReads) +
                               " field(s) could not be read from the camera on " +
                               ctx.host.portName() + "; they show \"?\"");
            return kExitCamera;
        }
        return kExitOk;
    }
};

CliRegistration<CmdInfo> infoRegistration;

}  // namespace
}  // namespace cam::cli
