// camctl read / write / read-text: raw register access by address or command ID.

#include <cstdio>

#include "cli/CliCommand.h"
#include "protocol/CameraSession.h"

namespace cam::cli {
namespace {

class CmdRead : public CliCommand {
  public:
    const char* Name() const override { return "read"; }
    const char* Usage() const override { return "ADDRESS"; }
    const char* Summary() const override { return "read a register (0x-hex or decimal address)"; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        uint32_t address = 0;
        if (args.size() != 1) return UsageError(*this, "needs one register address");
        if (!ParseAddress(args[0], address))
            return UsageError(*this, "needs one register address, not \"" + args[0] + "\"");
        int32_t value = 0;
        if (!ctx.session.command().ReadRegister(address, value)) return CameraFailure(ctx);
        std::fprintf(ctx.out, "%d\n", value);
        return kExitOk;
    }
};

class CmdWrite : public CliCommand {
  public:
    const char* Name() const override { return "write"; }
    const char* Usage() const override { return "ADDRESS VALUE"; }
    const char* Summary() const override { return "write a 32-bit value to a register"; }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        uint32_t address = 0;
        int32_t value = 0;
        if (args.size() != 2) return UsageError(*this, "needs a register address and a value");
        if (!ParseAddress(args[0], address))
            return UsageError(*this, "needs a register address, not \"" + args[0] + "\"");
        if (!ParseValue(args[1], value))
            return UsageError(*this, "the value is not a 32-bit number");
        return ctx.session.command().WriteRegister(address, value) ? kExitOk : CameraFailure(ctx);
    }
};

class CmdReadText : public CliCommand {
  public:
    const char* Name() const override { return "read-text"; }
    const char* Usage() const override { return "CMDID"; }
    const char* Summary() const override {
        return "read a text register by command ID (3 model, 6 serial, 7 user ID, ...)";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        int32_t number = -1;
        const std::optional<CmdId> id =
            args.size() == 1 && ParseValue(args[0], number) ? CmdFromNumber(number) : std::nullopt;
        if (!id) return UsageError(*this, "needs a command ID from 0 to 123");
        std::string text;
        if (!ctx.session.command().ReadCmdText(*id, 64, text))
            return CameraFailure(ctx, "text of command " + std::to_string(number));
        std::fprintf(ctx.out, "%s\n", text.c_str());
        return kExitOk;
    }
};

CliRegistration<CmdRead> readRegistration;
CliRegistration<CmdWrite> writeRegistration;
CliRegistration<CmdReadText> readTextRegistration;

}  // namespace
}  // namespace cam::cli
