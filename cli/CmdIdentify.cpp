// camctl identify: model name, family and version of the camera. The version is the Device
// Version text, as info shows it. Both are the camera's register bytes, read as Latin-1 as info
// reads them, and printed with their control characters written out.

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/JsonWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/RegisterText.h"
#include "protocol/ShownText.h"

namespace cam::cli {
namespace {

class CmdIdentify : public CliCommand {
  public:
    const char* Name() const override { return "identify"; }
    const char* Usage() const override { return ""; }
    const char* Summary() const override { return "print model, family and version"; }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        return NoArguments(args);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& /*args*/) override {
        if (!ctx.session.Identify()) return CameraFailure(ctx);
        const CameraModel& m = ctx.session.model();
        // Identification reads the version first; without it there is no version to print.
        if (!m.versionText) {
            ctx.host.PrintLine("the camera on " + ctx.host.portName() +
                               " did not give its Device Version");
            return kExitCamera;
        }
        if (!ctx.json) {
            std::fprintf(ctx.out, "model: %s\nfamily: %s\nversion: %s\n",
                         ShownBytes(m.modelName).c_str(), FamilyName(m.family),
                         ShownBytes(*m.versionText).c_str());
            return kExitOk;
        }
        JsonWriter json;
        json.BeginObject()
            .Member("model", RegisterBytesToText(m.modelName))
            .Member("family", FamilyName(m.family))
            .Member("version", RegisterBytesToText(*m.versionText))
            .EndObject();
        PrintJson(json, ctx.out);
        return kExitOk;
    }
};

CliRegistration<CmdIdentify> identifyRegistration;

}  // namespace
}  // namespace cam::cli
