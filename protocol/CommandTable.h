#pragma once
// The map of the camera's registers: 124 commands, each naming one register by its address text
// ("0x" and eight upper-case hex digits). Everything that talks about a feature goes through a
// command (protocol/CommandIds.h). A table starts with the default addresses of CommandIds and
// keeps the substitutions of the connected camera's family.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"

namespace cam {

struct CommandTableEntry {
    CmdId cmdId;
    std::string addressText;
};

class CommandTable {
  public:
    static constexpr int kCount = kCommandCount;

    CommandTable();

    // Address text of `cmdId`; "" for a value outside the table (only a cast makes one).
    const std::string& GetCmdAddressText(CmdId cmdId) const;
    // Numeric address: the text read with a base that follows its prefix.
    uint32_t GetCmdAddress(CmdId cmdId) const;
    // Replaces the text of `cmdId`; false and no change for a value outside the table.
    bool SetCmdAddressText(CmdId cmdId, const std::string& text);
    // First command whose address text equals `text` exactly; none when no command has it. On a
    // Mono16K camera the register shared by the line trigger's divider and pre divider belongs to
    // the pre divider.
    std::optional<CmdId> FindCmdByAddressText(const std::string& text, CameraFamily family) const;

  private:
    std::array<CommandTableEntry, kCount> rows_;
};

// The command any family's table names `text` with; none when no camera of any family has such
// a register. Tells a file of another family from a line that names no register at all.
std::optional<CmdId> FindCmdOfAnyFamily(const std::string& text);

// `text` written as the table writes addresses ("0x" and eight upper-case digits), when it is "0x"
// or "0X" and one to eight hexadecimal digits; nullopt otherwise.
std::optional<std::string> CanonicalAddressText(const std::string& text);

// Replaces the four addresses that differ on Mono16K cameras (black level mode and level, and the
// two swapped trigger counters). The change stays for the rest of the run.
void ApplyMono16KAddresses(CommandTable& table);

}  // namespace cam
