#pragma once
// Writing the camera's user ID and serial number: the checks that keep a text inside its 64-byte
// register, the writes, and the messages the operator sees. The device dialogs and camctl share
// them.
//
// A text is checked by the bytes it becomes in the register (RegisterText.h), not by its
// characters; a text that is too long or holds a character without a byte of its own is refused
// with an error box before anything is sent. A text shorter than the register always ends with
// a zero byte in the camera, also when it fills whole registers.
//
// Thread: the host's main thread only (the writes are register exchanges).

#include <cstdint>
#include <string>
#include <vector>

namespace cam {

class Command;
struct Host;

// The last word of the user-defined name. After saving the user ID the About window reads it
// and writes the same value back.
inline constexpr uint32_t kUserIdLastWordAddress = 0x000001C0;
// The serial number window shows this many one-character fields.
inline constexpr int kSerialNumberFields = 10;
// The first line of the error when a text is refused or the camera does not confirm it.
inline constexpr const char* kUserIdNotWritten = "Couldn't write the User ID.";
inline constexpr const char* kSerialNotSaved = "Couldn't save the Device Serial ID.";

// Writing the serial number is for the factory: the window offers "Save" only when the stored
// "Control Mode" is exactly 1 (a hand-edited 2 opens the factory menu but counts as user mode
// here).
inline bool SerialNumberWritable(uint32_t controlMode) {
    return controlMode == 1;
}

enum class IdentityWriteResult {
    Written,
    Refused,  // the text cannot go into the register; nothing was sent
    Failed,   // the camera did not confirm a write
};

enum class UserIdSave {
    Plain,            // the user ID register only
    RewriteLastWord,  // then read kUserIdLastWordAddress and write its value back
};

// Checks `text` (UTF-8) and writes it to the user ID register. Error boxes: "User ID string is
// too long !!" when its bytes exceed the register, "Couldn't write the User ID." when a
// character has no byte of its own (with the reason) or the camera does not confirm. Written:
// the information box "Writing the User ID \"TEXT\" has been completed.". An empty text writes
// no register and counts as written.
IdentityWriteResult SaveUserId(Command& command, const Host& host, const std::string& text,
                               UserIdSave mode);

// The characters of a serial number for the ten fields, one each; fields past its end are empty
// and characters past the tenth are left out.
std::vector<std::string> SerialNumberFields(const std::string& serialNumber);
// The serial number the fields make: the first character of each non-empty field, in order.
std::string ComposeSerialNumber(const std::vector<std::string>& fields);

// Checks `serialNumber` (UTF-8) and writes it to the serial number register. Information box
// "Completed saving Device Serial ID: TEXT." when written; error box "Couldn't save the Device
// Serial ID." when refused (with the reason) or not confirmed.
IdentityWriteResult SaveSerialNumber(Command& command, const Host& host,
                                     const std::string& serialNumber);

}  // namespace cam
