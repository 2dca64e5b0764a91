// camctl user-id / serial: read the camera's user ID or serial number, or write it with the
// rules of the device windows: a text goes to the camera as one byte per character (Latin-1),
// at most 64 bytes for the user ID, at most ten characters for the serial number, which is
// written only in factory mode (--factory).

#include <cstdio>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"
#include "protocol/IdentityWrite.h"
#include "protocol/RegisterText.h"
#include "protocol/ShownText.h"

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

// Prints the text register of `cmdId`, its control characters written out; `what` names it in
// the error.
int PrintText(CliContext& ctx, CmdId cmdId, const char* what) {
    std::string text;
    if (!ReadTextField(ctx.session.command(), cmdId, text))
        return CameraFailure(ctx, std::string("reading the ") + what);
    std::fprintf(ctx.out, "%s\n", EscapeControls(text).c_str());
    return kExitOk;
}

// When `text` has no register bytes (a character outside Latin-1, or no UTF-8): the window's
// `failure` text and why.
std::optional<std::string> UnstorableText(const std::string& text, const char* failure) {
    const RegisterBytes converted = TextToRegisterBytes(text);
    if (converted.ok) return std::nullopt;
    return std::string(failure) + " " + RefusalReason(converted);
}

// Arguments after the one text: most likely the words of a text given without quotes.
std::string TooManyTexts(const std::vector<std::string>& args) {
    return TooMany(args, 1) + "; a text with blanks goes in quotes";
}

// No text prints the field; a text is written.
std::optional<std::string> ParseUserId(const std::vector<std::string>& args) {
    if (args.size() > 1) return TooManyTexts(args);
    if (args.empty()) return std::nullopt;
    const size_t length = SplitCharacters(args[0]).size();
    if (length > static_cast<size_t>(kTextRegisterBytes))
        return "the user ID is too long: at most " + std::to_string(kTextRegisterBytes) +
               " characters, not " + std::to_string(length);
    return UnstorableText(args[0], kUserIdNotWritten);
}

std::optional<std::string> ParseSerial(const std::vector<std::string>& args, bool factoryMode) {
    if (args.size() > 1) return TooManyTexts(args);
    if (args.empty()) return std::nullopt;
    if (!SerialNumberWritable(factoryMode ? 1 : 0))
        return "the serial number is written only in factory mode (--factory)";
    if (SplitCharacters(args[0]).size() > static_cast<size_t>(kSerialNumberFields))
        return "a serial number has at most 10 characters";
    return UnstorableText(args[0], kSerialNotSaved);
}

class CmdUserId : public CliCommand {
  public:
    const char* Name() const override { return "user-id"; }
    const char* Usage() const override { return "[TEXT]"; }
    const char* Summary() const override {
        return "print the camera's user ID, or write TEXT (at most 64 Latin-1 characters)";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        return ParseUserId(args);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (auto why = ParseUserId(args)) return UsageError(*this, *why);
        if (args.empty()) return PrintText(ctx, cmd::UserId, "user ID");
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
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions& options) const override {
        return ParseSerial(args, options.factoryMode);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        if (auto why = ParseSerial(args, ctx.factoryMode)) return UsageError(*this, *why);
        if (args.empty()) return PrintText(ctx, cmd::SerialNumber, "serial number");
        CameraSession& s = ctx.session;
        return ExitOf(SaveSerialNumber(s.command(), s.host(), args[0]));
    }
};

CliRegistration<CmdUserId> userIdRegistration;
CliRegistration<CmdSerial> serialRegistration;

}  // namespace
}  // namespace cam::cli
