// camctl dump: reads the camera as the full refresh does and prints, in table order, the lines a
// setting file of all data would hold.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliSettingFile.h"
#include "cli/JsonWriter.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

// Identifies the camera, reads its settings, then walks the binding table once. Text lines go out
// during the walk, the JSON document after it.
class CmdDump : public CliCommand {
  public:
    const char* Name() const override { return "dump"; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override {
        return "read every setting and print it as \"0xADDR=value\" lines";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        return NoArguments(args);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& /*args*/) override {
        if (!IdentifySupported(ctx)) return kExitCamera;
        // The loop below takes its values from the binding states, so this read must succeed
        // first; on failure its exit code is returned and no setting is printed.
        if (int rc = ReadEverySetting(ctx, "nothing printed"); rc != kExitOk) return rc;
        CameraSession& s = ctx.session;
        SettingFile file = SessionSettingFile(ctx);
        const ControlBindingTable& b = s.bindings();
        JsonWriter json;
        json.BeginObject().Member("family", FamilyName(s.model().family));
        json.Key("settings").BeginArray();
        for (int i = 0; i < b.size(); ++i) {
            const BindingRow& row = b.row(i);
            // A row the filter rejects appears in neither the text nor the JSON output.
            if (!file.PassesSaveFilter(row, SettingFileVariant::AllData)) continue;
            const std::string address = s.commands().GetCmdAddressText(row.cmdId);
            const int value = b.state(i).value;
            // A value of 5000 at 0x01001010 prints as 0x01001010=5000. The JSON entry is built in
            // both modes.
            if (!ctx.json) std::fprintf(ctx.out, "%s=%d\n", address.c_str(), value);
            json.BeginObject()
                .Member("feature", row.caption)
                .Member("register", address)
                .Member("value", value)
                .EndObject();
        }
        // The array and object are closed only here; without ctx.json the unfinished document is
        // simply dropped.
        if (ctx.json) PrintJson(json.EndArray().EndObject(), ctx.out);
        return kExitOk;
    }
};

CliRegistration<CmdDump> dumpRegistration;

}  // namespace
}  // namespace cam::cli
