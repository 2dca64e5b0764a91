#pragma once
// The map of the camera's registers: 124 commands, each naming one register by its address text
// ("0x" and eight upper-case hex digits). Everything that talks about a feature goes through a
// command ID.

#include <array>
#include <cstdint>
#include <string>

#include "protocol/CameraFamily.h"

namespace cam {

struct CommandTableEntry {
    int cmdId;
    std::string addressText;
};

class CommandTable {
  public:
    static constexpr int kCount = 124;

    CommandTable();

    // Address text of `cmdId`; callers pass 0..123 only (anything else gives "").
    const std::string& GetCmdAddressText(int cmdId) const;
    // Numeric address: the text read with a base that follows its prefix.
    uint32_t GetCmdAddress(int cmdId) const;
    // Replaces the text of `cmdId`; false and no change for an ID outside 0..123.
    bool SetCmdAddressText(int cmdId, const std::string& text);
    // First command whose address text equals `text` exactly; -1 when none. On a Mono16K camera
    // the register shared by commands 51 and 52 belongs to 52.
    int FindCmdByAddressText(const std::string& text, CameraFamily family) const;

    // The addresses every table starts with, in ID order.
    static const std::array<const char*, kCount>& DefaultAddressTexts();

  private:
    std::array<CommandTableEntry, kCount> rows_;
};

// Replaces the four addresses that differ on Mono16K cameras (black level mode and level, and the
// two swapped trigger counters). The change stays for the rest of the run.
void ApplyMono16KAddresses(CommandTable& table);

}  // namespace cam
