// camctl info: every field of the "About This Control" window: the tool's title and version, then
// the camera's identity data, each with its label, read in the window's order. A field whose read
// failed is unknown: the text shows the window's placeholder ("?", "?.?.?.?"), the document null.
// A coded field whose value names no code shows that value ("code 7"), not the window's "Unkown".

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

// The fields the camera gave; a field missing here is unknown.
using FieldValues = std::map<DeviceField, std::string>;

void PrintText(const FieldValues& values, FILE* out) {
    std::fprintf(out, "%s\nVersion: %s\n", kToolTitle, kToolVersion);
    for (const DeviceFieldInfo& info : DeviceFields()) {
        const auto read = values.find(info.field);
        const std::string value =
            read == values.end() ? info.placeholder : EscapeControls(read->second);
        std::fprintf(out, "%s:%s%s\n", info.label, value.empty() ? "" : " ", value.c_str());
    }
}

void PrintJsonDocument(const FieldValues& values, FILE* out) {
    JsonWriter json;
    json.BeginObject().Member("title", kToolTitle).Member("toolVersion", kToolVersion);
    for (const DeviceFieldInfo& info : DeviceFields()) {
        json.Key(kJsonNames.at(info.field));
        const auto read = values.find(info.field);
        if (read == values.end())
            json.Null();
        else
            json.String(read->second);
    }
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
        CameraSession& s = ctx.session;
        const DeviceInfoRead read = ReadDeviceInfo(
            s.command(), s.model(), s.host(),
            [&values](DeviceField f, const std::string& text) {
                values[f] = text;
                return true;
            },
            UnnamedCode::Number);
        const int outcome = Outcome(ctx, read);
        if (ctx.json)
            PrintJsonDocument(values, ctx.out);
        else
            PrintText(values, ctx.out);
        return outcome;
    }

  private:
    static int Outcome(CliContext& ctx, const DeviceInfoRead& read) {
        if (!read.firstRead) return CameraFailure(ctx, "reading the firmware version");
        if (read.failedReads > 0) {
            ctx.host.PrintLine(std::to_string(read.failedReads) +
                               " field(s) could not be read from the camera on " +
                               ctx.host.portName() +
                               (ctx.json ? "; they are null" : "; they show \"?\""));
            return kExitCamera;
        }
        return kExitOk;
    }
};

CliRegistration<CmdInfo> infoRegistration;

}  // namespace
}  // namespace cam::cli
