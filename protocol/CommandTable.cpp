/*
 * Keeps one row per command, indexed by command number, so look-ups by command go straight to a
 * row while look-ups by address text scan the rows in ID order. The constructor fills the rows
 * with default addresses, and ApplyMono16KAddresses then overwrites four of them, after which both
 * directions of look-up follow the new texts. Address texts are compared character by character,
 * so text in another spelling has to pass through CanonicalAddressText first to match.
 */
#include "protocol/CommandTable.h"

#include <cctype>
#include <cstdlib>

namespace cam {

const char* FamilyName(CameraFamily f) {
    switch (f) {
        case CameraFamily::Mono8K:
            return "Mono8K";
        case CameraFamily::Color8K:
            return "Color8K";
        case CameraFamily::Mono16K:
            return "Mono16K";
        default:
            return "Unidentified";
    }
}

CommandTable::CommandTable() {
    for (const CommandInfo& c : Commands()) rows_[CmdNumber(c.id)] = {c.id, c.addressText};
}

const std::string& CommandTable::GetCmdAddressText(CmdId cmdId) const {
    // The result is a reference, so the empty text needs static storage to outlive the call.
    static const std::string empty;
    const int i = CmdNumber(cmdId);
    if (i < 0 || i >= kCount) return empty;
    return rows_[i].addressText;
}

// A command outside the table has the text "", which strtoul reads as 0, so the result is then
// address 0 with no error reported.
uint32_t CommandTable::GetCmdAddress(CmdId cmdId) const {
    // strtoul with base 0 follows the prefix: 0x hexadecimal, a leading 0 octal, else decimal.
    return static_cast<uint32_t>(std::strtoul(GetCmdAddressText(cmdId).c_str(), nullptr, 0));
}

bool CommandTable::SetCmdAddressText(CmdId cmdId, const std::string& text) {
    const int i = CmdNumber(cmdId);
    if (i < 0 || i >= kCount) return false;
    rows_[i].addressText = text;
    return true;
}

namespace {

// The four commands whose register lies elsewhere on a Mono16K camera.
struct AddressSubstitution {
    CmdId cmdId;
    const char* addressText;
};
constexpr AddressSubstitution kMono16KAddresses[] = {{cmd::BlackLevelMode, "0x0120C054"},
                                                     {cmd::BlackLevel, "0x0120C050"},
                                                     {cmd::ExtTriggerCount, "0x01001064"},
                                                     {cmd::InputExtTriggerCount, "0x0100106C"}};

}  // namespace

std::optional<CmdId> CommandTable::FindCmdByAddressText(const std::string& text,
                                                        CameraFamily family) const {
    for (const auto& row : rows_) {
        if (row.addressText != text) continue;
        // The divider precedes the pre divider in ID order, so a scan for their shared register
        // stops at the divider's row. Testing this one row is therefore enough to redirect the
        // match on Mono16K.
        if (row.cmdId == cmd::LineTriggerDivider && family == CameraFamily::Mono16K)
            return cmd::LineTriggerPreDivider;
        return row.cmdId;
    }
    // Without a camera (files compared with each other) a Mono16K file's own addresses still
    // name their commands.
    if (family == CameraFamily::Unidentified)
        for (const AddressSubstitution& s : kMono16KAddresses)
            if (text == s.addressText) return s.cmdId;
    return std::nullopt;
}

std::optional<CmdId> FindCmdOfAnyFamily(const std::string& text) {
    // The table as built holds the default addresses; without a family it also knows Mono16K's.
    static const CommandTable defaults;
    return defaults.FindCmdByAddressText(text, CameraFamily::Unidentified);
}

std::optional<std::string> CanonicalAddressText(const std::string& text) {
    // Three to ten characters means the prefix plus one to eight digits. The size test comes
    // first, so the indexing after it stays in bounds.
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    // Pads to eight digits: "0X1a" has four characters, so six zeros are added and the result is
    // "0x0000001A".
    std::string canonical = "0x" + std::string(10 - text.size(), '0');
    for (size_t i = 2; i < text.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char above 127
        // may have.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c)) return std::nullopt;
        canonical += static_cast<char>(std::toupper(c));
    }
    return canonical;
}

void ApplyMono16KAddresses(CommandTable& table) {
    for (const AddressSubstitution& s : kMono16KAddresses)
        table.SetCmdAddressText(s.cmdId, s.addressText);
}

}  // namespace cam
