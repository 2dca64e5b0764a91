// camctl read / write / read-text: raw register access by address or command ID.

#include <cstdio>

#include "cli/CliCommand.h"
#include "protocol/CameraSession.h"
#include "protocol/CommandTable.h"
#include "protocol/ModelConfig.h"
#include "protocol/ShownText.h"

namespace cam::cli {
namespace {

// Turns command line words into a register address, value or command ID, then does one exchange
// through the session's Command. The Parse functions return the reason for a refusal, or nullopt
// when the arguments are good, and only then may the output parameters be used. ArgumentError and
// Run of each command call the same Parse function, so both apply the same rules. Results go to
// ctx.out, and a failed exchange ends in CameraFailure with no result printed.
std::optional<std::string> ParseRead(const std::vector<std::string>& args, uint32_t& address) {
    if (args.empty()) return "no register address given";
    if (args.size() > 1) return TooMany(args, 1);
    if (!ParseAddress(args[0], address))
        return "needs one register address, not \"" + args[0] + "\"";
    return std::nullopt;
}

// The count is settled first, since args[0] and args[1] may be touched only when both exist. The
// address is parsed before the value, so when both are bad the address is the one named. A bad
// value leaves `address` already filled in.
std::optional<std::string> ParseWrite(const std::vector<std::string>& args, uint32_t& address,
                                      int32_t& value) {
    if (args.empty()) return "no register address given";
    if (args.size() == 1) return "no value given";
    if (args.size() > 2) return TooMany(args, 2, "value");
    if (!ParseAddress(args[0], address)) return "needs a register address, not \"" + args[0] + "\"";
    if (!ParseValue(args[1], value)) return "the value is not a 32-bit number";
    return std::nullopt;
}

// The command ID, and the number it was given as for the failure line.
std::optional<std::string> ParseCmdId(const std::vector<std::string>& args, CmdId& id,
                                      int32_t& number) {
    if (args.empty()) return "no command ID given";
    if (args.size() > 1) return TooMany(args, 1);
    // Text that is no number and a number without a command both end as nullopt and share one
    // message. `id` is assigned only after this succeeds, while `number` is handed to ParseValue
    // either way.
    const std::optional<CmdId> found =
        ParseValue(args[0], number) ? CmdFromNumber(number) : std::nullopt;
    if (!found) return "needs a command ID from 0 to 123, not \"" + args[0] + "\"";
    id = *found;
    return std::nullopt;
}

// The feature whose register `address` is, on the camera as the session knows it.
std::optional<CmdId> FeatureAt(CameraSession& session, uint32_t address) {
    // "0x", eight digits and the terminating zero take 11 bytes, so 16 are enough for any 32-bit
    // address.
    char text[16];
    // The table is searched by text, so the address is put into one fixed form: 4660 becomes
    // "0x00001234", however the user typed it.
    std::snprintf(text, sizeof text, "0x%08X", address);
    return session.command().table().FindCmdByAddressText(text, session.model().family);
}

class CmdRead : public CliCommand {
  public:
    const char* Name() const override { return "read"; }
    const char* Usage() const override { return "ADDRESS"; }
    const char* Summary() const override {
        return "read a register (0x-hex or decimal address); its value unsigned, or signed where "
               "a feature that takes negative values lives there";
    }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        // Filled only to satisfy ParseRead; Run parses the words again for itself.
        uint32_t address = 0;
        return ParseRead(args, address);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        uint32_t address = 0;
        if (auto why = ParseRead(args, address)) return UsageError(*this, *why);
        const ExchangeResult value = ctx.session.command().Read(address);
        if (!value) return CameraFailure(ctx);
        // Looked up only after the read succeeded, since the feature affects how the word is shown
        // and not how it is read.
        const std::optional<CmdId> feature = FeatureAt(ctx.session, address);
        // 64 bits hold both readings of a word. With all 32 bits set, a register without a feature
        // prints 4294967295; with a feature the word is passed on as -1 and FeatureNumber decides
        // what is shown.
        const int64_t number =
            feature ? FeatureNumber(*feature, static_cast<int32_t>(*value)) : int64_t{*value};
        // int64_t is not long long on every platform, so the cast makes the argument match %lld.
        std::fprintf(ctx.out, "%lld\n", static_cast<long long>(number));
        return kExitOk;
    }
};

class CmdWrite : public CliCommand {
  public:
    const char* Name() const override { return "write"; }
    const char* Usage() const override { return "ADDRESS VALUE"; }
    const char* Summary() const override { return "write a 32-bit value to a register"; }
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        uint32_t address = 0;
        int32_t value = 0;
        return ParseWrite(args, address, value);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        uint32_t address = 0;
        int32_t value = 0;
        if (auto why = ParseWrite(args, address, value)) return UsageError(*this, *why);
        // The value travels as a signed 32-bit number, and success prints nothing here; the exit
        // status alone reports it.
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
    std::optional<std::string> ArgumentError(const std::vector<std::string>& args,
                                             const CliOptions&) const override {
        // Only a starting value: ParseCmdId replaces it when it accepts the argument, and it is
        // not used otherwise.
        CmdId id = cmd::DeviceType;
        int32_t number = -1;
        return ParseCmdId(args, id, number);
    }

    int Run(CliContext& ctx, const std::vector<std::string>& args) override {
        CmdId id = cmd::DeviceType;
        // Kept beside `id` so that the failure line can name the command by the number the user
        // gave.
        int32_t number = -1;
        if (auto why = ParseCmdId(args, id, number)) return UsageError(*this, *why);
        std::string text;
        if (!ctx.session.command().ReadCmdText(id, 64, text))
            return CameraFailure(ctx, "text of command " + std::to_string(number));
        // The bytes read as Latin-1, as user-id and info read them.
        std::fprintf(ctx.out, "%s\n", ShownBytes(text).c_str());
        return kExitOk;
    }
};

// The three objects are constructed in the order they stand here, during static initialization.
CliRegistration<CmdRead> readRegistration;
CliRegistration<CmdWrite> writeRegistration;
CliRegistration<CmdReadText> readTextRegistration;

}  // namespace
}  // namespace cam::cli
