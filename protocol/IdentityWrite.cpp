#include "protocol/IdentityWrite.h"

#include "comm/Host.h"
#include "protocol/Command.h"
#include "protocol/DeviceInfo.h"
#include "protocol/RegisterText.h"

namespace cam {

namespace {

constexpr const char* kUserIdTooLong = "User ID string is too long !!";

void ShowError(const Host& host, const std::string& text) {
    host.Message(text, MessageIcon::Error);
}

void ShowDone(const Host& host, const std::string& text) {
    host.Message(text, MessageIcon::Information);
}

// A text that ends on a register boundary gets its zero byte in the next register; without it the
// rest of an older, longer text would read as part of the new one. A text that fills all 64
// bytes needs none, and an empty text writes no register at all.
bool WriteText(Command& command, CmdId cmdId, const std::string& bytes) {
    int count = static_cast<int>(bytes.size());
    if (count > 0 && count % 4 == 0 && count < kTextRegisterBytes) ++count;
    return command.WriteCmdText(cmdId, count, bytes, kDeviceInfoTimeoutMs, true);
}

// The register's last word read and written back unchanged; a failed read skips the write.
void RewriteLastWord(Command& command) {
    int32_t word = 0;
    if (command.ReadRegister(kUserIdLastWordAddress, word, kDeviceInfoTimeoutMs, true))
        command.WriteRegister(kUserIdLastWordAddress, word, kDeviceInfoTimeoutMs, 1);
}

}  // namespace

IdentityWriteResult SaveUserId(Command& command, const Host& host, const std::string& text,
                               UserIdSave mode) {
    const RegisterBytes converted = TextToRegisterBytes(text);
    if (!converted.ok) {
        ShowError(host, std::string(kUserIdNotWritten) + "\n" + RefusalReason(converted) +
                            " Nothing was sent.");
        return IdentityWriteResult::Refused;
    }
    if (converted.bytes.size() > static_cast<size_t>(kTextRegisterBytes)) {
        ShowError(host, kUserIdTooLong);
        return IdentityWriteResult::Refused;
    }
    if (!WriteText(command, cmd::UserId, converted.bytes)) {
        ShowError(host, kUserIdNotWritten);
        return IdentityWriteResult::Failed;
    }
    if (mode == UserIdSave::RewriteLastWord) RewriteLastWord(command);
    ShowDone(host, "Writing the User ID \"" + text + "\" has been completed.");
    return IdentityWriteResult::Written;
}

std::vector<std::string> SerialNumberFields(const std::string& serialNumber) {
    std::vector<std::string> fields = SplitCharacters(serialNumber);
    fields.resize(kSerialNumberFields);
    return fields;
}

std::string ComposeSerialNumber(const std::vector<std::string>& fields) {
    std::string serialNumber;
    for (const std::string& field : fields) {
        const std::vector<std::string> characters = SplitCharacters(field);
        if (!characters.empty()) serialNumber += characters.front();
    }
    return serialNumber;
}

IdentityWriteResult SaveSerialNumber(Command& command, const Host& host,
                                     const std::string& serialNumber) {
    const RegisterBytes converted = TextToRegisterBytes(serialNumber);
    if (!converted.ok || converted.bytes.size() > static_cast<size_t>(kTextRegisterBytes)) {
        const std::string reason = converted.ok ? "The serial number has more than 64 characters."
                                                : RefusalReason(converted);
        ShowError(host, std::string(kSerialNotSaved) + "\n" + reason + " Nothing was sent.");
        return IdentityWriteResult::Refused;
    }
    if (!WriteText(command, cmd::SerialNumber, converted.bytes)) {
        ShowError(host, kSerialNotSaved);
        return IdentityWriteResult::Failed;
    }
    ShowDone(host, "Completed saving Device Serial ID: " + serialNumber + ".");
    return IdentityWriteResult::Written;
}

}  // namespace cam
