// camctl user-id / serial: read the camera's user ID or serial number, or write it with the
// rules of the device windows: a text goes to the camera as one byte per character (Latin-1),
// at most 64 bytes for the user ID, at most ten characters for the serial number, which is
// written only in factory mode (--factory).

#include <cstdio>

#include "cli/CliCommand.h"
#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"
#include "protocol/IdentityWrite.h"
#include "protocol/RegisterText.h"

namespace cam::cli {
namespace {

int ExitOf(IdentityWriteResult outcome) {
    switch (outcome) {
        case IdentityWriteResult::Written:
            return kExitOk;
        case IdentityWriteResult::Refused:
            return kExitUsage;
        case IdentityWriteResult::Failed:
            return kExitCamera;
    }
    return kExitCamera;
}

// Prints the text register of `cmdId`; `what` names it in the error.
int PrintText(CliContext& ctx, CmdId cmdId, const char* what) {
    std::string text;
    if (!ReadTextField(ctx.session.command(), cmdId, text))
        return CameraFailure(ctx, std::string("reading the ") + what);
    std::fprintf(ctx.out, "%s\n", text.c_str());
    return kExitOk;
}

class CmdUserId : public CliCommand {
  public:
    const char* Name() const override { return "user-id"; }
    const char* Usage() const override { return "[TEXT]"; }
    const char* Summary() const override {
        return "print the camera's user ID, or write TEXT (at most 64 Latin-1 characters)";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (args.size() > 1) return UsageError(*this, "takes at most one text");
        if (args.empty()) return PrintText(ctx, cmd::UserId, "user ID");
        if (SplitCharacters(args[0]).size() > static_cast<size_t>(kTextRegisterBytes))
            return UsageError(*this, "the user ID is too long: at most " +
                                         std::to_string(kTextRegisterBytes) + " characters, not " +
                                         std::to_string(SplitCharacters(args[0]).size()));
        CameraSession& s = ctx.session;
        return ExitOf(SaveUserId(s.command(), s.host(), args[0], UserIdSave::Plain));
    }
};

class CmdSerial : public CliCommand {
  public:
    const char* Name() const override { return "serial"; }
    const char* Usage() const override { return "[TEXT]"; }
    const char* Summary() const override {
        return "print the camera's serial number, or write TEXT (up to 10 characters; "
               "needs --factory)";
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (args.size() > 1) return UsageError(*this, "takes at most one text");
        if (args.empty()) return PrintText(ctx, cmd::SerialNumber, "serial number");
        if (!SerialNumberWritable(ctx.factoryMode ? 1 : 0))
            return UsageError(*this,
                              "the serial number is written only in factory mode (--factory)");
        if (SplitCharacters(args[0]).size() > static_cast<size_t>(kSerialNumberFields))
            return UsageError(*this, "a serial number has at most 10 characters");
        CameraSession& s = ctx.session;
        return ExitOf(SaveSerialNumber(s.command(), s.host(), args[0]));
    }
};

CliRegistration<CmdUserId> userIdRegistration;
CliRegistration<CmdSerial> serialRegistration;

}  // namespace
}  // namespace cam::cli
